#include "graphs.h"
#include "platform/numbers.h"
#include "plot_frame.h"

namespace quotara {

void DrawFtestGraph(Canvas& canvas, const CalculatorState& state, const FieldTexts& fields) {
    const Table& F = state.FTable;
    const Table& P = state.ProbTable;

    double maxF = LargestTableValue(F);
    if (maxF > 20) maxF = 20;
    const int yDecimals = maxF < 1 ? 2 : maxF < 10 ? 1 : 0;
    const PlotFrame frame{0, 1, 0, 20, 10, 5, 1, yDecimals};

    DrawGraphFrame(canvas, "Calculated F-test value for a given cumulative probability");
    canvas.TextOut(330, 255, "Probability");
    canvas.TextOut(32, 20, DegreesOfFreedomText(fields.numerator, fields.denominator));
    canvas.TextOut(50, 40, "F-test value");
    canvas.TextOut(80, 80,
                   "Given F-test value = " + Format(5, 2,
                                                    StringToFloat(fields.ftest, fields.separator),
                                                    fields.separator));
    canvas.TextOut(80, 95,
                   "Calculated probability = " +
                       Format(5, 3, StringToFloat(fields.result, fields.separator) / 100,
                              fields.separator));
    DrawAxes(canvas);
    DrawVerticalTicks(canvas, frame, fields.separator, true);
    DrawHorizontalTicks(canvas, frame, fields.separator);

    // The pass for entry 999 reads entry 1000 as its neighbour.
    for (int i = 1; i <= kLevels; ++i) {
        const int x1 = ScreenX(frame, P[i]);
        const int y1 = ScreenY(frame, F[i]);
        const int x2 = ScreenX(frame, P[i + 1]);
        const int y2 = ScreenY(frame, F[i + 1]);
        if (F[i] < maxF) {
            canvas.MoveTo(x1, y1);
            canvas.LineTo(x2, y2);
        }
        if (F[i] > maxF) break;
    }

    if (state.DFnum > 2 && state.DFden > 2 && 1 < F[998] && F[998] < maxF) {
        const int x = ScreenX(frame, P[998]);
        canvas.MoveTo(x, ScreenY(frame, F[998]));
        canvas.LineTo(x, kPlotTop);
    }

    const double p = StringToFloat(fields.result, fields.separator) / 100;
    const double g = StringToFloat(fields.ftest, fields.separator);
    const int xm = ScreenX(frame, p);
    const int ym = ScreenY(frame, g);
    canvas.SetPenColor(kRed);
    canvas.MoveTo(xm, 230);
    canvas.LineTo(xm, ym);
}

} // namespace quotara
