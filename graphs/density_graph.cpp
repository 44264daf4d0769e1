#include "graphs.h"
#include "numbers.h"
#include "plot_frame.h"

namespace quotara {
void DrawDensityGraph(Canvas& canvas, const DensityTable& table, const Calculation& shown,
                      char separator) {
    const std::vector<double>& F = table.f;
    const std::vector<double>& P = table.cumulativePercent;
    const std::vector<double>& D = table.percentPerUnitF;

    double maxD = 0;
    double Fpeak = 0;
    for (int i = 0; i < kDensityPoints; ++i) {
        if (D[i] > maxD) {
            maxD = D[i];
            Fpeak = F[i];
        }
    }
    // The horizontal axis reaches about three times the peak's F, in steps of 5, 10 or 20.
    const double e = RoundEven((Fpeak + 0.5) * 3);
    const int xMax = e < 5 ? 5 : e < 10 ? 10 : 20;
    int yMax = ToPixel(static_cast<double>(RoundEven(1.1L * maxD + 0.5L)));
    // No density above 0 (a grid held at the lower bound) would leave the axis without a scale.
    if (yMax <= 0) yMax = 1;
    const PlotFrame frame{0, xMax, 0, yMax, 5, 1, 0, 0};

    DrawGraphFrame(canvas, kProbabilityHeading);
    canvas.DrawText(345, 255, "F-test");
    canvas.DrawText(32, 20, DegreesOfFreedomText(shown.numeratorText, shown.denominatorText));
    canvas.DrawText(50, 38, "F-distribution density");
    canvas.DrawText(200, 20, "Given F-test = " + shown.ftestText);
    canvas.DrawText(
        200, 32, "Calculated probability = " + Format(5, 3, shown.shownPercent / 100, separator));
    canvas.DrawText(200, 44, "(Green area)");
    DrawAxes(canvas);
    DrawVerticalTicks(canvas, frame, separator, false);
    DrawHorizontalTicks(canvas, frame, separator);

    const double givenF = shown.ftest;
    canvas.SetBrushColor(kTeal);
    canvas.FillRect(kPlotLeft, ScreenY(frame, (D[0] + D[1]) * 0.5), ScreenX(frame, F[1]),
                    kPlotBottom);
    canvas.SetBrushColor(kBlue);

    // The F where the grid passes 1 % and 99 %: the spread the peak label divides by.
    double lowF = 0.01;
    double highF = 0.99;
    for (int i = 0; i < kDensityPoints; ++i) {
        if (P[i] < 1) lowF = F[i];
        if (P[i] < 99) highF = F[i];
        const int x1 = ScreenX(frame, F[i]);
        const int y1 = ScreenY(frame, D[i]);
        const int x2 = ScreenX(frame, NextOrOrigin(F, i));
        if (F[i] < givenF) {
            canvas.SetBrushColor(kTeal);
            canvas.FillRect(x1, y1, x2, kPlotBottom);
        }
        const int y2 = ScreenY(frame, NextOrOrigin(D, i));
        if (F[i] > frame.XMax) break;
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    }

    const int xp = ScreenX(frame, Fpeak);
    const int yp = ScreenY(frame, maxD);
    canvas.SetPenStyle(PenStyle::Dotted);
    canvas.MoveTo(xp, yp);
    canvas.LineTo(kPlotLeft, yp);

    // The peak label: the shown probability spread over the middle 98 % of the distribution,
    // 0.02 * percent / (F at 99 % - F at 1 %), a rough height to read against the dotted line.
    // Without a spread between the two points the label has no value to show.
    canvas.SetBrushColor(kBlue);
    if (highF > lowF) {
        const long double calculated = shown.shownPercent;
        const std::string s =
            Format(5, 2, static_cast<double>(calculated * 0.02L / (highF - lowF)), separator);
        canvas.DrawText(kVerticalLabelRight - canvas.TextWidth(s), yp - 6, s);
    }
    const std::string zero = Format(5, 2, 0, separator);
    canvas.DrawText(kVerticalLabelRight - canvas.TextWidth(zero), 224, zero);
}

} // namespace quotara
