#pragma once

#include <QString>

namespace quotara {

// Every message box of the program goes through one sink, so that tests can take the boxes
// instead of blocking on them.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A box with the text and an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // The standard error box: the text, a stop icon and an OK button.
    virtual void ShowError(const QString& text) = 0;
    // A question with Yes and No, No the default; whether the user said yes.
    virtual bool Ask(const QString& text) = 0;
};

inline constexpr const char* kApplicationTitle = "F-test calculator";

MessageSink& Messages();
// nullptr puts the real message boxes back.
void SetMessageSink(MessageSink* sink);

} // namespace quotara
