#pragma once

// The frame the power pictures share: a silver panel with the title, a blue area with the plot
// inside it laid out for any canvas size, axes with their tick labels, legend entries and notes.
#include "canvas.h"
#include "nice_axis.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quotara {

// Where the plot lies on a canvas of any size: the blue area inside the silver panel, with room
// for the legend above the plot, tick labels left of and below it, and the footer.
struct PlotArea {
    int left;
    int top;
    int right;
    int bottom;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    int X(const Axis& axis, double v) const;
    // Held inside the plot: a density that rises to infinity ends at the top.
    int Y(const Axis& axis, double v) const;
    // Unrounded and not held inside, for lines that are cut at the plot's edges.
    double ExactX(const Axis& axis, double v) const {
        return left + (v - axis.low) / (axis.high - axis.low) * Width();
    }
    double ExactY(const Axis& axis, double v) const {
        return bottom - (v - axis.low) / (axis.high - axis.low) * Height();
    }
};

struct PowerFrame {
    Rect blue;
    PlotArea plot;
};

// Leaves the white solid pen of width 1 and the white font of 8 points on the blue brush.
PowerFrame DrawPowerFrame(Canvas& canvas, const std::string& title);

// The axes, their ticks with labels written with the separator, and xName beyond the
// horizontal axis's end.
void DrawAxesAndTicks(Canvas& canvas, const PowerFrame& frame, const Axis& x, const Axis& y,
                      const std::string& xName, char separator);

// The analysis's own point at (x, y): red dotted lines to it from both axes and a red square
// `half` pixels each way around it. Leaves the solid pen and the blue brush.
void MarkAnalysisPoint(Canvas& canvas, const PlotArea& plot, int x, int y, int half);

// A short line in the legend, of the pen in force, and its words after it; returns where the next
// entry may start.
int LegendEntry(Canvas& canvas, int x, int y, Color pen, int width, const std::string& words);

// The legend above the plot, a line at a time from the plot's left edge. A line that would reach
// past the blue area is broken after a ", " or ": " and goes on below; the plot's top then moves
// down under the last line. Where the picture is wide enough every line stands where it always
// did. Made before anything is drawn in the plot, since the plot may move.
class Legend {
public:
    Legend(Canvas& canvas, PowerFrame& frame);
    // A short line of the pen and its words, after the line's last entry where they fit there.
    void Entry(Color pen, int width, const std::string& words);
    // Words that start a line of their own.
    void Line(const std::string& words);

private:
    void Next();
    int Room() const { return frame_.blue.right - 4; }

    Canvas& canvas_;
    PowerFrame& frame_;
    int lineHeight_;
    int line_ = -1; // the line written last, from 0
    int x_ = 0;     // where the next entry on it may start
};

// Notes stacked from the plot's top right corner inward.
class Notes {
public:
    Notes(Canvas& canvas, const PlotArea& plot) : canvas_(canvas), plot_(plot), y_(plot.top + 2) {}
    void Add(const std::string& text);

private:
    Canvas& canvas_;
    const PlotArea& plot_;
    int y_;
};

} // namespace quotara
