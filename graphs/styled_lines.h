#pragma once

// Lines told apart without colour, drawn with the canvas's solid pen alone: dash patterns and
// point markers, cut at a rectangle, so that curves of a family stay apart on a black-and-white
// print and for readers who do not see their colours.
#include "canvas.h"

#include <vector>

namespace quotara {

enum class Marker { None, FilledSquare, Circle, Diamond, Triangle, Cross, Plus, OpenSquare };

struct LineStyle {
    Color color = kWhite;
    // Lengths in pixels drawn and left out in turn; empty: solid.
    std::vector<int> dashes;
    Marker marker = Marker::None;
    int width = 2;
};

struct ScreenPoint {
    double x;
    double y;
};

// The path through the points, cut at the rectangle (left and top in, right and bottom in), in
// the style's dashes, with its markers every `markerSpacing` pixels along what is shown, the first
// `markerOffset` pixels in. Leaves the pen solid, of width 1.
void DrawStyledPath(Canvas& canvas, const std::vector<ScreenPoint>& points, const Rect& clip,
                    const LineStyle& style, double markerOffset = 0, double markerSpacing = 0);

// A marker centred at (x, y), about 7 pixels across, in the colour; the brush is left as it was
// given (`ground`).
void DrawMarker(Canvas& canvas, int x, int y, Marker marker, Color color, Color ground);

} // namespace quotara
