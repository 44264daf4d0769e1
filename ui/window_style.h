#pragma once

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QWidget>

namespace quotara {

// The window's font at a height in pixels: a narrow sans, so that the explanation's longest lines
// fit the width of their box.
QFont WindowFont(int pixelHeight);

// The colours of the window's surfaces, taken from the palette of the running style.
enum class SurfaceColor { Window, CalculationPanel, ResultField, SignificanceText };
QColor ToColor(SurfaceColor color);

// Fills a widget's background role with a surface colour of the application palette in force.
void PaintSurface(QWidget* widget, QPalette::ColorRole role, SurfaceColor color);

// Moves a top-level window as little as needed for its frame (a title bar counted below its corner
// before the window manager has framed it) to lie within the available area of the screen it opens
// on (left and top first where it is larger): a window placed at a fixed spot keeps it where there
// is room.
void KeepOnScreen(QWidget* window);

// The size a tool window asks for at 100 %, within nine tenths of its screen's available area: at
// 150 or 200 % on a small screen, what the screen has.
void ResizeWithinScreen(QWidget* window, QSize wanted);

// Where a new tool window first opens: centred on the window it was opened from, then moved as
// little as needed to lie on the screen (a window manager's own placement may leave a tall
// window's bottom off a small screen).
void PlaceOver(QWidget* window, const QWidget* from);

// Shows a top-level window above the others, active.
void ShowOnTop(QWidget* window);

// Esc closes the window once it reaches the window: an open list (or a field that uses Esc) takes
// it first, as a shortcut would not let it.
void CloseOnEscape(QWidget* window);

// The decimal separator of a locale as one 8-bit character ('.' where the locale's is not one).
char DecimalSeparatorOf(const QLocale& locale);

} // namespace quotara
