#pragma once

#include <QPushButton>

namespace quotara {

// Enter and Return on the focused button click it, as Space does, without making it the window's
// default button (which would take Enter from every other control too).
void ClickOnEnter(QPushButton* button);

} // namespace quotara
