#include "power.h"

#include "effect_from.h"
#include "f_distribution.h"
#include "no_throw_policy.h"
#include "noncentral_f.h"

#include <boost/math/special_functions/erf.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>

namespace quotara {
namespace {

// Roots to a few ulps of what the tails themselves carry; a cap that the solver never meets on a
// monotone function, and that ends it should a tail misbehave.
constexpr int kRootBits = 50;
constexpr std::uintmax_t kRootSteps = 200;

bool IsWhole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

Result<void> Whole(Input input, double v, double low, double high, Input other = Input::Numerator) {
    if (!(IsWhole(v) && v >= low && v <= high))
        return Refuse({input, Rule::Whole, low, high, other});
    return {};
}

Result<void> StrictlyBetween(Input input, double v, double low, double high) {
    if (!(v > low && v < high)) return Refuse({input, Rule::Between, low, high});
    return {};
}

Result<void> PositiveFinite(Input input, double v) {
    if (std::isinf(v) && v > 0) return Refuse({input, Rule::TooLarge});
    if (!(v > 0)) return Refuse({input, Rule::Above, 0});
    return {};
}

// A tested effect's numerator degrees of freedom: its levels - 1, or their product, so a whole
// number, up to the largest count.
Result<void> NumeratorDf(double v) {
    if (!(v >= 1 && v <= kLargestCount && v == std::floor(v)))
        return Refuse({Input::EffectDf, Rule::Whole, 1, kLargestCount});
    return {};
}

Result<void> Probability(Input input, double v) {
    return StrictlyBetween(input, v, 0, 1);
}

Result<void> PowerAboveAlpha(double power, double alpha) {
    return Probability(Input::Power, power).and_then([&]() -> Result<void> {
        if (!(power > alpha))
            return Refuse({Input::Power, Rule::AboveInput, alpha, 1, Input::Alpha});
        return {};
    });
}

tl::unexpected<Refusal> NoncentralityBeyondLimit() {
    return Refuse({Input::Noncentrality, Rule::BeyondLimit, 0, kLargestPowerNoncentrality});
}

Result<void> WithinNoncentralityLimit(double lambda) {
    if (!(lambda <= kLargestPowerNoncentrality)) return NoncentralityBeyondLimit();
    return {};
}

bool HasTwoHalves(Design design) {
    return design == Design::HotellingTwo || design == Design::Variances;
}

Result<void> CheckTotalN(const DesignParameters& d, double n) {
    return Whole(Input::TotalN, n, SmallestN(d), kLargestTotalN).and_then([&]() -> Result<void> {
        if (HasTwoHalves(d.design) && std::fmod(n, 2) != 0)
            return Refuse({Input::TotalN, Rule::Multiple, 2});
        return {};
    });
}

// The groups (means) or cells (cells) the allocation shares N among.
double CountOfGroups(const DesignParameters& d) {
    if (d.design == Design::Cells) {
        const auto cells = CellCount(d.levels);
        return cells ? *cells : 0;
    }
    // The means count the groups; a sensitivity, which has none, counts the sizes.
    if (d.design == Design::Means)
        return static_cast<double>(d.means.empty() ? d.allocation.size() : d.means.size());
    return d.groups;
}

bool EqualAllocation(const DesignParameters& d) {
    return d.allocation.size() <= (d.design == Design::Cells ? 1u : 0u);
}

// The allocation as the smallest whole numbers in its proportions (1.5, 1 -> 3, 2), found by
// the smallest multiplier of the ratios to the least one that makes every one whole; nothing
// where none up to 10^6 does (ratios typed with more than six decimals).
std::optional<std::vector<double>> WholeAllocation(const std::vector<double>& allocation) {
    const double least = *std::min_element(allocation.begin(), allocation.end());
    for (double multiplier = 1; multiplier <= 1e6; ++multiplier) {
        std::vector<double> whole;
        for (const double r : allocation) {
            const double v = r / least * multiplier;
            // Far above the rounding of the division, far below what a ratio short of whole misses.
            if (std::fabs(v - std::round(v)) > 1e-13 * v) break;
            whole.push_back(std::round(v));
        }
        if (whole.size() == allocation.size()) return whole;
    }
    return std::nullopt;
}

Result<void> CheckAllocation(const DesignParameters& d, double count) {
    if (EqualAllocation(d)) {
        if (d.allocation.size() == 1 && !(d.allocation[0] > 0 && std::isfinite(d.allocation[0])))
            return Refuse({Input::Allocation, Rule::Above, 0});
        return {};
    }
    if (static_cast<double>(d.allocation.size()) != count)
        return Refuse({Input::Allocation, Rule::Count, count, count});
    for (const double w : d.allocation) {
        if (std::isinf(w)) return Refuse({Input::Allocation, Rule::TooLarge});
        if (!(w > 0)) return Refuse({Input::Allocation, Rule::Above, 0});
    }
    if (!WholeAllocation(d.allocation)) return Refuse({Input::Allocation, Rule::Malformed});
    return {};
}

Result<void> CheckMeansDesign(const DesignParameters& d) {
    const double k = CountOfGroups(d);
    if (k < 2) return Refuse({Input::Means, Rule::Count, 2, kLargestCount});
    if (k > kLargestCount) return Refuse({Input::Means, Rule::Count, 2, kLargestCount});
    return CheckAllocation(d, k);
}

Result<void> CheckCellsDesign(const DesignParameters& d) {
    return EffectHypothesis(d.levels, d.effect, d.contrast).and_then([&](const Hypothesis& h) {
        const auto cells = static_cast<double>(h.cells);
        if (!d.means.empty() && d.means.size() != h.cells)
            return Result<void>(Refuse({Input::Means, Rule::Count, cells, cells}));
        return CheckAllocation(d, cells);
    });
}

// Subjects' share of df2: df2 grows by this much for each subject more.
double DfSlope(const DesignParameters& d) {
    switch (d.design) {
    case Design::Within:
    case Design::Interaction:
        return (d.measurements - 1) * d.epsilon;
    case Design::Variances:
        return 0.5;
    default:
        return 1;
    }
}

// The central F's upper alpha point; refused where it lies beyond the doubles.
Result<double> CriticalF(double df1, double df2, double alpha) {
    const auto critical = ExactFDistribution::Make(df1, df2).and_then(
        [&](const ExactFDistribution& central) { return central.Critical(alpha); });
    if (!critical || !std::isfinite(*critical))
        return Refuse({Input::Alpha, Rule::CriticalBeyondDoubles, 0, 1});
    return *critical;
}

double PowerAt(double df1, double df2, double lambda, double criticalF) {
    const auto noncentral = NoncentralFDistribution::Make(df1, df2, lambda);
    return noncentral ? noncentral->UpperTail(criticalF) : 0;
}

PowerResult Report(const DesignParameters& d, double n, double f2, double alpha, double criticalF) {
    PowerResult r;
    r.n = n;
    r.nMinimum = n;
    r.nExact = n;
    r.f2 = f2;
    r.alpha = alpha;
    r.df1 = Df1(d);
    r.df2 = Df2(d, n);
    r.lambda = Lambda(d, f2, n);
    r.criticalF = criticalF;
    r.power = PowerAt(r.df1, r.df2, r.lambda, criticalF);
    return r;
}

// A root of a rising f from a first guess, as a bracket whose midpoint is the answer.
template <typename F> double RisingRoot(F f, double guess) {
    std::uintmax_t steps = kRootSteps;
    const auto [low, high] = boost::math::tools::bracket_and_solve_root(
        f, guess, 2.0, true, boost::math::tools::eps_tolerance<double>(kRootBits), steps,
        NoThrow());
    return low + (high - low) / 2;
}

// The noncentrality at which the noncentral chi-square (df2 without end) reaches the power:
// Wilson and Hilferty's critical value c, and the normal approximation with mean df1 + lambda and
// variance 2 (df1 + 2 lambda). A first guess: the solve needs no more.
double LambdaEstimate(double df1, double alpha, double power) {
    const double zAlpha = std::numbers::sqrt2 * boost::math::erfc_inv(2 * alpha, NoThrow());
    const double zPower = -std::numbers::sqrt2 * boost::math::erfc_inv(2 * power, NoThrow());
    const double spread = std::sqrt(2 / (9 * df1));
    const double c = df1 * std::pow(std::max(0.0, 1 - spread * spread + zAlpha * spread), 3);
    // t = df1 + lambda - c solves t = zPower sqrt(4 t + 4 c - 2 df1).
    const double root = std::sqrt(std::max(0.0, 4 * zPower * zPower + 4 * c - 2 * df1));
    return c - df1 + 2 * zPower * zPower + zPower * root;
}

// How far power at a real N lies above the target (below it: negative), and its probit, each
// from the tail that holds their digits.
struct Reach {
    double excess;
    double probit;
};

// The real N at which a rising power meets the target. Power is close to Phi(sqrt(lambda) - c),
// so its probit is nearly a straight line in sqrt(lambda): secant steps there from the estimate
// above settle in a few evaluations, kept inside the bracket they build; Boost's TOMS 748 on the
// excess itself then narrows that bracket to kRootBits. Power is 0 at lo, and hi is the highest
// N allowed: nothing where the power there falls short.
template <typename ReachAt>
std::optional<double> RealNForPower(ReachAt reachAt, double target, double lo, double hi,
                                    double lambdaAtZero, double lambdaSlope, double guess) {
    const double zTarget = -std::numbers::sqrt2 * boost::math::erfc_inv(2 * target, NoThrow());
    const auto rootOf = [&](double u) { return (u * u - lambdaAtZero) / lambdaSlope; };
    const auto sqrtLambda = [&](double n) {
        return std::sqrt(std::max(0.0, lambdaAtZero + lambdaSlope * n));
    };
    const double highest = hi;
    double fLo = -target;
    std::optional<double> fHi;
    const auto record = [&](double x, double f) {
        if (f < 0) {
            lo = x;
            fLo = f;
        } else {
            hi = x;
            fHi = f;
        }
    };
    double n = std::clamp(guess, lo, hi);
    double uPrev = 0, zPrev = 0;
    bool havePrev = false;
    for (int i = 0; i < 40; ++i) {
        const Reach reach = reachAt(n);
        record(n, reach.excess);
        if (!fHi && n >= highest) return std::nullopt;
        const double u = sqrtLambda(n);
        const double z = reach.probit - zTarget;
        double next = std::numeric_limits<double>::quiet_NaN();
        if (std::isfinite(z)) {
            // The first step takes the slope of the normal limit, 1.
            const double slope = havePrev ? (z - zPrev) / (u - uPrev) : 1.0;
            next = rootOf(u - z / slope);
            uPrev = u;
            zPrev = z;
            havePrev = true;
        }
        const double step = std::fabs(next - n);
        if (fHi && (step <= 1e-7 * n || hi - lo <= 1e-7 * hi)) {
            // Settled: close a bracket about the estimate, unless one is closer already.
            const double width = std::max(4 * step, 1e-12 * n);
            for (const double side : {next - width, next + width})
                if (side > lo && side < hi) record(side, reachAt(side).excess);
            break;
        }
        if (!(next > lo && next < hi)) {
            next = fHi ? lo + (hi - lo) / 2 : std::min(2 * n, highest);
            havePrev = false;
        }
        n = next;
    }
    if (!fHi) return std::nullopt;
    if (*fHi == 0) return hi;
    std::uintmax_t steps = kRootSteps;
    const auto [low, high] = boost::math::tools::toms748_solve(
        [&](double x) { return reachAt(x).excess; }, lo, hi, fLo, *fHi,
        boost::math::tools::eps_tolerance<double>(kRootBits), steps, NoThrow());
    return low + (high - low) / 2;
}

} // namespace

Result<void> CheckDesign(const DesignParameters& d) {
    const auto groups = [&](double fewest) {
        return Whole(Input::Groups, d.groups, fewest, kLargestCount);
    };
    const auto measurements = [&](double fewest) {
        return Whole(Input::Measurements, d.measurements, fewest, kLargestCount);
    };
    // Epsilon's floor 1/(m - 1) is the sphericity bound of m measurements.
    const auto epsilon = [&]() -> Result<void> {
        const double floor = 1 / (d.measurements - 1);
        if (!(d.epsilon >= floor && d.epsilon <= 1))
            return Refuse({Input::Epsilon, Rule::Range, floor, 1});
        return {};
    };
    switch (d.design) {
    case Design::Anova:
        return groups(2);
    case Design::Special:
        return groups(1).and_then([&] { return NumeratorDf(d.numeratorDf); });
    case Design::Regression:
        return Whole(Input::Predictors, d.predictors, 1, kLargestCount);
    case Design::Increase:
        return Whole(Input::Predictors, d.predictors, 1, kLargestCount).and_then([&] {
            return Whole(Input::Tested, d.tested, 1, d.predictors, Input::Predictors);
        });
    case Design::Within:
        return groups(1)
            .and_then([&] { return measurements(2); })
            .and_then([&] { return StrictlyBetween(Input::Rho, d.rho, -1, 1); })
            .and_then(epsilon);
    case Design::Between:
        // 1 + (m - 1) rho, the variance of a subject's mean in units of one measurement's, must
        // stay above 0: rho above -1/(m - 1).
        return groups(2).and_then([&] { return measurements(1); }).and_then([&] {
            const double floor =
                d.measurements > 1 ? std::max(-1.0, -1 / (d.measurements - 1)) : -1.0;
            return StrictlyBetween(Input::Rho, d.rho, floor, 1);
        });
    case Design::Interaction:
        return groups(2)
            .and_then([&] { return measurements(2); })
            .and_then([&] { return StrictlyBetween(Input::Rho, d.rho, -1, 1); })
            .and_then(epsilon);
    case Design::Means:
        return CheckMeansDesign(d);
    case Design::Cells:
        return CheckCellsDesign(d);
    case Design::Ancova:
        return groups(1).and_then([&] { return NumeratorDf(d.numeratorDf); }).and_then([&] {
            return Whole(Input::Covariates, d.covariates, 0, kLargestCount);
        });
    case Design::HotellingOne:
    case Design::HotellingTwo:
        return Whole(Input::Variables, d.variables, 1, kLargestCount);
    case Design::Variances:
        // Its power is the central F's alone: variance_power.h answers it.
        break;
    }
    return Refuse({Input::Design, Rule::Malformed});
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
    case Design::Means:
        return CountOfGroups(d) - 1;
    case Design::Cells: {
        const auto h = EffectHypothesis(d.levels, d.effect, d.contrast);
        return h ? static_cast<double>(h->rows) : 0;
    }
    case Design::Ancova:
        return d.numeratorDf;
    case Design::HotellingOne:
    case Design::HotellingTwo:
        return d.variables;
    case Design::Variances:
        return Df2(d, 0);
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
    case Design::Means:
    case Design::Cells:
        return n - CountOfGroups(d);
    case Design::Ancova:
        return n - d.groups - d.covariates;
    case Design::HotellingOne:
        return n - d.variables;
    case Design::HotellingTwo:
        return n - d.variables - 1;
    case Design::Variances:
        return n / 2 - 1;
    }
    return 0;
}

double SmallestN(const DesignParameters& d) {
    switch (d.design) {
    case Design::Regression:
    case Design::Increase:
        return d.predictors + 2;
    case Design::Means:
    case Design::Cells:
        return CountOfGroups(d) + 1;
    case Design::Ancova:
        return d.groups + d.covariates + 1;
    case Design::HotellingOne:
        return d.variables + 1;
    case Design::HotellingTwo:
        // Even, with df2 = N - p - 1 at least 1.
        return 2 * std::ceil((d.variables + 2) / 2);
    case Design::Variances:
        return 4;
    default:
        return d.groups + 1;
    }
}

double LambdaFactor(const DesignParameters& d) {
    // The other conventions' lambda / (f^2 N) changes with N; this bounds it from above for every
    // N the design allows (df2 <= slope N, and N >= the smallest N), so that a cap on N taken
    // from it keeps lambda within its limit.
    if (d.convention == LambdaConvention::ErrorDf) return DfSlope(d);
    if (d.convention == LambdaConvention::CohenDf) return DfSlope(d) + (Df1(d) + 1) / SmallestN(d);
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

double Lambda(const DesignParameters& d, double f2, double n) {
    switch (d.convention) {
    case LambdaConvention::CohenDf:
        return f2 * (Df1(d) + Df2(d, n) + 1);
    case LambdaConvention::ErrorDf:
        return f2 * Df2(d, n);
    case LambdaConvention::TotalN:
        break;
    }
    return f2 * n * LambdaFactor(d);
}

bool UsesMeans(Design design) {
    return design == Design::Means || design == Design::Cells;
}

Result<double> MeansF2(const DesignParameters& d) {
    const auto f2 = CheckDesign(d).and_then([&]() -> Result<double> {
        if (d.means.empty()) return Refuse({Input::Means, Rule::Missing});
        if (d.design == Design::Means)
            return CohensFFromMeans(d.means, d.sd, d.allocation).and_then([](double f) {
                if (!(f > 0)) return Result<double>(Refuse({Input::Means, Rule::NoEffect}));
                return Result<double>(f * f);
            });
        return EffectHypothesis(d.levels, d.effect, d.contrast).and_then([&](const Hypothesis& h) {
            return HypothesisF2(h, d.means, d.sd, d.allocation);
        });
    });
    // Means far apart over a tiny SD: f^2 beyond the doubles is the means' fault, not f^2's.
    if (f2 && !std::isfinite(*f2)) return Refuse({Input::Means, Rule::TooLarge});
    return f2;
}

double WholeGroupsN(const DesignParameters& d, double n) {
    switch (d.design) {
    case Design::Anova:
        return d.groups * std::ceil(n / d.groups);
    case Design::Means:
    case Design::Cells: {
        const double k = CountOfGroups(d);
        if (EqualAllocation(d)) return k * std::ceil(n / k);
        const auto whole = WholeAllocation(d.allocation);
        if (!whole) return n;
        const double unit = std::accumulate(whole->begin(), whole->end(), 0.0);
        return unit * std::ceil(n / unit);
    }
    case Design::HotellingTwo:
    case Design::Variances:
        return 2 * std::ceil(n / 2);
    default:
        return n;
    }
}

double TotalOfSizes(DesignParameters& d) {
    if (d.allocation.empty()) return 0;
    if (d.allocation.size() > 1)
        return std::accumulate(d.allocation.begin(), d.allocation.end(), 0.0);
    const auto cells = CellCount(d.levels);
    const double count = d.design == Design::Cells
                             ? (cells ? *cells : 1)
                             : static_cast<double>(std::max<std::size_t>(d.means.size(), 1));
    if (d.design == Design::Means)
        d.allocation.assign(static_cast<std::size_t>(count), d.allocation[0]);
    return d.allocation[0] * count;
}

std::vector<double> GroupSizes(const DesignParameters& d, double n) {
    switch (d.design) {
    case Design::Anova:
        return std::vector<double>(static_cast<std::size_t>(d.groups), n / d.groups);
    case Design::Means:
    case Design::Cells: {
        const double k = CountOfGroups(d);
        if (EqualAllocation(d)) return std::vector<double>(static_cast<std::size_t>(k), n / k);
        const auto whole = WholeAllocation(d.allocation);
        const std::vector<double>& parts = whole ? *whole : d.allocation;
        const double unit = std::accumulate(parts.begin(), parts.end(), 0.0);
        std::vector<double> sizes;
        for (const double part : parts)
            sizes.push_back(n / unit * part);
        return sizes;
    }
    case Design::HotellingTwo:
    case Design::Variances:
        return {n / 2, n / 2};
    default:
        return {};
    }
}

Result<PowerResult> PostHoc(const DesignParameters& d, double alpha, double n, double f2) {
    return CheckDesign(d)
        .and_then([&] { return Probability(Input::Alpha, alpha); })
        .and_then([&] { return CheckTotalN(d, n); })
        .and_then([&] { return PositiveFinite(Input::EffectF2, f2); })
        .and_then([&] { return WithinNoncentralityLimit(Lambda(d, f2, n)); })
        .and_then([&] { return CriticalF(Df1(d), Df2(d, n), alpha); })
        .map([&](double critical) { return Report(d, n, f2, alpha, critical); });
}

Result<PowerResult> APriori(const DesignParameters& d, double alpha, double power, double f2) {
    const auto checked = CheckDesign(d)
                             .and_then([&] { return Probability(Input::Alpha, alpha); })
                             .and_then([&] { return PowerAboveAlpha(power, alpha); })
                             .and_then([&] { return PositiveFinite(Input::EffectF2, f2); });
    if (!checked) return tl::make_unexpected(checked.error());
    const double smallest = SmallestN(d);
    const double noDf2 = smallest - 1; // the N at which df2 is 0
    const double highest =
        std::min(kLargestTotalN, std::floor(kLargestPowerNoncentrality / (f2 * LambdaFactor(d))));
    if (highest < smallest) return NoncentralityBeyondLimit();
    const double df1 = Df1(d);
    // Power's reach at a real N, held at the highest N allowed; power is 0 where df2 is not above
    // 0 or alpha's critical F lies beyond the doubles, as it tends to 0 there. Above one half it
    // is 1 - beta with beta the noncentral lower tail, whose digits a target near 1 needs: the
    // upper tail near 1 carries an absolute error, which there would move N.
    constexpr double kNoProbit = -std::numeric_limits<double>::infinity();
    const auto reachAt = [&](double n) -> Reach {
        n = std::min(n, highest);
        const double df2 = Df2(d, n);
        if (!(n > noDf2 && df2 > 0)) return {-power, kNoProbit};
        const auto critical = CriticalF(df1, df2, alpha);
        const auto noncentral = NoncentralFDistribution::Make(df1, df2, Lambda(d, f2, n));
        if (!critical || !noncentral) return {-power, kNoProbit};
        if (power > 0.5) {
            const double beta = noncentral->LowerTail(*critical);
            return {(1 - power) - beta,
                    std::numbers::sqrt2 * boost::math::erfc_inv(2 * beta, NoThrow())};
        }
        const double p = noncentral->UpperTail(*critical);
        return {p - power, -std::numbers::sqrt2 * boost::math::erfc_inv(2 * p, NoThrow())};
    };
    // The whole N's checked below: each one's reach once.
    std::vector<std::pair<double, bool>> wholeReached;
    const auto reaches = [&](double n) {
        for (const auto& [known, reached] : wholeReached)
            if (known == n) return reached;
        wholeReached.emplace_back(n, reachAt(n).excess >= 0);
        return wholeReached.back().second;
    };
    // Power rises with N, through df2 and lambda alike: the real N where it meets the target,
    // then the whole N beside it checked one by one, so that the smallest whole N is exact
    // whatever the root's last digits.
    const double lambdaAtZero = Lambda(d, f2, 0);
    const double lambdaSlope = Lambda(d, f2, 1) - lambdaAtZero;
    const double guess = (LambdaEstimate(df1, alpha, power) - lambdaAtZero) / lambdaSlope;
    const auto root = RealNForPower(reachAt, power, noDf2, highest, lambdaAtZero, lambdaSlope,
                                    std::isfinite(guess) ? std::max(guess, smallest) : smallest);
    if (!root) {
        if (highest == kLargestTotalN)
            return Refuse({Input::TotalN, Rule::Unreachable, smallest, kLargestTotalN});
        return NoncentralityBeyondLimit();
    }
    const double nExact = *root;
    double minimum = std::clamp(std::ceil(nExact), smallest, highest);
    while (minimum < highest && !reaches(minimum))
        ++minimum;
    while (minimum > smallest && reaches(minimum - 1))
        --minimum;
    double n = minimum;
    // Whole groups: G*Power reports k times the smallest whole group size for the one-way
    // analysis (N > k makes that size at least 2), and the allocation's proportions are kept.
    n = WholeGroupsN(d, minimum);
    if (n > highest) {
        if (n > kLargestTotalN)
            return Refuse({Input::TotalN, Rule::Unreachable, smallest, kLargestTotalN});
        return NoncentralityBeyondLimit();
    }
    return CriticalF(df1, Df2(d, n), alpha).map([&](double critical) {
        PowerResult r = Report(d, n, f2, alpha, critical);
        r.nMinimum = minimum;
        r.nExact = nExact;
        return r;
    });
}

Result<PowerResult> Sensitivity(const DesignParameters& d, double alpha, double power, double n) {
    return CheckDesign(d)
        .and_then([&] { return Probability(Input::Alpha, alpha); })
        .and_then([&] { return PowerAboveAlpha(power, alpha); })
        .and_then([&] { return CheckTotalN(d, n); })
        .and_then([&] { return CriticalF(Df1(d), Df2(d, n), alpha); })
        .and_then([&](double critical) -> Result<PowerResult> {
            const double df1 = Df1(d);
            const double df2 = Df2(d, n);
            // Power rises with lambda from alpha at 0; held at the limit beyond it.
            const auto shortfall = [&](double lambda) {
                return PowerAt(df1, df2, std::min(lambda, kLargestPowerNoncentrality), critical) -
                       power;
            };
            if (shortfall(kLargestPowerNoncentrality) < 0) return NoncentralityBeyondLimit();
            const double lambda = RisingRoot(shortfall, std::max(1.0, df1));
            return Report(d, n, lambda / Lambda(d, 1, n), alpha, critical);
        });
}

namespace {

// An analysis for a given N and f^2: the design, the analysis's own input, N, f^2 and lambda
// checked in that order, then the answer from the central and the noncentral distribution.
template <typename Answer>
Result<PowerResult> ForGivenNAndEffect(const DesignParameters& d, const Result<void>& own, double n,
                                       double f2, Answer answer) {
    return CheckDesign(d)
        .and_then([&] { return own; })
        .and_then([&] { return CheckTotalN(d, n); })
        .and_then([&] { return PositiveFinite(Input::EffectF2, f2); })
        .and_then([&] { return WithinNoncentralityLimit(Lambda(d, f2, n)); })
        .and_then([&]() -> Result<PowerResult> {
            const double df1 = Df1(d);
            const double df2 = Df2(d, n);
            const auto noncentral = NoncentralFDistribution::Make(df1, df2, Lambda(d, f2, n));
            const auto central = ExactFDistribution::Make(df1, df2);
            if (!noncentral || !central) return Refuse({Input::Design, Rule::Malformed});
            return answer(*central, *noncentral);
        });
}

} // namespace

Result<PowerResult> Criterion(const DesignParameters& d, double power, double n, double f2) {
    return ForGivenNAndEffect(
        d, Probability(Input::Power, power), n, f2,
        [&](const ExactFDistribution& central,
            const NoncentralFDistribution& noncentral) -> Result<PowerResult> {
            // The critical F at which the noncentral upper tail is the power; alpha is the
            // central upper tail there. An alpha below the doubles has no use.
            const double critical = noncentral.UpperQuantile(power);
            const double alpha = central.UpperTail(critical);
            if (!(std::isfinite(critical) && alpha > 0 && alpha < 1))
                return Refuse({Input::Alpha, Rule::Unreachable, 0, 1});
            return Report(d, n, f2, alpha, critical);
        });
}

Result<PowerResult> Compromise(const DesignParameters& d, double ratio, double n, double f2) {
    return ForGivenNAndEffect(
        d, PositiveFinite(Input::Ratio, ratio), n, f2,
        [&](const ExactFDistribution& central,
            const NoncentralFDistribution& noncentral) -> Result<PowerResult> {
            // beta(c) / alpha(c) rises with the critical F c from 0 to infinity; on logarithms,
            // with tails held above the smallest double, it is finite everywhere.
            constexpr double kTiny = std::numeric_limits<double>::denorm_min();
            const double logRatio = std::log(ratio);
            const auto excess = [&](double c) {
                return std::log(std::max(noncentral.LowerTail(c), kTiny)) -
                       std::log(std::max(central.UpperTail(c), kTiny)) - logRatio;
            };
            const double critical = RisingRoot(excess, 1.0);
            const double alpha = central.UpperTail(critical);
            const double beta = noncentral.LowerTail(critical);
            // Where a tail leaves the doubles the ratio cannot be met; nor where alpha rounds to
            // 1, a test that always rejects, with a power that cannot lie above it.
            if (!(alpha > 0 && alpha < 1 && beta > 0 &&
                  std::fabs(std::log(beta / alpha) - logRatio) < 1e-6))
                return Refuse({Input::Ratio, Rule::Unreachable, 0, 0});
            const PowerResult r = Report(d, n, f2, alpha, critical);
            if (!(r.power > r.alpha)) return Refuse({Input::Ratio, Rule::Unreachable, 0, 0});
            return r;
        });
}

} // namespace quotara
