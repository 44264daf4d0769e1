#include "graphs.h"
#include "platform/numbers.h"
#include "plot_frame.h"

namespace quotara {

void DrawDensityGraph(Canvas& canvas, const CalculatorState& state, const FieldTexts& fields) {
    const Table& F = state.FTable;
    const Table& P = state.ProbTable;
    const Table& D = state.DensTable;

    double maxD = 0;
    double Fpeak = 0;
    for (int i = 1; i <= kLevels; ++i) {
        if (D[i] > maxD) {
            maxD = D[i];
            Fpeak = F[i];
        }
    }
    const double e = RoundEven((Fpeak + 0.5) * 3);
    const int xMax = e < 5 ? 5 : e < 10 ? 10 : 20;
    int yMax = ToPixel(static_cast<double>(RoundEven(1.1L * maxD + 0.5L)));
    // No density above 0 (a grid held at the lower bound) would leave the axis without a scale.
    if (yMax <= 0) yMax = 1;
    const PlotFrame frame{0, xMax, 0, yMax, 5, 1, 0, 0};

    DrawGraphFrame(canvas, "Calculated cumulative probability for a given F-test value");
    canvas.TextOut(345, 255, "F-test");
    canvas.TextOut(32, 20, DegreesOfFreedomText(fields.numerator, fields.denominator));
    canvas.TextOut(50, 38, "F-distribution density");
    canvas.TextOut(200, 20, "Given F-test = " + fields.ftest);
    canvas.TextOut(200, 32,
                   "Calculated probability = " +
                       Format(5, 3, StringToFloat(fields.result, fields.separator) / 100,
                              fields.separator));
    canvas.TextOut(200, 44, "(Green area)");
    DrawAxes(canvas);
    DrawVerticalTicks(canvas, frame, fields.separator, false);
    DrawHorizontalTicks(canvas, frame, fields.separator);

    const double givenF = StringToFloat(fields.ftest, fields.separator);
    canvas.SetBrushColor(kTeal);
    canvas.FillRect(50, ScreenY(frame, (D[1] + D[2]) * 0.5), ScreenX(frame, F[2]), 230);
    canvas.SetBrushColor(kBlue);

    double lowF = 0.01;
    double highF = 0.99;
    for (int i = 1; i <= kLevels; ++i) {
        if (P[i] < 1) lowF = F[i];
        if (P[i] < 99) highF = F[i];
        const int x1 = ScreenX(frame, F[i]);
        const int y1 = ScreenY(frame, D[i]);
        const int x2 = ScreenX(frame, F[i + 1]);
        if (F[i] < givenF) {
            canvas.SetBrushColor(kTeal);
            canvas.FillRect(x1, y1, x2, 230);
        }
        const int y2 = ScreenY(frame, D[i + 1]);
        if (F[i] > frame.XMax) break;
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    }

    const int xp = ScreenX(frame, Fpeak);
    const int yp = ScreenY(frame, maxD);
    canvas.SetPenStyle(PenStyle::Dotted);
    canvas.MoveTo(xp, yp);
    canvas.LineTo(50, yp);

    const long double calculated = ParseDecimal(fields.result, fields.separator);
    canvas.SetBrushColor(kBlue);
    // Without a spread between the 1 % and 99 % points the label has no value to show.
    if (highF > lowF) {
        const std::string s = Format(
            5, 2, static_cast<double>(calculated * 0.02L / (highF - lowF)), fields.separator);
        canvas.TextOut(44 - canvas.TextWidth(s), yp - 6, s);
    }
    const std::string zero = Format(5, 2, 0, fields.separator);
    canvas.TextOut(44 - canvas.TextWidth(zero), 224, zero);
}

} // namespace quotara
