#include "graph_limits.h"
#include "graphs.h"
#include "numbers.h"
#include "plot_frame.h"

namespace quotara {
void DrawFtestGraph(Canvas& canvas, const QuantileTable& table, const Calculation& shown,
                    char separator) {
    const std::vector<double>& F = table.f;
    const std::vector<double>& P = table.cumulativeFraction;

    double maxF = LargestValue(F);
    if (maxF > kLargestGraphFtest) maxF = kLargestGraphFtest;
    const int yDecimals = maxF < 1 ? 2 : maxF < 10 ? 1 : 0;
    const PlotFrame frame{0, 1, 0, kLargestGraphFtest, 10, 5, 1, yDecimals};

    DrawGraphFrame(canvas, kFtestHeading);
    canvas.DrawText(330, 255, "Probability");
    canvas.DrawText(32, 20, DegreesOfFreedomText(shown.numeratorText, shown.denominatorText));
    canvas.DrawText(50, 40, "F-test value");
    canvas.DrawText(80, 80, "Given F-test value = " + Format(5, 2, shown.ftest, separator));
    canvas.DrawText(
        80, 95, "Calculated probability = " + Format(5, 3, shown.shownPercent / 100, separator));
    DrawAxes(canvas);
    DrawVerticalTicks(canvas, frame, separator, true);
    DrawHorizontalTicks(canvas, frame, separator);

    for (int i = 0; i < kQuantileLevels; ++i) {
        const int x1 = ScreenX(frame, P[i]);
        const int y1 = ScreenY(frame, F[i]);
        const int x2 = ScreenX(frame, NextOrOrigin(P, i));
        const int y2 = ScreenY(frame, NextOrOrigin(F, i));
        if (F[i] < maxF) {
            canvas.MoveTo(x1, y1);
            canvas.LineTo(x2, y2);
        }
        if (F[i] > maxF) break;
    }

    // The line from level 0.998 up to the top of the plot, where the curve leaves it: only when
    // both degrees of freedom are above 2 and that F lies inside the plot.
    const double markF = F[kQuantileLevels - 2];
    if (shown.numerator > 2 && shown.denominator > 2 && 1 < markF && markF < maxF) {
        const int x = ScreenX(frame, P[kQuantileLevels - 2]);
        canvas.MoveTo(x, ScreenY(frame, markF));
        canvas.LineTo(x, kPlotTop);
    }

    canvas.SetPenColor(kRed);
    const int xm = ScreenX(frame, shown.shownPercent / 100);
    canvas.MoveTo(xm, kPlotBottom);
    canvas.LineTo(xm, ScreenY(frame, shown.ftest));
}

} // namespace quotara
