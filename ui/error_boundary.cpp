#include "error_boundary.h"

#include "message_sink.h"

#include <exception>

namespace quotara {

QString ErrorBoxText(const QString& message) {
    return message.endsWith('.') ? message : message + '.';
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        Messages().ShowError(ErrorBoxText(QString::fromUtf8(e.what())));
    } catch (...) {
        Messages().ShowError(ErrorBoxText("Unexpected error"));
    }
}

} // namespace quotara
