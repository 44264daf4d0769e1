#include "graphs.h"
#include "plot_frame.h"

namespace quotara {

void DrawWaitingScreen(Canvas& canvas, char separator) {
    DrawPanel(canvas, "Waiting for graphics instructions");
    // The waiting screen keeps 8 points for its footer and help text.
    canvas.TextOut(20, 275, FooterText);
    canvas.SetBrushColor(kBlue);
    canvas.FillRect(20, 19, 405, 273);
    canvas.SetBrushColor(kMoneyGreen);
    canvas.FillRect(82, 82, 368, 178);
    canvas.TextOut(90, 100, " Use the \"See graph\" buttons for graphic inspection.");
    canvas.TextOut(90, 130, " If disabled, the \"See graph\" button will be enabled");
    canvas.TextOut(90, 145, " after using the \"Calculate\" button.");

    canvas.SetBrushColor(kBlue);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenColor(kWhite);
    canvas.SetPenWidth(1);
    canvas.SetFontColor(kWhite);
    const PlotFrame frame{0, 10, 0, 1, 10, 10, 1, 1};
    DrawAxes(canvas);
    DrawVerticalTicks(canvas, frame, separator, true);
    DrawHorizontalTicks(canvas, frame, separator);
}

} // namespace quotara
