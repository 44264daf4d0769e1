#include "power_graphs.h"

#include "numbers.h"
#include "plot_frame.h"
#include "power_frame.h"

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

constexpr Color kNoncentralColor = kYellow;
// Masses a picture mentions when its axis cuts them off.
constexpr double kWorthSaying = 0.01;

std::string Percent(double share, char separator) {
    return (share < 0.01 ? std::string("<1") : Format(0, 0, 100 * share, separator)) + " %";
}

// A sampled density at F, by straight lines between the samples.
double Between(const std::vector<double>& f, const std::vector<double>& v, double F) {
    const auto after = std::lower_bound(f.begin(), f.end(), F);
    if (after == f.begin()) return v.front();
    if (after == f.end()) return v.back();
    const auto i = static_cast<std::size_t>(after - f.begin());
    const double share = (F - f[i - 1]) / (f[i] - f[i - 1]);
    const double a = v[i - 1], b = v[i];
    if (!std::isfinite(a)) return b;
    return a + share * (b - a);
}

void DrawSamples(Canvas& canvas, const PlotArea& p, const DensitySamples& s,
                 const std::vector<double>& density) {
    for (std::size_t i = 0; i < s.f.size(); ++i) {
        const int x = p.X(s.x, s.f[i]);
        const int y = p.Y(s.y, density[i]);
        if (i == 0)
            canvas.MoveTo(x, y);
        else
            canvas.LineTo(x, y);
    }
}

} // namespace

std::string PowerCountText(double value, int digits, char separator) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return Format(0, 0, value, separator);
    return SignificantText(value, digits, separator);
}

std::string PowerNumberText(double value, int decimals, char separator) {
    const double size = std::fabs(value);
    if (value == 0 || !std::isfinite(value) ||
        (size >= 0.5 * std::pow(10.0, -decimals) && size < 1e15))
        return Format(0, decimals, value, separator);
    return SignificantText(value, std::max(decimals, 1), separator);
}

void DrawPowerDensities(Canvas& canvas, const PowerReport& report, char separator) {
    PowerFrame frame = DrawPowerFrame(canvas, "Central and noncentral F: alpha and beta");
    const DensitySamples& s = report.densities;
    const PowerResult& r = report.result;
    const PlotArea& p = frame.plot;
    if (s.f.empty()) return;
    const bool variances = report.inputs.design.design == Design::Variances;
    Legend legend(canvas, frame);
    legend.Entry(kWhite, 1, "central F (H0)");
    legend.Entry(kNoncentralColor, 2,
                 variances ? "F scaled by the ratio (H1), " +
                                 PowerNumberText(r.varianceRatio, kEffectDecimals, separator)
                           : "noncentral F (H1), λ = " + PowerCountText(r.lambda, 5, separator));
    canvas.SetPenColor(kWhite);
    std::string criticals = SignificantText(r.criticalF, 5, separator);
    if (r.criticalFLow > 0)
        criticals = std::isfinite(r.criticalF)
                        ? SignificantText(r.criticalFLow, 5, separator) + " and " + criticals
                        : SignificantText(r.criticalFLow, 5, separator);
    legend.Line("critical F = " + criticals +
                ": α = " + PowerNumberText(r.alpha, kProbabilityDecimals, separator) +
                " red, β = " + PowerNumberText(1 - r.power, kProbabilityDecimals, separator) +
                " teal");
    // Alpha in red under the central curve beyond the critical F, beta in teal under the
    // noncentral one before it, a column at a time.
    for (int x = p.left + 1; x <= p.right; ++x) {
        const double F = s.x.low + (x - p.left - 0.5) / p.Width() * (s.x.high - s.x.low);
        // A variance test also rejects below its lower critical F.
        const bool beyond = F >= s.criticalF || F <= s.criticalFLow;
        canvas.SetBrushColor(beyond ? kRed : kTeal);
        const int top = p.Y(s.y, Between(s.f, beyond ? s.central : s.noncentral, F));
        canvas.FillRect(x, top, x + 1, p.bottom);
    }
    canvas.SetPenColor(kWhite);
    DrawSamples(canvas, p, s, s.central);
    canvas.SetPenColor(kNoncentralColor);
    canvas.SetPenWidth(2);
    DrawSamples(canvas, p, s, s.noncentral);
    canvas.SetBrushColor(kBlue);
    DrawAxesAndTicks(canvas, frame, s.x, s.y, "F", separator);
    for (const double critical : {s.criticalF, s.criticalFLow}) {
        if (!(critical > 0 && std::isfinite(critical) && s.criticalOnAxis)) continue;
        const int xc = p.X(s.x, critical);
        canvas.SetPenStyle(PenStyle::Dotted);
        canvas.MoveTo(xc, p.bottom);
        canvas.LineTo(xc, p.top);
        canvas.SetPenStyle(PenStyle::Solid);
    }
    Notes notes(canvas, p);
    if (!s.criticalOnAxis && std::isfinite(s.criticalF))
        notes.Add("critical F " + SignificantText(s.criticalF, 5, separator) +
                  " lies beyond the axis");
    const std::string end = Format(0, s.x.decimals, s.x.high, separator);
    const std::string start = Format(0, s.x.decimals, s.x.low, separator);
    if (s.centralBeyond >= kWorthSaying)
        notes.Add(Percent(s.centralBeyond, separator) + " of central F beyond " + end);
    if (s.noncentralBeyond >= kWorthSaying)
        notes.Add(Percent(s.noncentralBeyond, separator) + " of noncentral F beyond " + end);
    if (s.x.low > 0 && s.centralBefore >= kWorthSaying)
        notes.Add(Percent(s.centralBefore, separator) + " of central F below " + start);
    if (s.x.low > 0 && s.noncentralBefore >= kWorthSaying)
        notes.Add(Percent(s.noncentralBefore, separator) + " of noncentral F below " + start);
    if (s.centralCut) notes.Add("central F's peak cut off at the top");
    if (s.noncentralCut) notes.Add("noncentral F's peak cut off at the top");
}

void DrawPowerCurve(Canvas& canvas, const PowerReport& report, char separator) {
    PowerFrame frame = DrawPowerFrame(canvas, "Power against total sample size N");
    const PowerCurveSamples& s = report.curve;
    const PlotArea& p = frame.plot;
    if (s.n.empty()) return;
    const PowerResult& r = report.result;
    // Each design's own effect size: f, the variance ratio, or Hotelling's Delta.
    std::string effect = ", f = " + PowerNumberText(report.f, kEffectDecimals, separator);
    if (report.inputs.design.design == Design::Variances)
        effect = ", ratio = " + PowerNumberText(r.varianceRatio, kEffectDecimals, separator);
    else if (report.delta > 0)
        effect = ", Δ = " + PowerNumberText(report.delta, kEffectDecimals, separator);
    Legend legend(canvas, frame);
    legend.Entry(kNoncentralColor, 2,
                 "power at α = " + PowerNumberText(r.alpha, kProbabilityDecimals, separator) +
                     effect);
    canvas.SetFontColor(kWhite);
    legend.Line("this analysis: N = " + PowerCountText(s.markedN, 10, separator) +
                ", power = " + PowerNumberText(s.markedPower, kProbabilityDecimals, separator));
    DrawAxesAndTicks(canvas, frame, s.x, s.y, "N", separator);
    canvas.SetPenColor(kNoncentralColor);
    canvas.SetPenWidth(2);
    for (std::size_t i = 0; i < s.n.size(); ++i) {
        const int x = p.X(s.x, s.n[i]);
        const int y = p.Y(s.y, s.power[i]);
        if (i == 0)
            canvas.MoveTo(x, y);
        else
            canvas.LineTo(x, y);
    }
    canvas.SetPenWidth(1);
    MarkAnalysisPoint(canvas, p, p.X(s.x, s.markedN), p.Y(s.y, s.markedPower), 2);
    if (s.end == CurveEnd::NoncentralityLimit) Notes(canvas, p).Add("ends where λ reaches 10^6");
    if (s.end == CurveEnd::LargestN)
        Notes(canvas, p).Add("ends at N = " + PowerCountText(kLargestTotalN, 10, separator) +
                             ", the largest N");
}

void DrawEmptyPowerPicture(Canvas& canvas, PowerPicture picture) {
    const PowerFrame frame = DrawPowerFrame(canvas, picture == PowerPicture::Densities
                                                        ? "Central and noncentral F: alpha and beta"
                                                        : "Power against total sample size N");
    canvas.DrawText(frame.plot.left, frame.plot.top, "No result for these inputs");
}

} // namespace quotara
