#pragma once

#include <QString>

#include <functional>

namespace quotara {

// The boundary of every event handler: an error that escapes ends the handler, keeps the steps it
// took and shows the standard error box with the message and a full stop. Nothing crosses into
// Qt's event loop.
void RunGuarded(const std::function<void()>& handler);

// The error box text for a message: a full stop added unless it already ends with one.
QString ErrorBoxText(const QString& message);

} // namespace quotara
