#pragma once

// The pieces that every way of summing the series shares: which degree of freedom sets its length,
// its coefficients, and the sums that stand for the shortest lengths.
#include "series.h"

namespace quotara {

struct SeriesShape {
    Dof length;   // L: b for the O-form, a for the E-form
    double other; // the degree of freedom the coefficients grow with: a for O, b for E
};

inline SeriesShape ShapeOf(SeriesForm form, Dof a, Dof b) {
    return form == SeriesForm::O ? SeriesShape{b, static_cast<double>(a)}
                                 : SeriesShape{a, static_cast<double>(b)};
}

// x = b / (a*F + b), the argument both forms take their powers of.
inline double XOf(Dof a, Dof b, double F) {
    return b / (a * F + b);
}

// The loop's cap on its count of terms; it cuts series from kFirstCutLength on.
inline constexpr int kLoopCap = 300;

// The sums that lengths 1 and 2 use in place of the loop. Length 2 has its first term only.
// Length 1 (1 and 1 degrees of freedom) has no finite series: 0.6375 stands in for 2/pi = 0.6366,
// so that 1 - S * x^(1/2) follows the exact 1 - (2/pi) atan(1/sqrt(F)) in its upper tail.
inline constexpr double kSumForLength1 = 0.6375;
inline constexpr double kSumForLength2 = 1;

// The coefficient of the second power, and the step from the coefficient at k to the next; the
// loop forms them in exactly this order.
inline double FirstCoefficient(double other) {
    return other * (other + 2) / 8;
}
inline double NextCoefficient(double c, double other, double k) {
    return c * (other + k) / (k + 2);
}

// The highest power of the full series of length L (L >= 3).
inline Dof HighestPower(Dof L) {
    return (L - 2) / 2;
}

// The highest power the loop and its corrections leave for a length L of 3 or more: 1 for L = 4,
// at least 2 otherwise.
inline Dof HighestLoopPower(Dof L) {
    if (L == 4) return 1;
    return HighestPower(L) < 2 ? 2 : HighestPower(L);
}

} // namespace quotara
