#include "critical_value.h"

#include "guards.h"
#include "incomplete_beta.h"
#include "no_throw_policy.h"
#include "saddle_point.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace quotara::detail {
namespace {

// Paulson's normal approximation, with w = F^(1/3), A = 2 / (9 num) and B = 2 / (9 den):
//   ((1 - B) w - (1 - A)) / sqrt(B w^2 + A) = z,   z the normal upper alpha point;
// squared, a quadratic in w, of whose roots the one on z's side of the median counts. Where
// none is (tiny den and a large z), log F = 0, from which the steps go their longer way.
double PaulsonLogEstimate(double num, double den, double alpha) {
    const double z = std::numbers::sqrt2 * boost::math::erfc_inv(2 * alpha, NoThrow());
    const double A = 2 / (9 * num);
    const double B = 2 / (9 * den);
    const double p = (1 - B) * (1 - B) - z * z * B;
    const double q = (1 - A) * (1 - B);
    const double r = (1 - A) * (1 - A) - z * z * A;
    const double discriminant = q * q - p * r;
    if (!(p > 0 && discriminant >= 0 && std::isfinite(z))) return 0;
    const double root = std::sqrt(discriminant);
    const double w = z >= 0 ? (q + root) / p : (q - root) / p;
    return w > 0 ? 3 * std::log(w) : 0;
}

// Far in a tail the tail is its first term: P(X > F) ~ (den / (num F))^b / (b B(a, b)) for a
// large F, P(X <= F) ~ (num F / den)^a / (a B(a, b)) for a small one. Beyond 1e-3 of the
// estimates the one further out counts: Paulson's falls short in far tails of small degrees of
// freedom. Beside two parameters of 10^8 and more, where Paulson's cube root lies within 10^-4 of
// 1 and the rounding of 1 takes its digits, the normal limit of log F: mean
// psi(a) - psi(b) + log(b / a) ~ 1 / (2 b) - 1 / (2 a), variance ~ 1 / a + 1 / b.
double LogEstimate(double num, double den, double alpha) {
    const double a = num / 2;
    const double b = den / 2;
    if (std::min(a, b) >= 1e8) {
        const double z = std::numbers::sqrt2 * boost::math::erfc_inv(2 * alpha, NoThrow());
        return 0.5 / b - 0.5 / a + z * std::sqrt(1 / a + 1 / b);
    }
    const double paulson = PaulsonLogEstimate(num, den, alpha);
    if (alpha > 1e-3 && alpha < 1 - 1e-3) return paulson;
    const double logBeta = LogBeta(a, b);
    const double logRatio = std::log(den / num);
    // The first term leads only where its parameter is small: with a large one the tail is
    // nearly a gamma's, which Paulson's form follows.
    if (alpha < 0.5)
        return b > 10 ? paulson
                      : std::max(paulson, logRatio - (std::log(alpha) + std::log(b) + logBeta) / b);
    return a > 10 ? paulson
                  : std::min(paulson, logRatio + (std::log1p(-alpha) + std::log(a) + logBeta) / a);
}

} // namespace

std::optional<double> CriticalByHalley(double num, double den, double alpha) {
    if (!(alpha > 0 && alpha < 1) || (std::isinf(num) && std::isinf(den))) return {};
    const bool upper = alpha < 0.5;
    const double logTarget = std::log(upper ? alpha : 1 - alpha);
    double u = LogEstimate(num, den, alpha);
    // g(u) = log T(e^u) - log target for the smaller tail T, with T' = -/+ D (D = x^a y^b / B,
    // which is F times the density) and D' = D (a y - b x): g' = -/+ D / T and
    // g'' = -/+ D (a y - b x) / T - (D / T)^2.
    for (int i = 0; i < 24; ++i) {
        const double F = std::exp(u);
        const auto tails = CentralTailsInDouble(num, den, F);
        if (!tails) return {};
        const double T = upper ? tails->upper : tails->lower;
        const double sign = upper ? -1 : 1;
        const double ratio = tails->powerTerms / T;
        const double g = std::log(T) - logTarget;
        const double g1 = sign * ratio;
        const double g2 = sign * ratio * BetaDeviationFor(num, den, F) - ratio * ratio;
        const double halley = 2 * g1 * g1 - g * g2;
        double step = halley > 0 ? -2 * g * g1 / halley : -g / g1;
        if (!std::isfinite(step)) return {};
        // Far from the answer a step in log F is kept to a factor of e^3.
        step = std::clamp(step, -3.0, 3.0);
        u += step;
        // Halley's steps shrink as their cubes: one of 1e-9, or of 1e-9 of the scale 1 / g' on
        // which log T moves (narrow beside large parameters), leaves the next below a rounding.
        if (std::fabs(step) <= 1e-9 * std::min(1.0, 1 / std::fabs(g1))) return std::exp(u);
    }
    return {};
}

double CriticalForSubnormalAlpha(double num, double den, double alpha) {
    using Long = long double;
    const Long logTarget = std::log(static_cast<Long>(alpha));
    // log P(X > e^u) - log alpha, falling in u; a tail that underflows even in long double lies
    // below every target.
    const auto g = [&](double u) -> Long {
        const Long F = std::exp(static_cast<Long>(u));
        Long tail = 0;
        if (std::isinf(den))
            tail = boost::math::gamma_q(static_cast<Long>(num) / 2, num * F / 2, NoThrow());
        else if (std::isinf(num))
            tail = boost::math::gamma_p(static_cast<Long>(den) / 2, den / (2 * F), NoThrow());
        else
            tail = boost::math::ibeta(static_cast<Long>(den) / 2, static_cast<Long>(num) / 2,
                                      1 / (1 + num * F / den), NoThrow());
        return tail > 0 ? std::log(tail) - logTarget : -std::numeric_limits<Long>::infinity();
    };
    double lo = 0; // F = 1: the upper tail there is at least about 1/2, far above alpha
    double hi = std::log(std::numeric_limits<double>::max());
    if (g(hi) > 0) return std::numeric_limits<double>::infinity();
    // A width w in log F is w relative in F: below 1e-12 for every F of the doubles.
    while (hi - lo > 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, hi)) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        (g(mid) > 0 ? lo : hi) = mid;
    }
    return std::exp(lo + (hi - lo) / 2);
}

} // namespace quotara::detail
