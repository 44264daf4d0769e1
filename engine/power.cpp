#include "power.h"

#include "f_distribution.h"
#include "noncentral_f.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quotara {
namespace {

constexpr double kLargestN = 1e9;

double CriticalF(double df1, double df2, double alpha) {
    return ExactFDistribution::Make(df1, df2).value().Critical(alpha).value_or(
        std::numeric_limits<double>::infinity());
}

double PowerAt(double df1, double df2, double lambda, double criticalF) {
    return NoncentralFDistribution::Make(df1, df2, lambda).value().UpperTail(criticalF);
}

// What lambda is per unit of f^2 N.
double LambdaFactor(const DesignParameters& d) {
    switch (d.design) {
    case Design::Within:
    case Design::Interaction:
        return d.measurements * d.epsilon / (1 - d.rho);
    case Design::Between:
        return d.measurements / (1 + (d.measurements - 1) * d.rho);
    default:
        return 1;
    }
}

PowerResult Report(const DesignParameters& d, double n, double f2, double alpha, double criticalF) {
    PowerResult r;
    r.n = n;
    r.nMinimum = n;
    r.f2 = f2;
    r.alpha = alpha;
    r.df1 = Df1(d);
    r.df2 = Df2(d, n);
    r.lambda = Lambda(d, f2, n);
    r.criticalF = criticalF;
    r.power = PowerAt(r.df1, r.df2, r.lambda, criticalF);
    return r;
}

double PowerOfN(const DesignParameters& d, double alpha, double n, double f2) {
    return PowerAt(Df1(d), Df2(d, n), Lambda(d, f2, n), CriticalF(Df1(d), Df2(d, n), alpha));
}

} // namespace

std::optional<std::string> CheckDesign(const DesignParameters& d) {
    const bool repeated = d.design == Design::Within || d.design == Design::Between ||
                          d.design == Design::Interaction;
    switch (d.design) {
    case Design::Anova:
    case Design::Between:
    case Design::Interaction:
        if (d.groups < 2) return "--groups must be a whole number of 2 or more";
        break;
    case Design::Special:
        if (d.groups < 1)
            return "--groups (the number of cells) must be a whole number of 1 or more";
        if (!(d.numeratorDf > 0) || std::isinf(d.numeratorDf))
            return "--df1 must be a number above 0 (the effect's numerator degrees of freedom)";
        break;
    case Design::Regression:
        if (d.predictors < 1) return "--predictors must be a whole number of 1 or more";
        break;
    case Design::Increase:
        if (d.predictors < 1) return "--predictors must be a whole number of 1 or more";
        if (d.tested < 1 || d.tested > d.predictors)
            return "--tested must be a whole number from 1 to the number of predictors";
        break;
    case Design::Within:
        if (d.groups < 1) return "--groups must be a whole number of 1 or more";
        break;
    }
    if (repeated) {
        const int fewest = d.design == Design::Between ? 1 : 2;
        if (d.measurements < fewest)
            return "--measurements must be a whole number of " + std::to_string(fewest) +
                   " or more";
        if (!(d.rho > -1 && d.rho < 1)) return "--rho must lie between -1 and 1, both excluded";
        if (d.design != Design::Between &&
            !(d.epsilon >= 1.0 / (d.measurements - 1) && d.epsilon <= 1))
            return "--epsilon must lie from 1/(measurements - 1) to 1";
    }
    return std::nullopt;
}

double Df1(const DesignParameters& d) {
    switch (d.design) {
    case Design::Anova:
    case Design::Between:
        return d.groups - 1;
    case Design::Special:
        return d.numeratorDf;
    case Design::Regression:
        return d.predictors;
    case Design::Increase:
        return d.tested;
    case Design::Within:
        return (d.measurements - 1) * d.epsilon;
    case Design::Interaction:
        return (d.groups - 1) * (d.measurements - 1) * d.epsilon;
    }
    return 0;
}

double Df2(const DesignParameters& d, double n) {
    switch (d.design) {
    case Design::Anova:
    case Design::Between:
    case Design::Special:
        return n - d.groups;
    case Design::Regression:
    case Design::Increase:
        return n - d.predictors - 1;
    case Design::Within:
    case Design::Interaction:
        return (n - d.groups) * (d.measurements - 1) * d.epsilon;
    }
    return 0;
}

double SmallestN(const DesignParameters& d) {
    switch (d.design) {
    case Design::Regression:
    case Design::Increase:
        return d.predictors + 2;
    default:
        return d.groups + 1;
    }
}

double Lambda(const DesignParameters& d, double f2, double n) {
    return f2 * n * LambdaFactor(d);
}

PowerResult PostHoc(const DesignParameters& d, double alpha, double n, double f2) {
    return Report(d, n, f2, alpha, CriticalF(Df1(d), Df2(d, n), alpha));
}

std::optional<PowerResult> APriori(const DesignParameters& d, double alpha, double power,
                                   double f2) {
    // Power grows with N: double until it is reached, then halve the whole-number bracket.
    double lo = SmallestN(d);
    if (PowerOfN(d, alpha, lo, f2) >= power) {
        PowerResult r = PostHoc(d, alpha, lo, f2);
        r.nExact = lo;
        return r;
    }
    double hi = lo;
    while (PowerOfN(d, alpha, hi, f2) < power) {
        lo = hi;
        hi *= 2;
        if (hi > kLargestN) return std::nullopt;
    }
    while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        (PowerOfN(d, alpha, mid, f2) >= power ? hi : lo) = mid;
    }
    const double minimum = hi;
    // The real N between the last two whole ones where power equals the target.
    double a = lo, b = hi;
    for (int i = 0; i < 80 && b - a > 1e-12 * b; ++i) {
        const double mid = (a + b) / 2;
        (PowerOfN(d, alpha, mid, f2) >= power ? b : a) = mid;
    }
    double n = minimum;
    // G*Power reports equal groups for the one-way analysis: k times the whole group size.
    if (d.design == Design::Anova) n = d.groups * std::ceil(minimum / d.groups);
    PowerResult r = PostHoc(d, alpha, n, f2);
    r.nMinimum = minimum;
    r.nExact = (a + b) / 2;
    return r;
}

PowerResult Sensitivity(const DesignParameters& d, double alpha, double power, double n) {
    const double df1 = Df1(d);
    const double df2 = Df2(d, n);
    const double critical = CriticalF(df1, df2, alpha);
    // The lambda whose lower tail at the critical F is beta = 1 - power.
    const double lambda = NoncentralityForLowerTail(df1, df2, critical, 1 - power).value_or(0);
    const double f2 = lambda / (n * LambdaFactor(d));
    return Report(d, n, f2, alpha, critical);
}

PowerResult Criterion(const DesignParameters& d, double power, double n, double f2) {
    const double df1 = Df1(d);
    const double df2 = Df2(d, n);
    const double lambda = Lambda(d, f2, n);
    const double critical =
        NoncentralFDistribution::Make(df1, df2, lambda).value().UpperQuantile(power);
    const double alpha = ExactFDistribution::Make(df1, df2).value().UpperTail(critical);
    return Report(d, n, f2, alpha, critical);
}

PowerResult Compromise(const DesignParameters& d, double ratio, double n, double f2) {
    const double df1 = Df1(d);
    const double df2 = Df2(d, n);
    const auto central = ExactFDistribution::Make(df1, df2).value();
    const auto noncentral = NoncentralFDistribution::Make(df1, df2, Lambda(d, f2, n)).value();
    // beta(c) / alpha(c) rises with the critical F c; solve log beta - log alpha = log ratio on
    // log c by bisection.
    const auto h = [&](double u) {
        const double c = std::exp(u);
        return std::log(noncentral.LowerTail(c)) - std::log(central.UpperTail(c)) - std::log(ratio);
    };
    double lo = -1, hi = 1;
    while (h(lo) > 0 && lo > -700)
        lo *= 2;
    while (h(hi) < 0 && hi < 700)
        hi *= 2;
    for (int i = 0; i < 200 && hi - lo > 1e-15 * std::max(1.0, std::fabs(hi)); ++i) {
        const double mid = (lo + hi) / 2;
        (h(mid) < 0 ? lo : hi) = mid;
    }
    const double critical = std::exp((lo + hi) / 2);
    return Report(d, n, f2, central.UpperTail(critical), critical);
}

} // namespace quotara
