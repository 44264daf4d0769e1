// Routes, by which degrees of freedom are infinite:
//   both finite      P(X <= F) = I_x(num/2, den/2), P(X > F) = I_y(den/2, num/2),
//                    x = num F / (num F + den), y = den / (num F + den) = 1 - x
//   den infinite     X = chi2(num) / num:  P(X <= F) = P(num/2, num F / 2), tails by Q
//   num infinite     X = den / chi2(den):  P(X <= F) = Q(den/2, den / (2F)), tails by P
//   both infinite    X = 1
// with I the regularised incomplete beta function (in double where that holds its digits,
// incomplete_beta.h; else Boost's ibeta, ibetac for its complement, in long double) and P
// and Q the regularised lower and upper incomplete gamma functions. Two large degrees of freedom,
// or a large one beside an infinite one, take the uniform expansion (large_parameters.h) from
// F - 1, which near 1 is exact: x rounded has lost the digits there. x and y are both formed
// directly, and each tail takes whichever of them is below 1/2: an argument near 1 cannot hold
// the distance to 1 that a tiny tail depends on. Where x (or num F / 2) is below the normal
// doubles, the lower tail is its series' first term, from log F (tiny_argument.h), and the upper
// tail is taken from x formed in long double.
#include "f_distribution.h"

#include "critical_value.h"
#include "guards.h"
#include "incomplete_beta.h"
#include "large_parameters.h"
#include "no_throw_policy.h"
#include "tail_inversion.h"
#include "tiny_argument.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace quotara {
namespace {

// The inversions converge in a handful of steps where they converge at all; a shorter leash than
// Boost's 200 hands the rare hard case to the direct solution sooner.
using NoThrowInverse = bp::normalise<NoThrow, bp::max_root_iterations<30>>::type;

constexpr double kInf = std::numeric_limits<double>::infinity();

using detail::BetaArguments;
using detail::Guarded;
// P(a, x), given x and log x; below the normal doubles, where the function would see x as 0 or
// lose its digits, by the leading term x^a / Gamma(a + 1) of its series (the next is x / (a + 1)
// smaller), from log x.
double LowerGamma(double a, double x, double logX) {
    if (x >= std::numeric_limits<double>::min()) return boost::math::gamma_p(a, x, NoThrow());
    return std::exp(a * logX - std::lgamma(a + 1));
}

// The upper tail where its argument x = num F / (num F + den) (num F / 2 for an infinite den)
// is subnormal in double, and so has lost bits: formed in long double instead, where it is a
// normal number, and the tail taken there from it. Nothing for a normal argument.
std::optional<double> UpperTailAtTinyArgument(double num, double den, double F) {
    if (!detail::IsTinyArgument(num, den, F, 1)) return std::nullopt;
    using Long = long double;
    const Long numF = static_cast<Long>(num) * F;
    if (std::isinf(den))
        return static_cast<double>(boost::math::gamma_q(Long(num) / 2, numF / 2, NoThrow()));
    const Long x = numF / (numF + den);
    return static_cast<double>(boost::math::ibetac(Long(num) / 2, Long(den) / 2, x, NoThrow()));
}

} // namespace

Result<void> CheckDegreesOfFreedom(double num, double den) {
    for (const auto& [df, input] : {std::pair{num, Input::Numerator}, {den, Input::Denominator}})
        if (!IsDegreesOfFreedom(df))
            return Refuse(
                {.input = input, .rule = Rule::AtLeast, .low = kSmallestDegreesOfFreedom});
    return {};
}

Result<ExactFDistribution> ExactFDistribution::Make(double num, double den) {
    return CheckDegreesOfFreedom(num, den).map([&] { return ExactFDistribution(num, den); });
}

double ExactFDistribution::LowerTail(double F) const {
    if (!(F > 0)) return 0;
    if (std::isinf(F)) return 1;
    const bool numInf = std::isinf(num_);
    const bool denInf = std::isinf(den_);
    return detail::ClampProbability(Guarded(
        [&] {
            if (numInf && denInf) return F >= 1 ? 1.0 : 0.0;
            if (const auto logLower = detail::LogLowerTailAtTinyArgument(num_, den_, F, 1))
                return std::exp(*logLower);
            if (const auto tails = detail::CentralTailsInDouble(num_, den_, F)) return tails->lower;
            if (numInf) return boost::math::gamma_q(den_ / 2, den_ / (2 * F), NoThrow());
            if (denInf) return boost::math::gamma_p(num_ / 2, num_ * F / 2, NoThrow());
            const BetaArguments b = detail::BetaArgumentsFor(num_, den_, F);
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
    return detail::ClampProbability(Guarded(
        [&] {
            if (numInf && denInf) return F >= 1 ? 0.0 : 1.0;
            if (const auto upper = UpperTailAtTinyArgument(num_, den_, F)) return *upper;
            if (const auto logUpper = detail::LogUpperTailAtTinyArgument(num_, den_, F))
                return std::exp(*logUpper);
            if (const auto tails = detail::CentralTailsInDouble(num_, den_, F)) return tails->upper;
            if (numInf)
                return LowerGamma(den_ / 2, den_ / (2 * F), std::log(den_ / 2) - std::log(F));
            if (denInf) return boost::math::gamma_q(num_ / 2, num_ * F / 2, NoThrow());
            const BetaArguments b = detail::BetaArgumentsFor(num_, den_, F);
            return b.y < 0.5 ? boost::math::ibeta(den_ / 2, num_ / 2, b.y, NoThrow())
                             : boost::math::ibetac(num_ / 2, den_ / 2, b.x, NoThrow());
        },
        0.0));
}

Result<double> ExactFDistribution::Critical(double alpha) const {
    if (!(alpha > 0 && alpha < 1))
        return Refuse({.input = Input::Probability, .rule = Rule::Between, .low = 0, .high = 1});
    if (std::isinf(num_) && std::isinf(den_)) return 1.0;
    if (alpha < std::numeric_limits<double>::min())
        return Guarded([&] { return detail::CriticalForSubnormalAlpha(num_, den_, alpha); }, kInf);
    if (const auto F = detail::CriticalByHalley(num_, den_, alpha)) return *F;
    const Tails tails{[this](double F) { return LowerTail(F); },
                      [this](double F) { return UpperTail(F); }};
    // The library's inversion steps through its incomplete beta, which beside two large
    // parameters takes sqrt(a) terms and the digits x lost: the bracketing solver on the tails.
    if (std::min(num_, den_) >= 2 * detail::kLargeParameter)
        return InvertUpperTail(tails, alpha, 1);
    const double first = Guarded([&] { return FirstCritical(alpha); }, kInf);
    if (MissesUpperTail(tails, first, alpha)) return InvertUpperTail(tails, alpha, first);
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

} // namespace quotara
