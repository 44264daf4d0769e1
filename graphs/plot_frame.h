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

// The panel every picture starts with, the waiting screen included: white and silver fills, the
// title in black Arial 8 on silver.
void DrawPanel(Canvas& canvas, const std::string& title);

// The frame of a graph: the panel, then the footer in 7 points, the blue area, and the white solid
// pen and white font on the blue brush that the graph draws with.
void DrawGraphFrame(Canvas& canvas, const std::string& title);

// The largest of FTable[1..999], at least 0.
double LargestTableValue(const Table& FTable);

// The two axes.
void DrawAxes(Canvas& canvas);

// Tick marks with their labels written with the separator; the vertical ones labelled only when
// asked.
void DrawVerticalTicks(Canvas& canvas, const PlotFrame& frame, char separator, bool withLabels);
void DrawHorizontalTicks(Canvas& canvas, const PlotFrame& frame, char separator);

// "DF-num = 10  DF-den= 10" as the graphs print the two fields.
std::string DegreesOfFreedomText(const std::string& numerator, const std::string& denominator);

} // namespace quotara
