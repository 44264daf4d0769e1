#include "plot_frame.h"

#include "numbers.h"

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

constexpr int kPixelLimit = 1 << 15;

} // namespace

int ToPixel(double rounded) {
    if (std::isnan(rounded)) return 0;
    return static_cast<int>(std::clamp(rounded, double(-kPixelLimit), double(kPixelLimit)));
}

int ScreenX(const PlotFrame& frame, double v) {
    const double scaled = (v - frame.XMin) * kPlotWidth / (frame.XMax - frame.XMin);
    return ToPixel(RoundEven(scaled)) + kPlotLeft;
}

int ScreenY(const PlotFrame& frame, double w) {
    const double scaled = (w - frame.YMin) * kPlotHeight / (frame.YMax - frame.YMin);
    return kPlotBottom - ToPixel(RoundEven(scaled));
}

void DrawPanel(Canvas& canvas, const std::string& title) {
    canvas.SetBrushColor(kWhite);
    const Rect clip = canvas.ClipRect();
    canvas.FillRect(clip.left, clip.top, clip.right, clip.bottom);
    canvas.SetFontSize(8);
    canvas.SetFontColor(kBlack);
    canvas.SetFontName("Arial");
    canvas.SetBrushColor(kSilver);
    // Reaches row 294 although the bitmap ends at 288: the panel was laid out for a taller
    // area, and the surplus is clipped away.
    canvas.FillRect(0, 0, 425, 295);
    canvas.DrawText(30, 3, title);
}

void DrawGraphFrame(Canvas& canvas, const std::string& title) {
    DrawPanel(canvas, title);
    canvas.SetFontSize(7);
    canvas.DrawText(20, 276, kFooterText);
    canvas.SetBrushColor(kBlue);
    canvas.FillRect(20, 19, 405, 273);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenColor(kWhite);
    canvas.SetPenWidth(1);
    canvas.SetFontColor(kWhite);
}

void DrawAxes(Canvas& canvas) {
    canvas.MoveTo(kPlotLeft, kPlotBottom);
    canvas.LineTo(kPlotLeft, kPlotTop);
    canvas.MoveTo(kPlotLeft, kPlotBottom);
    canvas.LineTo(kPlotRight, kPlotBottom);
}

void DrawVerticalTicks(Canvas& canvas, const PlotFrame& frame, char separator, bool withLabels) {
    for (int i = 0; i <= frame.YTicks; ++i) {
        const double fraction = static_cast<double>(i) / frame.YTicks;
        const int y = ToPixel(RoundEven(fraction * kPlotHeight + kPlotTop));
        canvas.MoveTo(kPlotLeft, y);
        canvas.LineTo(kPlotLeft - kTickLength, y);
        if (!withLabels) continue;
        const double step = fraction * (frame.YMax - frame.YMin);
        const std::string s = TickLabel(frame.YMax - step, frame.YDecimals, separator);
        canvas.DrawText(kVerticalLabelRight - canvas.TextWidth(s),
                        y - ToPixel(RoundEven(canvas.TextHeight(s) * 0.5)), s);
    }
}

void DrawHorizontalTicks(Canvas& canvas, const PlotFrame& frame, char separator) {
    for (int i = 0; i <= frame.XTicks; ++i) {
        const double fraction = static_cast<double>(i) / frame.XTicks;
        const int x = ToPixel(RoundEven(fraction * kPlotWidth + kPlotLeft));
        canvas.MoveTo(x, kPlotBottom);
        canvas.LineTo(x, kPlotBottom + kTickLength);
        // In double: the power window's axes reach 10^9, where the product leaves the int range.
        const double value =
            frame.XMin + static_cast<double>(frame.XMax - frame.XMin) * i / frame.XTicks;
        const std::string s = TickLabel(value, frame.XDecimals, separator);
        canvas.DrawText(ToPixel(RoundEven(fraction * kPlotWidth + kHorizontalLabelLeft)),
                        kHorizontalLabelTop, s);
    }
}

double LargestValue(const std::vector<double>& values) {
    double largest = 0;
    for (double v : values)
        if (v > largest) largest = v;
    return largest;
}

std::string DegreesOfFreedomText(const std::string& numerator, const std::string& denominator) {
    return "DF-num = " + numerator + "  DF-den= " + denominator;
}

} // namespace quotara
