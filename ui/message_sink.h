#pragma once

#include <QString>

namespace quotara {

// Every message box of the program goes through one sink, so that tests can take the boxes
// instead of blocking on them.
// The calculator's boxes are titled as its application; the boxes about files, printing and the
// tool windows' analyses come from the program around it and carry its name.
inline constexpr const char* kApplicationTitle = "F-test calculator";
inline constexpr const char* kProgramTitle = "Quotara";

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A box with the text and an OK button.
    virtual void ShowMessage(const QString& text, const QString& title = kApplicationTitle) = 0;
    // The standard error box: the text, a stop icon and an OK button.
    virtual void ShowError(const QString& text, const QString& title = kApplicationTitle) = 0;
    // A question with Yes and No, No the default; whether the user said yes.
    virtual bool Ask(const QString& text) = 0;
};

MessageSink& Messages();
// nullptr puts the real message boxes back.
void SetMessageSink(MessageSink* sink);

} // namespace quotara
