#include "tiny_argument.h"

#include "no_throw_policy.h"

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quotara::detail {

std::optional<double> LogLowerTailAtTinyArgument(double num, double den, double F, double spread) {
    constexpr double kSmallestNormal = std::numeric_limits<double>::min();
    if (!(F > 0) || std::isinf(F) || std::isinf(num)) return std::nullopt;
    const double a = num / 2;
    const double b = den / 2;
    const double widest = std::max(spread, 1.0);
    if (std::isinf(den)) {
        const double z = a * F;
        if (!(z < kSmallestNormal) || !(z * widest < 0x1p-60 * (a + 1))) return std::nullopt;
        return a * (std::log(a) + std::log(F)) - z - std::lgamma(a + 1);
    }
    const double sum = num * F + den;
    const double x = num * F / sum;
    if (!(x < kSmallestNormal) || !(x * (a + b) * widest < 0x1p-60 * (a + 1))) return std::nullopt;
    const double logX = std::log(num) + std::log(F) - std::log(sum);
    // B(a, b) itself where it is a normal double; its logarithm by lgamma where it is not.
    const double beta = boost::math::beta(a, b, NoThrow());
    const double logBeta = beta >= kSmallestNormal && std::isfinite(beta)
                               ? std::log(beta)
                               : std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
    return a * logX + b * std::log1p(-x) - std::log(a) - logBeta;
}

} // namespace quotara::detail
