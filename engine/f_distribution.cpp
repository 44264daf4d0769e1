// Routes, by which degrees of freedom are infinite:
//   both finite      P(X <= F) = I_x(num/2, den/2), P(X > F) = I_y(den/2, num/2),
//                    x = num F / (num F + den), y = den / (num F + den) = 1 - x
//   den infinite     X = chi2(num) / num:  P(X <= F) = P(num/2, num F / 2), tails by Q
//   num infinite     X = den / chi2(den):  P(X <= F) = Q(den/2, den / (2F)), tails by P
//   both infinite    X = 1
// with I the regularised incomplete beta function (Boost ibeta, ibetac for its complement) and P
// and Q the regularised lower and upper incomplete gamma functions. x and y are both formed
// directly, and each tail takes whichever of them is below 1/2: an argument near 1 cannot hold
// the distance to 1 that a tiny tail depends on.
#include "f_distribution.h"

#include "no_throw_policy.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quotara {
namespace {

// The inversions converge in a handful of steps where they converge at all; a shorter leash than
// Boost's 200 hands the rare hard case to the direct solution sooner.
using NoThrowInverse = bp::normalise<NoThrow, bp::max_root_iterations<30>>::type;

constexpr double kInf = std::numeric_limits<double>::infinity();

double Probability(double p) {
    if (std::isnan(p)) return 0;
    return std::clamp(p, 0.0, 1.0);
}

// x and y of the incomplete beta for F > 0, finite.
struct BetaArguments {
    double x;
    double y;
};

BetaArguments ArgumentsFor(double num, double den, double F) {
    const double nF = num * F;
    if (std::isfinite(nF)) return {nF / (nF + den), den / (nF + den)};
    const double ratio = den / num; // num F overflows: y = (den/num) / (den/num + F)
    return {1, ratio / (ratio + F)};
}

// P(a, x), given x and log x; below the normal doubles, where the function would see x as 0 or
// lose its digits, by the leading term x^a / Gamma(a + 1) of its series (the next is x / (a + 1)
// smaller), from log x.
double LowerGamma(double a, double x, double logX) {
    if (x >= std::numeric_limits<double>::min()) return boost::math::gamma_p(a, x, NoThrow());
    return std::exp(a * logX - std::lgamma(a + 1));
}

// Guards a computation that Boost might still answer with an exception.
template <typename Compute> double Guarded(Compute compute, double fallback) {
    try {
        return compute();
    } catch (...) {
        return fallback;
    }
}

} // namespace

std::optional<ExactFDistribution> ExactFDistribution::Make(double num, double den,
                                                           std::string* why) {
    const auto bad = [](double df) { return std::isnan(df) || df <= 0; };
    if (bad(num) || bad(den)) {
        if (why)
            *why = std::string(bad(num) ? "the numerator's" : "the denominator's") +
                   " degrees of freedom must be above 0";
        return std::nullopt;
    }
    return ExactFDistribution(num, den);
}

double ExactFDistribution::LowerTail(double F) const {
    if (!(F > 0)) return 0;
    if (std::isinf(F)) return 1;
    const bool numInf = std::isinf(num_);
    const bool denInf = std::isinf(den_);
    return Probability(Guarded(
        [&] {
            if (numInf && denInf) return F >= 1 ? 1.0 : 0.0;
            if (denInf) return LowerGamma(num_ / 2, num_ * F / 2, std::log(num_ / 2) + std::log(F));
            if (numInf) return boost::math::gamma_q(den_ / 2, den_ / (2 * F), NoThrow());
            const BetaArguments b = ArgumentsFor(num_, den_, F);
            return b.x < 0.5 ? boost::math::ibeta(num_ / 2, den_ / 2, b.x, NoThrow())
                             : boost::math::ibetac(den_ / 2, num_ / 2, b.y, NoThrow());
        },
        0.0));
}

double ExactFDistribution::UpperTail(double F) const {
    if (!(F > 0)) return 1;
    if (std::isinf(F)) return 0;
    const bool numInf = std::isinf(num_);
    const bool denInf = std::isinf(den_);
    return Probability(Guarded(
        [&] {
            if (numInf && denInf) return F >= 1 ? 0.0 : 1.0;
            if (denInf) return boost::math::gamma_q(num_ / 2, num_ * F / 2, NoThrow());
            if (numInf)
                return LowerGamma(den_ / 2, den_ / (2 * F), std::log(den_ / 2) - std::log(F));
            const BetaArguments b = ArgumentsFor(num_, den_, F);
            return b.y < 0.5 ? boost::math::ibeta(den_ / 2, num_ / 2, b.y, NoThrow())
                             : boost::math::ibetac(num_ / 2, den_ / 2, b.x, NoThrow());
        },
        0.0));
}

std::optional<double> ExactFDistribution::Critical(double alpha, std::string* why) const {
    if (!(alpha > 0 && alpha < 1)) {
        if (why) *why = "the upper-tail probability must lie between 0 and 1, both excluded";
        return std::nullopt;
    }
    if (std::isinf(num_) && std::isinf(den_)) return 1.0;
    const double first = Guarded([&] { return FirstCritical(alpha); }, kInf);
    if (Misses(first, alpha)) return SolveCritical(alpha, first);
    return first;
}

double ExactFDistribution::FirstCritical(double alpha) const {
    if (std::isinf(den_))
        return 2 * boost::math::gamma_q_inv(num_ / 2, alpha, NoThrowInverse()) / num_;
    if (std::isinf(num_))
        return den_ / (2 * boost::math::gamma_p_inv(den_ / 2, alpha, NoThrowInverse()));
    // Solve I_y(den/2, num/2) = alpha for y; the inversion gives x = 1 - y without the
    // cancellation, and F = den x / (num y).
    double x = 0;
    const double y = boost::math::ibeta_inv(den_ / 2, num_ / 2, alpha, &x, NoThrowInverse());
    if (!(y > 0)) return kInf;
    return den_ / num_ * (x / y);
}

// The smaller tail at F, measured against its target, misses by more than the inversions promise.
bool ExactFDistribution::Misses(double F, double alpha) const {
    if (std::isnan(F) || F < 0) return true;
    if (std::isinf(F)) return !(UpperTail(std::numeric_limits<double>::max()) > alpha);
    const double tail = alpha < 0.5 ? UpperTail(F) : LowerTail(F);
    const double target = alpha < 0.5 ? alpha : 1 - alpha;
    return !(std::fabs(tail - target) <= 1e-10 * target);
}

// Where an inversion gives up (it has an iteration limit), the tail is solved for directly:
// regula falsi in the Illinois form on log F, with the logarithm of the smaller tail, which is
// smooth and monotone in log F. The bracket grows outward from the inversion's last estimate.
double ExactFDistribution::SolveCritical(double alpha, double estimate) const {
    const bool upper = alpha < 0.5;
    const double logTarget = std::log(upper ? alpha : 1 - alpha);
    // Positive below the critical value, negative above it.
    const auto g = [&](double u) {
        const double F = std::exp(u);
        const double tail = upper ? UpperTail(F) : LowerTail(F);
        const double v = std::log(tail) - logTarget;
        return upper ? v : -v;
    };
    const double smallest = std::log(std::numeric_limits<double>::min());
    const double largest = std::log(std::numeric_limits<double>::max());
    const double start = estimate > 0 && std::isfinite(estimate)
                             ? std::clamp(std::log(estimate), smallest, largest)
                             : 0.0;
    double lo = start;
    double hi = start;
    double glo = g(lo);
    double ghi = glo;
    for (double step = 0.25; !(glo > 0) && lo > smallest; step *= 2) {
        hi = lo;
        ghi = glo;
        lo = std::max(smallest, lo - step);
        glo = g(lo);
    }
    for (double step = 0.25; !(ghi < 0) && hi < largest; step *= 2) {
        if (ghi > 0) {
            lo = hi;
            glo = ghi;
        }
        hi = std::min(largest, hi + step);
        ghi = g(hi);
    }
    if (!(glo > 0)) return std::exp(lo);
    if (ghi > 0) return kInf;
    int side = 0;
    // u is log F: an absolute width of a few ulps of 1 is a relative one in F.
    const double width = 4 * std::numeric_limits<double>::epsilon();
    for (int i = 0; i < 300 && hi - lo > width * std::max(1.0, std::fabs(hi)); ++i) {
        // Where a tail underflows, g is -infinity: halve instead of interpolating.
        double u = std::isfinite(ghi) && std::isfinite(glo) ? (lo * ghi - hi * glo) / (ghi - glo)
                                                            : (lo + hi) / 2;
        if (!(u > lo && u < hi)) u = (lo + hi) / 2;
        const double gu = g(u);
        if (gu == 0) return std::exp(u);
        if (gu > 0) {
            lo = u;
            glo = gu;
            if (side == 1) ghi /= 2;
            side = 1;
        } else {
            hi = u;
            ghi = gu;
            if (side == -1) glo /= 2;
            side = -1;
        }
    }
    return std::exp((lo + hi) / 2);
}

} // namespace quotara
