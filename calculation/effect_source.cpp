#include "effect_source.h"

#include "effect_from.h"

#include <cmath>

namespace quotara {
namespace {

constexpr double kLargestGroupSize = 1e9;

} // namespace

Result<EffectConversion> ConvertEffect(const EffectSource& s) {
    Result<double> f2 = 0.0;
    switch (s.kind) {
    case EffectSourceKind::Means:
        // Group sizes count people: whole, from 1 to the largest N the analyses take.
        for (const double n : s.sizes)
            if (std::isfinite(n) && n > 0 && (n != std::floor(n) || n > kLargestGroupSize))
                return Refuse({Input::Allocation, Rule::Whole, 1, kLargestGroupSize});
        f2 = CohensFFromMeans(s.means, s.sd, s.sizes).map([](double f) { return f * f; });
        break;
    case EffectSourceKind::Eta2:
        f2 = F2FromEta2(s.value);
        break;
    case EffectSourceKind::R2:
        f2 = F2FromR2(s.value);
        break;
    case EffectSourceKind::R2Change:
        f2 = F2FromR2Change(s.value, s.r2Full);
        break;
    case EffectSourceKind::CohensD:
        f2 = CohensFFromD(s.value).map([](double f) { return f * f; });
        break;
    case EffectSourceKind::ObservedF:
        f2 = F2FromObservedF(s.value, s.df1, s.df2);
        break;
    }
    // A finite d or F can still square beyond the doubles: no f is shown then.
    if (f2 && !std::isfinite(*f2))
        return Refuse(
            {s.kind == EffectSourceKind::Means ? Input::Means : Input::EffectF2, Rule::TooLarge});
    return f2.map([](double v) { return EffectConversion{std::sqrt(v), v, Eta2FromF2(v)}; });
}

Result<double> DesignF2FromPackageF2(double packageF2, const DesignParameters& d) {
    const double m = d.measurements;
    switch (d.design) {
    case Design::Within:
    case Design::Interaction:
    case Design::Between:
        return CheckDesign(d).map([&] {
            return d.design == Design::Between ? packageF2 * (1 + (m - 1) * d.rho) / m
                                               : packageF2 * (m - 1) * (1 - d.rho) / m;
        });
    default:
        return packageF2;
    }
}

std::vector<ConventionN> CompareConventions(const DesignParameters& d, double alpha, double power,
                                            double f2) {
    std::vector<ConventionN> all;
    for (const LambdaConvention c :
         {LambdaConvention::TotalN, LambdaConvention::CohenDf, LambdaConvention::ErrorDf}) {
        DesignParameters other = d;
        other.convention = c;
        all.push_back({c, APriori(other, alpha, power, f2)});
    }
    return all;
}

} // namespace quotara
