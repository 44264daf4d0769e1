#include "graphs.h"
#include "plot_frame.h"

namespace quotara {

void DrawWaitingScreen(Canvas& canvas, char separator) {
    DrawPanel(canvas, "Waiting for graphics instructions");
    // The waiting screen keeps 8 points for its footer and help text.
    canvas.DrawText(20, 275, kFooterText);
    canvas.SetBrushColor(kBlue);
    canvas.FillRect(20, 19, 405, 273);
    canvas.SetBrushColor(kPaleGreen);
    canvas.FillRect(82, 82, 368, 178);
    canvas.DrawText(90, 100, " Use the \"See graph\" buttons for graphic inspection.");
    canvas.DrawText(90, 130, " If disabled, the \"See graph\" button will be enabled");
    canvas.DrawText(90, 145, " after using the \"Calculate\" button.");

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
