#pragma once

#include "message_sink.h"

#include <QStringList>

#include <functional>

namespace quotara::tests {

// Takes the message boxes instead of showing them.
class RecordingSink final : public MessageSink {
public:
    RecordingSink() { SetMessageSink(this); }
    ~RecordingSink() override { SetMessageSink(nullptr); }

    void ShowMessage(const QString& text, const QString& title) override {
        messages << text;
        titles << title;
        if (onBox) onBox();
    }
    void ShowError(const QString& text, const QString& title) override {
        errors << text;
        titles << title;
        if (onBox) onBox();
    }

    bool Ask(const QString& text) override {
        questions << text;
        if (onBox) onBox();
        return answer;
    }

    QStringList messages;
    QStringList errors;
    QStringList questions;
    QStringList titles;  // of every message and error box, in order
    bool answer = false; // what every question is answered
    // Runs while a box would be open, e.g. to take the focus as a real box does.
    std::function<void()> onBox;
};

} // namespace quotara::tests
