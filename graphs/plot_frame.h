#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace quotara {

inline constexpr const char* kFooterText = "F-test calculator at https://quotara.example.org";

// The plot spans x 50 to 370 and y 50 to 230 in every picture.
inline constexpr int kPlotLeft = 50;
inline constexpr int kPlotBottom = 230;
inline constexpr int kPlotTop = 50;
inline constexpr int kPlotWidth = 320;
inline constexpr int kPlotHeight = 180;
inline constexpr int kPlotRight = kPlotLeft + kPlotWidth;
// Tick marks stick out 4 pixels; vertical labels end 2 pixels left of them (x 44), horizontal
// ones start 8 pixels left of theirs and 12 pixels below the axis.
inline constexpr int kTickLength = 4;
inline constexpr int kVerticalLabelRight = kPlotLeft - kTickLength - 2;
inline constexpr int kHorizontalLabelLeft = kPlotLeft - 8;
inline constexpr int kHorizontalLabelTop = kPlotBottom + 12;

// The scale of one picture.
struct PlotFrame {
    int XMin;
    int XMax;
    int YMin;
    int YMax;
    int XTicks;
    int YTicks;
    int XDecimals;
    int YDecimals;
};

// A rounded coordinate as a pixel, held far enough inside the int range that line drawing stays
// defined whatever a table holds.
int ToPixel(double rounded);

int ScreenX(const PlotFrame& frame, double v);
int ScreenY(const PlotFrame& frame, double w);

// The panel every picture starts with, the waiting screen included: white and silver fills, the
// title in black Arial 8 on silver.
void DrawPanel(Canvas& canvas, const std::string& title);

// The frame of a graph: the panel, then the footer in 7 points, the blue area, and the white solid
// pen and white font on the blue brush that the graph draws with.
void DrawGraphFrame(Canvas& canvas, const std::string& title);

// The largest of the values, at least 0.
double LargestValue(const std::vector<double>& values);

// A curve's neighbour of entry i: the next entry, or past the last one the origin's coordinate 0,
// to which both tables' curves return.
inline double NextOrOrigin(const std::vector<double>& column, std::size_t i) {
    return i + 1 < column.size() ? column[i + 1] : 0.0;
}

// The two axes.
void DrawAxes(Canvas& canvas);

// Tick marks with their labels written with the separator; the vertical ones labelled only when
// asked.
void DrawVerticalTicks(Canvas& canvas, const PlotFrame& frame, char separator, bool withLabels);
void DrawHorizontalTicks(Canvas& canvas, const PlotFrame& frame, char separator);

// "DF-num = 10  DF-den= 10" as the graphs print the two fields.
std::string DegreesOfFreedomText(const std::string& numerator, const std::string& denominator);

} // namespace quotara
