#include "graphs.h"
#include "platform/numbers.h"
#include "plot_frame.h"

namespace quotara {

void DrawProbabilityGraph(Canvas& canvas, const CalculatorState& state, const FieldTexts& fields) {
    const Table& F = state.FTable;
    const Table& P = state.ProbTable;

    double maxF = LargestTableValue(F);
    const double givenF = StringToFloat(fields.ftest, fields.separator);
    if (givenF > maxF) maxF = givenF;
    if (maxF < 5) maxF = 5;
    if (maxF > 20) maxF = 20;
    const PlotFrame frame{0, ToPixel(RoundEven(maxF + 0.5)), 0, 1, 10, 10, 1, 1};

    const double value = StringToFloat(fields.ftest, fields.separator);
    double level = 0.99;
    for (int i = 1; i <= kLevels; ++i) {
        if (F[i] >= value) {
            level = P[i];
            break;
        }
    }

    DrawGraphFrame(canvas, "Calculated cumulative probability for a given F-test value");
    canvas.TextOut(345, 255, "F-test");
    canvas.TextOut(32, 20, DegreesOfFreedomText(fields.numerator, fields.denominator));
    canvas.TextOut(50, 35, "Cumulative probability");
    canvas.TextOut(200, 20,
                   "Given F-value = " + Format(5, 2,
                                               StringToFloat(fields.ftest, fields.separator),
                                               fields.separator));
    canvas.TextOut(200, 32,
                   "Calculated probability = " +
                       Format(5, 3, StringToFloat(fields.result, fields.separator) / 100,
                              fields.separator));
    DrawAxes(canvas);
    DrawVerticalTicks(canvas, frame, fields.separator, true);
    DrawHorizontalTicks(canvas, frame, fields.separator);

    int xe = 0;
    int ye = 0;
    for (int i = 1; i < kLevels; ++i) {
        const int x1 = ScreenX(frame, F[i]);
        const int y1 = ScreenY(frame, P[i]);
        const int x2 = ScreenX(frame, F[i + 1]);
        const int y2 = ScreenY(frame, P[i + 1]);
        if (F[i] < 20) {
            canvas.MoveTo(x1, y1);
            canvas.LineTo(x2, y2);
        }
        xe = x2;
        ye = y2;
    }
    if (F[998] < maxF) {
        canvas.MoveTo(xe, ye);
        canvas.LineTo(370, ye);
    }

    const int xm = ScreenX(frame, givenF);
    int ym = ScreenY(frame, level);
    canvas.SetPenColor(kRed);
    canvas.SetPenStyle(PenStyle::Dotted);
    if (level < 0.2) canvas.SetPenStyle(PenStyle::Solid);
    if (level < 0.1) canvas.SetPenWidth(2);
    canvas.MoveTo(xm, 230);
    if (frame.XMax < 10 && frame.XMax > F[998]) ym = kPlotTop;
    canvas.LineTo(xm, ym);
}

} // namespace quotara
