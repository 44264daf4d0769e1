#include "tail_inversion.h"

#include "no_throw_policy.h"

#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quotara {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

// The smaller tail at F, measured against its target, misses by more than the inversions promise.
bool MissesUpperTail(const Tails& tails, double F, double alpha) {
    if (std::isnan(F) || F < 0) return true;
    if (std::isinf(F)) return !(tails.upper(std::numeric_limits<double>::max()) > alpha);
    const double tail = alpha < 0.5 ? tails.upper(F) : tails.lower(F);
    const double target = alpha < 0.5 ? alpha : 1 - alpha;
    return !(std::fabs(tail - target) <= 1e-10 * target);
}

double InvertUpperTail(const Tails& tails, double alpha, double estimate) {
    return alpha < 0.5 ? SolveTail(tails, true, alpha, estimate)
                       : SolveTail(tails, false, 1 - alpha, estimate);
}

// The bracket grows outward from the estimate by doubling steps in log F, stopping at the ends
// of the doubles, where the answer is a limit rather than a root: Boost's bracket_and_solve_root
// would step past them. Inside the bracket Boost's TOMS 748 solver finishes.
double SolveTail(const Tails& tails, bool onUpper, double target, double estimate) {
    const bool upper = onUpper;
    const double logTarget = std::log(target);
    // Positive below the critical value, negative above it; a tail that underflowed counts as
    // half the smallest double: below every target, and finite for the solver's interpolation.
    const double belowEveryTail = std::log(std::numeric_limits<double>::denorm_min()) - 1;
    const auto g = [&](double u) {
        const double F = std::exp(u);
        const double tail = upper ? tails.upper(F) : tails.lower(F);
        const double v = (tail > 0 ? std::log(tail) : belowEveryTail) - logTarget;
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
    if (lo == hi) return std::exp(lo);
    // u is log F: an absolute width of a few ulps of 1 is a relative one in F.
    const double width = 4 * std::numeric_limits<double>::epsilon();
    const auto narrowEnough = [width](double l, double h) {
        return !(h - l > width * std::max(1.0, std::fabs(h)));
    };
    std::uintmax_t steps = 300;
    const auto [left, right] =
        boost::math::tools::toms748_solve(g, lo, hi, glo, ghi, narrowEnough, steps, NoThrow());
    return std::exp(left + (right - left) / 2);
}

} // namespace quotara
