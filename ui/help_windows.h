#pragma once

// The Help menu's windows: how to read the result (README's section, shown in the program), and
// what Quotara is.
#include <QWidget>

namespace quotara {

// "How to read the result": the explanation, readable and selectable, with a Close button.
QWidget* MakeReadingHelpWindow(QWidget* parent);

// "About Quotara": version, licence, and the libraries it is built on.
QWidget* MakeAboutWindow(QWidget* parent);

} // namespace quotara
