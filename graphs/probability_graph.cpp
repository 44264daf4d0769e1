#include "graph_limits.h"
#include "graphs.h"
#include "numbers.h"
#include "plot_frame.h"

namespace quotara {

void DrawProbabilityGraph(Canvas& canvas, const QuantileTable& table, const Calculation& shown,
                          char separator) {
    const std::vector<double>& F = table.f;
    const std::vector<double>& P = table.cumulativeFraction;
    const double givenF = shown.ftest;
    // The curve reaches its last level at the next-to-last entry's F; the marker and the closing
    // line compare with it.
    const double lastCurveF = F[kQuantileLevels - 2];

    double maxF = LargestValue(F);
    if (givenF > maxF) maxF = givenF;
    if (maxF < 5) maxF = 5;
    if (maxF > kLargestGraphFtest) maxF = kLargestGraphFtest;
    const PlotFrame frame{0, ToPixel(RoundEven(maxF + 0.5)), 0, 1, 10, 10, 1, 1};

    double level = 0.99;
    for (int i = 0; i < kQuantileLevels; ++i) {
        if (F[i] >= givenF) {
            level = P[i];
            break;
        }
    }

    DrawGraphFrame(canvas, kProbabilityHeading);
    canvas.DrawText(345, 255, "F-test");
    canvas.DrawText(32, 20, DegreesOfFreedomText(shown.numeratorText, shown.denominatorText));
    canvas.DrawText(50, 35, "Cumulative probability");
    canvas.DrawText(200, 20, "Given F-value = " + Format(5, 2, givenF, separator));
    canvas.DrawText(
        200, 32, "Calculated probability = " + Format(5, 3, shown.shownPercent / 100, separator));
    DrawAxes(canvas);
    DrawVerticalTicks(canvas, frame, separator, true);
    DrawHorizontalTicks(canvas, frame, separator);

    int xe = 0;
    int ye = 0;
    for (int i = 0; i + 1 < kQuantileLevels; ++i) {
        const int x1 = ScreenX(frame, F[i]);
        const int y1 = ScreenY(frame, P[i]);
        const int x2 = ScreenX(frame, F[i + 1]);
        const int y2 = ScreenY(frame, P[i + 1]);
        if (F[i] < kLargestGraphFtest) {
            canvas.MoveTo(x1, y1);
            canvas.LineTo(x2, y2);
        }
        xe = x2;
        ye = y2;
    }
    if (lastCurveF < maxF) {
        canvas.MoveTo(xe, ye);
        canvas.LineTo(kPlotRight, ye);
    }

    const int xm = ScreenX(frame, givenF);
    int ym = ScreenY(frame, level);
    canvas.SetPenColor(kRed);
    canvas.SetPenStyle(PenStyle::Dotted);
    if (level < 0.2) canvas.SetPenStyle(PenStyle::Solid);
    if (level < 0.1) canvas.SetPenWidth(2);
    canvas.MoveTo(xm, kPlotBottom);
    if (frame.XMax < 10 && frame.XMax > lastCurveF) ym = kPlotTop;
    canvas.LineTo(xm, ym);
}

} // namespace quotara
