#pragma once

#include "engine/table.h"
#include "platform/canvas.h"

#include <string>

namespace quotara {

inline constexpr const char* FooterText = "F-test calculator at https://quotara.example.org";

// The plot spans x 50 to 370 and y 50 to 230 in every picture.
inline constexpr int kPlotLeft = 50;
inline constexpr int kPlotBottom = 230;
inline constexpr int kPlotTop = 50;
inline constexpr int PlotWidth = 320;
inline constexpr int PlotHeight = 180;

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

// Frame steps 1 to 4, shared with the waiting screen: white and silver fills, the title in black
// Arial 8 on silver.
void DrawPanel(Canvas& canvas, const std::string& title);

// Frame steps 1 to 8 of a graph: the panel, then 7 points for the footer, the blue area, and the
// white solid pen and white font on the blue brush.
void DrawGraphFrame(Canvas& canvas, const std::string& title);

// The largest of FTable[1..999], at least 0.
double LargestTableValue(const Table& FTable);

// Frame step 10, the two axes.
void DrawAxes(Canvas& canvas);

// Frame steps 11 and 12: tick marks; the vertical ones with labels only when asked.
void DrawVerticalTicks(Canvas& canvas, const PlotFrame& frame, bool withLabels);
void DrawHorizontalTicks(Canvas& canvas, const PlotFrame& frame);

// "DF-num = 10  DF-den= 10" as the graphs print the two fields.
std::string DegreesOfFreedomText(const std::string& numerator, const std::string& denominator);

} // namespace quotara
