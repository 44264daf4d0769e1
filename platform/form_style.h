#pragma once

#include <QColor>
#include <QFont>

namespace quotara {

// The window font of the original forms at a height in pixels: "MS Sans Serif", which is not on
// Linux and is substituted by a metric-near sans.
QFont FormFont(int pixelHeight);

// System colours of the original forms, mapped to the palette of the running style.
enum class SystemColor { BtnFace, WindowText, GradientInactiveCaption, Light3D, Menu };
QColor ToColor(SystemColor color);

// The decimal separator of the user's locale as one 8-bit character ('.' where the locale's is not
// one).
char SystemDecimalSeparator();

} // namespace quotara
