#pragma once

// What every distribution function of the engine does at its edges: keep a probability in
// [0, 1], turn an exception Boost might still throw into a fallback, and form the incomplete
// beta's arguments without losing the distance to 1.
#include <algorithm>
#include <cmath>

namespace quotara::detail {

inline double ClampProbability(double p) {
    if (std::isnan(p)) return 0;
    return std::clamp(p, 0.0, 1.0);
}

template <typename Compute> double Guarded(Compute compute, double fallback) {
    try {
        return compute();
    } catch (...) {
        return fallback;
    }
}

// x = num F / (num F + den) and y = den / (num F + den) = 1 - x, both formed directly, for a
// finite F above 0.
struct BetaArguments {
    double x;
    double y;
};

inline BetaArguments BetaArgumentsFor(double num, double den, double F) {
    const double nF = num * F;
    const double sum = nF + den;
    if (std::isfinite(sum)) return {nF / sum, den / sum};
    // Each within the doubles, their sum not (both near 1e308): formed from their ratio.
    if (std::isfinite(nF) && std::isfinite(den)) {
        if (nF >= den) {
            const double r = den / nF;
            return {1 / (1 + r), r / (1 + r)};
        }
        const double r = nF / den;
        return {r / (1 + r), 1 / (1 + r)};
    }
    const double ratio = den / num; // num F overflows: y = (den/num) / (den/num + F)
    return {1, ratio / (ratio + F)};
}

// a - (a + b) x = a y (1 - F), a = num/2, b = den/2, for F above 0: exact but for a few
// roundings where a - (a + b) x, from x rounded, would lose the digits of a large a and b. Either
// degree of freedom may be +infinity (a y is then b / F or a).
inline double BetaDeviationFor(double num, double den, double F) {
    const double a = num / 2;
    const double b = den / 2;
    const double ay = a <= b ? a / (1 + F * (a / b)) : b / (F + b / a); // a b / (a F + b)
    return ay * (1 - F);
}

// a - (a + b) x at a + j for j = 0, 1, ...: (a (1 - F) + j) y, for finite num and den. a (1 - F)
// is kept as the exact product's two parts (1 - F is exact from F = 1/2 up) and j is added
// without a rounding, so that where j cancels most of a (1 - F) the deviation keeps its own
// digits: formed as a y (1 - F) + j y, it would carry a rounding of a F, and the terms beside
// a large a + j magnify that by their distance from the centre.
class BetaDeviations {
public:
    BetaDeviations(double num, double den, double F, double y)
        : y_(y), high_(num / 2 * (1 - F)), low_(std::fma(num / 2, 1 - F, -high_)),
          exact_(std::isfinite(high_) && std::isfinite(low_)),
          first_(exact_ ? 0 : BetaDeviationFor(num, den, F)) {}

    double At(double j) const {
        if (!exact_) return first_ + j * y_;
        const double sum = high_ + j;
        const double fromJ = sum - high_;
        const double error = (high_ - (sum - fromJ)) + (j - fromJ);
        return (sum + (error + low_)) * y_;
    }

private:
    double y_, high_, low_;
    bool exact_;
    double first_;
};

} // namespace quotara::detail
