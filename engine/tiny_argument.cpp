#include "tiny_argument.h"

#include "guards.h"
#include "no_throw_policy.h"
#include "saddle_point.h"

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quotara::detail {

constexpr double kSmallestNormal = std::numeric_limits<double>::min();

bool IsTinyArgument(double num, double den, double F, double spread) {
    if (!(F > 0) || std::isinf(F) || std::isinf(num)) return false;
    const double a = num / 2;
    const double widest = std::max(spread, 1.0);
    if (std::isinf(den)) {
        const double z = a * F;
        return z < kSmallestNormal && z * widest < 0x1p-60 * (a + 1);
    }
    // Formed so that num F + den beyond the doubles (both near 1e308) is no x of 0.
    const double x = BetaArgumentsFor(num, den, F).x;
    return x < kSmallestNormal && x * (a + den / 2) * widest < 0x1p-60 * (a + 1);
}

std::optional<double> LogLowerTailAtTinyArgument(double num, double den, double F, double spread) {
    if (!IsTinyArgument(num, den, F, spread)) return std::nullopt;
    const double a = num / 2;
    if (std::isinf(den)) return a * (std::log(a) + std::log(F)) - a * F - std::lgamma(a + 1);
    const double b = den / 2;
    const double sum = num * F + den;
    const double logX = std::log(num) + std::log(F) - std::log(sum);
    // B(a, b) itself where it is a normal double; its logarithm where it is not.
    const double beta = boost::math::beta(a, b, NoThrow());
    const double logBeta =
        beta >= kSmallestNormal && std::isfinite(beta) ? std::log(beta) : LogBeta(a, b);
    return a * logX + b * std::log1p(-num * F / sum) - std::log(a) - logBeta;
}

std::optional<double> LogUpperTailAtTinyArgument(double num, double den, double F) {
    if (!(F > 0) || std::isinf(F) || std::isinf(num) || std::isinf(den)) return std::nullopt;
    const double a = num / 2;
    const double b = den / 2;
    const double ratio = den / num; // y = ratio / (ratio + F), whatever num F is
    const double y = ratio / (ratio + F);
    if (!(y < kSmallestNormal && y * (a + b) < 0x1p-60 * (b + 1))) return std::nullopt;
    const double logY = std::log(den) - std::log(num) - std::log(F) - std::log1p(ratio / F);
    const double beta = boost::math::beta(a, b, NoThrow());
    const double logBeta =
        beta >= kSmallestNormal && std::isfinite(beta) ? std::log(beta) : LogBeta(a, b);
    return b * logY + a * std::log1p(-y) - std::log(b) - logBeta;
}

} // namespace quotara::detail
