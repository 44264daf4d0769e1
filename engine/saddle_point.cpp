#include "saddle_point.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace quotara::detail {

constexpr double kLogSqrtTwoPi = 0.918938533204672741780329736406;

// At the halves up to 15, where degrees of freedom and Poisson indices mostly fall, from a table
// (mpmath at 50 digits, rounded once); elsewhere up to 15 from lgamma, where the difference loses
// at most a few roundings of 40; beyond, by the asymptotic series, whose first omitted term is
// below 1e-16 there.
constexpr double kStirlingErrorAtHalves[] = {
    0.0 /* unused */,      0.15342640972002736,   0.08106146679532726,  0.05481412105191765,
    0.0413406959554093,    0.03316287351993629,   0.02767792568499834,  0.023746163656297496,
    0.020790672103765093,  0.018488450532673187,  0.016644691189821193, 0.015134973221917378,
    0.013876128823070748,  0.012810465242920227,  0.01189670994589177,  0.011104559758206917,
    0.010411265261972096,  0.009799416126158804,  0.009255462182712733, 0.008768700134139386,
    0.00833056343336287,   0.00793411456431402,   0.007573675487951841, 0.007244554301320383,
    0.00694284010720953,   0.006665247032707682,  0.006408994188004207, 0.006171712263039458,
    0.0059513701127588475, 0.0057462165130101155, 0.005554733551962801};

double StirlingError(double z) {
    if (z <= 15) {
        const double twice = 2 * z;
        if (twice >= 1) {
            const int index = static_cast<int>(twice);
            if (index == twice) return kStirlingErrorAtHalves[index];
        }
        return std::lgamma(z + 1) - (z + 0.5) * std::log(z) + z - kLogSqrtTwoPi;
    }
    constexpr double s0 = 1.0 / 12, s1 = 1.0 / 360, s2 = 1.0 / 1260, s3 = 1.0 / 1680;
    constexpr double s4 = 1.0 / 1188;
    const double zz = z * z;
    if (z > 500) return (s0 - s1 / zz) / z;
    if (z > 80) return (s0 - (s1 - s2 / zz) / zz) / z;
    if (z > 35) return (s0 - (s1 - (s2 - s3 / zz) / zz) / zz) / z;
    return (s0 - (s1 - (s2 - (s3 - s4 / zz) / zz) / zz) / zz) / z;
}

// Stirling's formula for the three gamma functions, with their large parts taken together as
// -(a - 1/2) log1p(b / a) - b log(a + b) for a >= b, where lgamma(a) + lgamma(b) - lgamma(a + b)
// would lose a rounding of lgamma(a): beside a = 5e19 alone that is 10^5.
double LogBeta(double a, double b) {
    if (a < b) std::swap(a, b);
    return kLogSqrtTwoPi + (b - 0.5) * std::log(b) - (a - 0.5) * std::log1p(b / a) -
           b * std::log(a + b) + StirlingError(a) + StirlingError(b) - StirlingError(a + b);
}

// For m near k by the series in v = diff / (k + m), 2 k v^(2j+1) / (2j + 1), which never subtracts;
// otherwise directly, where its terms cannot cancel by more than a factor of e.
double Deviance(double k, double m, double diff) {
    if (std::fabs(diff) < 0.1 * (k + m)) {
        const double v = diff / (k + m);
        const double vv = v * v;
        double sum = diff * v;
        double term = 2 * k * v;
        for (int j = 1; j < 1000; ++j) {
            term *= vv;
            const double next = sum + term / (2 * j + 1);
            if (next == sum) break;
            sum = next;
        }
        return sum;
    }
    return k * std::log(k / m) - diff;
}

double BetaPowerTerms(double a, double b, double x, double y) {
    const double n = a + b;
    // a - n x = n y - b exactly; from whichever side does not subtract a rounded 1 - s.
    return BetaPowerTerms(a, b, x, y, x <= y ? a - n * x : n * y - b);
}

double BetaPowerTerms(double a, double b, double x, double y, double deviation) {
    const double n = a + b;
    const double exponent = StirlingError(n) - StirlingError(a) - StirlingError(b) -
                            Deviance(a, n * x, deviation) - Deviance(b, n * y, -deviation);
    return std::sqrt(a * b / (2 * std::numbers::pi * n)) * std::exp(exponent);
}

double PoissonWeight(double j, double mu) {
    if (j == 0) return std::exp(-mu);
    return std::exp(-StirlingError(j) - Deviance(j, mu, j - mu)) /
           std::sqrt(2 * std::numbers::pi * j);
}

} // namespace quotara::detail
