#include "tail_inversion.h"

#include <algorithm>
#include <cmath>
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

// The bracket grows outward from the estimate.
double SolveTail(const Tails& tails, bool onUpper, double target, double estimate) {
    const bool upper = onUpper;
    const double logTarget = std::log(target);
    // Positive below the critical value, negative above it.
    const auto g = [&](double u) {
        const double F = std::exp(u);
        const double tail = upper ? tails.upper(F) : tails.lower(F);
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
    // u is log F: an absolute width of a few ulps of 1 is a relative one in F.
    const double width = 4 * std::numeric_limits<double>::epsilon();
    return std::exp(RefineBracket(g, lo, glo, hi, ghi, [width](double l, double h) {
        return !(h - l > width * std::max(1.0, std::fabs(h)));
    }));
}

double RefineBracket(const std::function<double(double)>& g, double lo, double glo, double hi,
                     double ghi, const std::function<bool(double, double)>& narrowEnough) {
    int side = 0;
    for (int i = 0; i < 300 && !narrowEnough(lo, hi); ++i) {
        // Where g is infinite (a tail underflowed), halve instead of interpolating.
        double u = std::isfinite(ghi) && std::isfinite(glo) ? (lo * ghi - hi * glo) / (ghi - glo)
                                                            : (lo + hi) / 2;
        if (!(u > lo && u < hi)) u = (lo + hi) / 2;
        const double gu = g(u);
        if (gu == 0) return u;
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
    return (lo + hi) / 2;
}

} // namespace quotara
