#include "power_report.h"

#include "noncentral_f.h"
#include "variance_power.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace quotara {
namespace {

constexpr int kDensitySamples = 400;
// Samples across each curve's own bulk besides the even ones, so that a curve far narrower than
// the axis still shows its peak.
constexpr int kBulkSamples = 200;
// A curve whose peak stays below this share of the other's is raised to kRaisedPeakShare of the
// height, and the other cut at the top.
constexpr double kLowestPeakShare = 0.2;
constexpr double kRaisedPeakShare = 0.3;
constexpr int kCurveSteps = 80;

Result<double> PositiveFinite(Input input, double v) {
    if (std::isinf(v) && v > 0) return Refuse({input, Rule::TooLarge});
    if (!(v > 0)) return Refuse({input, Rule::Above, 0});
    return v;
}

// v² / divisor for a positive v. Below the normal doubles the square has lost its digits (1e-300
// squared is 0), so the smallest v whose square is one is the bound: an effect that small is
// none a sample could find anyway.
Result<double> PositiveSquare(Input input, double v, double divisor) {
    return PositiveFinite(input, v).and_then([&](double x) -> Result<double> {
        const double square = x * x / divisor;
        if (square < std::numeric_limits<double>::min())
            return Refuse(
                {input, Rule::AtLeast, std::sqrt(std::numeric_limits<double>::min() * divisor)});
        return PositiveFinite(input, square);
    });
}

Result<PowerResult> SolveVariances(const PowerInputs& in) {
    const DesignParameters& d = in.design;
    if (in.analysis == Analysis::Sensitivity)
        return VarianceSensitivity(d, in.alpha, in.power, in.n);
    if (in.effect.kind != EffectKind::VarianceRatio)
        return Refuse({Input::VarianceRatio, Rule::Missing});
    const double ratio = in.effect.value;
    switch (in.analysis) {
    case Analysis::APriori:
        return VarianceAPriori(d, in.alpha, in.power, ratio);
    case Analysis::PostHoc:
        return VariancePostHoc(d, in.alpha, in.n, ratio);
    case Analysis::Criterion:
        return VarianceCriterion(d, in.power, in.n, ratio);
    case Analysis::Compromise:
        return VarianceCompromise(d, in.ratio, in.n, ratio);
    case Analysis::Sensitivity:
        break;
    }
    return Refuse({Input::Analysis, Rule::Malformed});
}

Result<PowerResult> Solve(const PowerInputs& in) {
    const DesignParameters& d = in.design;
    if (d.design == Design::Variances) return SolveVariances(in);
    if (in.analysis == Analysis::Sensitivity) return Sensitivity(d, in.alpha, in.power, in.n);
    const auto effect = UsesMeans(d.design) ? MeansF2(d) : EffectF2(in.effect, d.design);
    return effect.and_then([&](double f2) -> Result<PowerResult> {
        switch (in.analysis) {
        case Analysis::APriori:
            return APriori(d, in.alpha, in.power, f2);
        case Analysis::PostHoc:
            return PostHoc(d, in.alpha, in.n, f2);
        case Analysis::Criterion:
            return Criterion(d, in.power, in.n, f2);
        case Analysis::Compromise:
            return Compromise(d, in.ratio, in.n, f2);
        case Analysis::Sensitivity:
            break;
        }
        return Refuse({Input::Analysis, Rule::Malformed});
    });
}

// A curve of the densities picture: a noncentral F (lambda 0: the central one), scaled by a
// variance test's ratio under its alternative (1 for every other design).
struct Curve {
    NoncentralFDistribution distribution;
    double scale = 1;
    double LowerQuantile(double p) const { return scale * distribution.LowerQuantile(p); }
    double LowerTail(double F) const { return distribution.LowerTail(F / scale); }
    double UpperTail(double F) const { return distribution.UpperTail(F / scale); }
    double Density(double F) const { return distribution.Density(F / scale) / scale; }
};

// The F axis: wide enough for the bulk of both densities (to their 99 % points, though no further
// than four times their 75 % points, where a heavy tail would squeeze both into a needle) and for
// the critical F unless it lies far beyond them; from 0 unless both start far from it.
Axis DensityAxis(const Curve& central, const Curve& shifted, double criticalF,
                 bool& criticalOnAxis) {
    const double quartile = std::max(central.LowerQuantile(0.75), shifted.LowerQuantile(0.75));
    double high =
        std::min(std::max(central.LowerQuantile(0.99), shifted.LowerQuantile(0.99)), 4 * quartile);
    // A test rejecting in its lower tail alone has no upper critical F to show.
    criticalOnAxis = criticalF <= 3 * high || std::isinf(criticalF);
    if (criticalOnAxis && std::isfinite(criticalF)) high = std::max(high, 1.1 * criticalF);
    double low = std::min(central.LowerQuantile(0.01), shifted.LowerQuantile(0.01));
    low = low < 0.3 * high ? 0 : low - 0.05 * (high - low);
    if (!(high > low && std::isfinite(high))) high = low + 1;
    Axis axis = NiceAxis(low, high, 5);
    axis.low = std::max(axis.low, 0.0);
    return axis;
}

// Even samples across the axis and dense ones across each curve's bulk, increasing. Sample
// centres: at F = 0 a density with df1 below 2 is infinite.
std::vector<double> SamplePoints(const Axis& x, const Curve& central, const Curve& shifted) {
    std::vector<double> f;
    for (int i = 0; i < kDensitySamples; ++i)
        f.push_back(x.low + (i + 0.5) * (x.high - x.low) / kDensitySamples);
    for (const Curve* curve : {&central, &shifted}) {
        const double low = std::max(x.low, curve->LowerQuantile(0.0005));
        const double high = std::min(x.high, curve->LowerQuantile(0.9995));
        if (!(high > low)) continue;
        for (int i = 0; i < kBulkSamples; ++i)
            f.push_back(low + (i + 0.5) * (high - low) / kBulkSamples);
    }
    std::sort(f.begin(), f.end());
    f.erase(std::unique(f.begin(), f.end()), f.end());
    return f;
}

DensitySamples SampleDensities(const PowerResult& r) {
    DensitySamples s;
    s.criticalF = r.criticalF;
    s.criticalFLow = r.criticalFLow;
    const auto centralF = NoncentralFDistribution::Make(r.df1, r.df2, 0);
    const auto shiftedF = NoncentralFDistribution::Make(r.df1, r.df2, r.lambda);
    if (!centralF || !shiftedF) return s;
    const auto central = std::optional<Curve>(Curve{*centralF, 1});
    const auto shifted =
        std::optional<Curve>(Curve{*shiftedF, r.varianceRatio > 0 ? r.varianceRatio : 1.0});
    s.x = DensityAxis(*central, *shifted, r.criticalF, s.criticalOnAxis);
    s.f = SamplePoints(s.x, *central, *shifted);
    s.centralBefore = central->LowerTail(s.x.low);
    s.centralBeyond = central->UpperTail(s.x.high);
    s.noncentralBefore = shifted->LowerTail(s.x.low);
    s.noncentralBeyond = shifted->UpperTail(s.x.high);
    // With df1 below 2 both densities rise to infinity at 0: a peak counts from the 5 % point on.
    const double centralFrom = r.df1 < 2 ? central->LowerQuantile(0.05) : 0;
    const double noncentralFrom = r.df1 < 2 ? shifted->LowerQuantile(0.05) : 0;
    double centralPeak = 0;
    double noncentralPeak = 0;
    for (const double F : s.f) {
        s.central.push_back(central->Density(F));
        s.noncentral.push_back(shifted->Density(F));
        if (F >= centralFrom && std::isfinite(s.central.back()))
            centralPeak = std::max(centralPeak, s.central.back());
        if (F >= noncentralFrom && std::isfinite(s.noncentral.back()))
            noncentralPeak = std::max(noncentralPeak, s.noncentral.back());
    }
    double top = std::max(centralPeak, noncentralPeak);
    // Only a curve with most of its mass on the axis may lower the scale for itself.
    const bool centralShown = s.centralBefore + s.centralBeyond < 0.5;
    const bool noncentralShown = s.noncentralBefore + s.noncentralBeyond < 0.5;
    const double lower =
        std::min(centralShown ? centralPeak : top, noncentralShown ? noncentralPeak : top);
    if (lower > 0 && lower < kLowestPeakShare * top) top = lower / kRaisedPeakShare;
    if (!(top > 0 && std::isfinite(top))) top = 1;
    s.y = NiceAxis(0, 1.05 * top, 4);
    s.centralCut = centralPeak > s.y.high;
    s.noncentralCut = noncentralPeak > s.y.high;
    return s;
}

// Power at a whole N with the analysis's alpha and effect.
Result<PowerResult> PowerAtN(const DesignParameters& d, const PowerResult& r, double n) {
    if (d.design == Design::Variances) return VariancePostHoc(d, r.alpha, n, r.varianceRatio);
    return PostHoc(d, r.alpha, n, r.f2);
}

PowerCurveSamples SampleCurve(const DesignParameters& d, const PowerResult& r) {
    PowerCurveSamples s;
    s.markedN = r.n;
    s.markedPower = r.power;
    const double low = SmallestN(d);
    // The variance test has no noncentrality: only N bounds it.
    const double lambdaLimit =
        d.design == Design::Variances
            ? kLargestTotalN
            : std::floor(kLargestPowerNoncentrality / (r.f2 * LambdaFactor(d)));
    const double limit = std::min(kLargestTotalN, lambdaLimit);
    const double wanted = std::max(low + 10, 2 * r.n);
    const double high = std::max(r.n, std::min(wanted, limit));
    if (high < wanted)
        s.end = lambdaLimit < kLargestTotalN ? CurveEnd::NoncentralityLimit : CurveEnd::LargestN;
    for (int i = 0; i <= kCurveSteps; ++i) {
        double n = std::round(low + (high - low) * i / kCurveSteps);
        // The analysis's own N is one of the points, with its own power.
        if (!s.n.empty() && s.n.back() < r.n && n > r.n) {
            s.n.push_back(r.n);
            s.power.push_back(r.power);
        }
        if (!s.n.empty() && n <= s.n.back()) continue;
        if (n == r.n) {
            s.n.push_back(n);
            s.power.push_back(r.power);
            continue;
        }
        const auto point = PowerAtN(d, r, n);
        // Where alpha's critical F lies beyond the doubles power is all but 0.
        if (!point && point.error().rule != Rule::CriticalBeyondDoubles) continue;
        s.n.push_back(n);
        s.power.push_back(point ? point->power : 0);
    }
    s.x = NiceAxis(0, high, 5);
    s.y = NiceAxis(0, 1, 5);
    return s;
}

} // namespace

Result<double> EffectF2(const EffectInput& effect, Design design) {
    const double v = effect.value;
    switch (effect.kind) {
    case EffectKind::F:
        return PositiveSquare(Input::EffectF, v, 1);
    case EffectKind::F2:
        return PositiveFinite(Input::EffectF2, v);
    case EffectKind::R2:
        if (design != Design::Regression) return Refuse({Input::EffectR2, Rule::NotUsed});
        if (!(v > 0 && v < 1)) return Refuse({Input::EffectR2, Rule::Between, 0, 1});
        return v / (1 - v);
    case EffectKind::Delta:
        if (design != Design::HotellingOne && design != Design::HotellingTwo)
            return Refuse({Input::EffectDelta, Rule::NotUsed});
        // Two groups of N/2: lambda = (N/2)(N/2)/N Delta^2 = N Delta^2 / 4.
        return PositiveSquare(Input::EffectDelta, v, design == Design::HotellingTwo ? 4 : 1);
    case EffectKind::VarianceRatio:
        return Refuse({Input::VarianceRatio, Rule::NotUsed});
    case EffectKind::R2Change:
        if (design != Design::Increase) return Refuse({Input::EffectR2Change, Rule::NotUsed});
        if (!(effect.r2Full > 0 && effect.r2Full < 1))
            return Refuse({Input::EffectR2Full, Rule::Between, 0, 1});
        if (!(v > 0)) return Refuse({Input::EffectR2Change, Rule::Above, 0});
        if (!(v <= effect.r2Full))
            return Refuse(
                {Input::EffectR2Change, Rule::AtMost, 0, effect.r2Full, Input::EffectR2Full});
        return v / (1 - effect.r2Full);
    }
    return Refuse({Input::EffectF, Rule::Malformed});
}

double DeltaOfF2(double f2, Design design) {
    if (design == Design::HotellingOne) return std::sqrt(f2);
    if (design == Design::HotellingTwo) return 2 * std::sqrt(f2);
    return 0;
}

Result<PowerReport> MakePowerReport(const PowerInputs& inputs, ReportSamples samples) {
    return Solve(inputs).map([&](const PowerResult& r) {
        PowerReport report;
        report.inputs = inputs;
        report.result = r;
        report.f = std::sqrt(r.f2);
        report.delta = DeltaOfF2(r.f2, inputs.design.design);
        report.groupSizes = GroupSizes(inputs.design, r.n);
        if (samples == ReportSamples::None) return report;
        report.densities = SampleDensities(r);
        report.curve = SampleCurve(inputs.design, r);
        return report;
    });
}

} // namespace quotara
