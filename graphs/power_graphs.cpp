#include "power_graphs.h"

#include "noncentral_f.h"
#include "numbers.h"
#include "plot_frame.h"

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

// A height in the plot for a value of 0 to top, held inside the plot.
int PlotY(double value, double top) {
    const double share = std::clamp(value / top, 0.0, 1.0);
    return kPlotBottom - static_cast<int>(std::lround(share * kPlotHeight));
}

// A whole-number axis end at or above x, at least 1.
int AxisEnd(double x) {
    if (!(x > 1)) return 1;
    if (x > 1e9) return 1'000'000'000;
    const double step = std::pow(10.0, std::floor(std::log10(x)));
    return static_cast<int>(std::ceil(x / step) * step);
}

} // namespace

void DrawPowerDistributions(Canvas& canvas, const PowerResult& r, char separator) {
    DrawGraphFrame(canvas, "Central and noncentral F: alpha and beta");
    const auto central = NoncentralFDistribution::Make(r.df1, r.df2, 0);
    const auto shifted = NoncentralFDistribution::Make(r.df1, r.df2, r.lambda);
    if (!central || !shifted || !std::isfinite(r.criticalF)) {
        canvas.DrawText(60, 120, "No picture for these values");
        return;
    }
    // Wide enough for both curves: past the critical F and most of the noncentral mass.
    const double reach = std::max({2 * r.criticalF, shifted->UpperQuantile(0.005), 1.0});
    const int xMax = AxisEnd(reach);
    const PlotFrame frame{0, xMax, 0, 1, 5, 1, xMax < 5 ? 1 : 0, 0};
    std::vector<double> c(kPlotWidth + 1), s(kPlotWidth + 1);
    double top = 0;
    for (int i = 0; i <= kPlotWidth; ++i) {
        // Pixel centres: F = 0 itself can be infinite for one numerator degree of freedom.
        const double F = (i + 0.5) * xMax / kPlotWidth;
        c[i] = central->Density(F);
        s[i] = shifted->Density(F);
        // The first columns of a central curve that starts at infinity do not set the scale.
        if (i >= 3) top = std::max(top, c[i]);
        top = std::max(top, s[i]);
    }
    if (!(top > 0)) top = 1;
    top *= 1.1;

    for (int i = 0; i < kPlotWidth; ++i) {
        const double F = (i + 0.5) * xMax / kPlotWidth;
        const int x = kPlotLeft + i;
        canvas.SetBrushColor(F >= r.criticalF ? kRed : kTeal);
        const double under = F >= r.criticalF ? c[i] : s[i];
        canvas.FillRect(x, PlotY(under, top), x + 1, kPlotBottom);
    }
    canvas.SetBrushColor(kBlue);
    for (int i = 0; i < kPlotWidth; ++i) {
        canvas.SetPenColor(kWhite);
        canvas.MoveTo(kPlotLeft + i, PlotY(c[i], top));
        canvas.LineTo(kPlotLeft + i + 1, PlotY(c[i + 1], top));
        canvas.SetPenColor(kYellow);
        canvas.MoveTo(kPlotLeft + i, PlotY(s[i], top));
        canvas.LineTo(kPlotLeft + i + 1, PlotY(s[i + 1], top));
    }
    canvas.SetPenColor(kWhite);
    DrawAxes(canvas);
    DrawHorizontalTicks(canvas, frame, separator);
    const int xc = ScreenX(frame, r.criticalF);
    if (xc <= kPlotRight) {
        canvas.SetPenStyle(PenStyle::Dotted);
        canvas.MoveTo(xc, kPlotBottom);
        canvas.LineTo(xc, kPlotTop);
        canvas.SetPenStyle(PenStyle::Solid);
    }
    const std::string critical = "critical F = " + SignificantText(r.criticalF, 4, separator);
    canvas.DrawText(200, 20, critical);
    canvas.DrawText(200, 32,
                    "alpha = " + SignificantText(r.alpha, 4, separator) +
                        " (red), beta = " + SignificantText(1 - r.power, 4, separator) + " (teal)");
    canvas.DrawText(32, 20, "central F (white)");
    canvas.DrawText(32, 32, "noncentral, lambda = " + SignificantText(r.lambda, 4, separator));
    canvas.SetFontColor(kYellow);
    canvas.DrawText(32, 32, "noncentral");
    canvas.SetFontColor(kWhite);
    canvas.DrawText(345, 255, "F");
}

PowerCurve PowerCurveFor(const DesignParameters& design, double alpha, double f2,
                         const PowerResult& marked) {
    PowerCurve curve;
    curve.markedN = marked.n;
    curve.markedPower = marked.power;
    const double low = SmallestN(design);
    const double high = std::max(low + 10, 2 * marked.n);
    constexpr int kPoints = 80;
    for (int i = 0; i <= kPoints; ++i) {
        const double n = std::round(low + (high - low) * i / kPoints);
        if (!curve.n.empty() && n <= curve.n.back()) continue;
        curve.n.push_back(n);
        // Power only grows with N: once it reads 1, the rest of the curve does too.
        const bool saturated = !curve.power.empty() && curve.power.back() >= 1 - 1e-12;
        curve.power.push_back(saturated ? curve.power.back() : PostHoc(design, alpha, n, f2).power);
    }
    return curve;
}

void DrawPowerCurve(Canvas& canvas, const PowerCurve& curve, char separator) {
    DrawGraphFrame(canvas, "Power against total sample size N");
    if (curve.n.empty()) return;
    const int xMax = AxisEnd(curve.n.back());
    const PlotFrame frame{0, xMax, 0, 1, 5, 10, 0, 1};
    DrawAxes(canvas);
    DrawVerticalTicks(canvas, frame, separator, true);
    DrawHorizontalTicks(canvas, frame, separator);
    for (std::size_t i = 0; i + 1 < curve.n.size(); ++i) {
        canvas.MoveTo(ScreenX(frame, curve.n[i]), ScreenY(frame, curve.power[i]));
        canvas.LineTo(ScreenX(frame, curve.n[i + 1]), ScreenY(frame, curve.power[i + 1]));
    }
    canvas.DrawText(345, 255, "N");
    canvas.DrawText(50, 35, "Power");
    canvas.DrawText(200, 20,
                    "N = " + SignificantText(curve.markedN, 8, separator) +
                        ", power = " + Format(0, 4, curve.markedPower, separator));
    const int x = ScreenX(frame, curve.markedN);
    const int y = ScreenY(frame, curve.markedPower);
    canvas.SetPenColor(kRed);
    canvas.SetPenStyle(PenStyle::Dotted);
    canvas.MoveTo(x, kPlotBottom);
    canvas.LineTo(x, y);
    canvas.MoveTo(kPlotLeft, y);
    canvas.LineTo(x, y);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetBrushColor(kRed);
    canvas.FillRect(x - 2, y - 2, x + 3, y + 3);
}

} // namespace quotara
