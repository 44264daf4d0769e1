#include "incomplete_beta.h"

#include "guards.h"
#include "large_parameters.h"
#include "no_throw_policy.h"
#include "saddle_point.h"

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quotara::detail {
namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// h with I_x(a, b) = x^a y^b / B(a, b) * h / a, h = 1 / (1 + d_1 / (1 + d_2 / (1 + ...))); nothing
// when it does not settle within 300 rounds (it takes at most 70 where it is called). By the
// fraction's forward recurrence, its numerators A and denominators B taken two terms a round and
// rescaled once a round: two divisions a round, one of them on its chains, where Lentz's evaluation
// takes six, four of them on its chains. Below the mean, where it is called, the convergents stay
// positive.
std::optional<double> Fraction(double a, double b, double x) {
    const double aPlusB = a + b;
    // Convergents n - 1 and n: h_n = B_n / A_n.
    double previousA = 1;
    double previousB = 1;
    double A = 1 - aPlusB * x / (a + 1);
    double B = 1;
    if (!(A > 0)) return std::nullopt;
    double h = 1 / A;
    for (int m = 1; m <= 300; ++m) {
        const double twoM = 2.0 * m;
        const double below = a - 1 + twoM;
        const double middle = a + twoM;
        const double above = a + 1 + twoM;
        const double scale = x / (below * middle * above);
        const double even = m * (b - m) * above * scale;
        const double odd = -(a + m) * (aPlusB + m) * below * scale;
        const double evenA = A + even * previousA;
        const double evenB = B + even * previousB;
        const double oddA = evenA + odd * A;
        const double oddB = evenB + odd * B;
        if (!(oddA > 0 && evenA > 0) || !std::isfinite(oddA)) return std::nullopt;
        const double inverse = 1 / oddA;
        const double next = oddB * inverse;
        previousA = evenA * inverse;
        previousB = evenB * inverse;
        A = 1;
        B = next;
        if (std::fabs(next - h) < kEpsilon * next) return next;
        h = next;
    }
    return std::nullopt;
}

// Didonato and Morris's continued fraction (TOMS 708's BFRAC; Boost's ibeta_fraction2) for the
// near tail I_z(p, q) = z^p w^q / B(p, q) / fraction, z + w = 1, from the deviation p w - q z
// formed without cancellation: on the near side no term subtracts, where the fraction above
// pairs the larger parameter with an argument near 1 and loses (a + b) / a roundings. Nothing
// when it does not settle within 60 rounds, where the library serves.
std::optional<double> NearSideFraction(double p, double q, double z, double deviation) {
    // By its forward recurrence, rescaled each round, as Fraction above: f_n = A_n / B_n.
    double previousA = 1;
    double previousB = 0;
    double A = p * (deviation + 1) / (p + 1);
    double B = 1;
    for (int m = 1; m <= 60; ++m) {
        const double below = p + 2 * m - 1;
        const double scale = 1 / (below * (below + 2));
        const double overBelow = (below + 2) * scale;
        const double an =
            (p + m - 1) * (p + q + m - 1) * m * (q - m) * z * z * overBelow * overBelow;
        const double bn = m + m * (q - m) * z * overBelow +
                          (p + m) * (deviation + 1 + m * (2 - z)) * below * scale;
        const double nextA = bn * A + an * previousA;
        const double nextB = bn * B + an * previousB;
        if (!(nextB > 0) || !std::isfinite(nextA)) return std::nullopt;
        const double inverse = 1 / nextB;
        const double f = nextA * inverse;
        previousA = A * inverse;
        previousB = B * inverse;
        const double before = A; // B is 1 between rounds
        A = f;
        B = 1;
        if (std::fabs(f - before) < kEpsilon * std::fabs(f)) return f;
    }
    return std::nullopt;
}

// Both tails from the near side's fraction above, for lambda = a - (a + b) x.
std::optional<BetaTails> NearSideTails(double a, double b, double x, double y, double lambda) {
    if (!(x > 0 && y > 0) || std::isnan(lambda)) return std::nullopt;
    // Within a unit of the mean either side's fraction keeps its terms from subtracting, and the
    // one whose first parameter is the smaller settles in fewer rounds (10 against 39 for 2.5
    // beside 5000): its tail is then at most about 0.6, and the other, 1 minus it, loses no digit.
    const bool belowMean = std::fabs(lambda) < 1 ? a <= b : lambda > 0;
    const auto fraction =
        belowMean ? NearSideFraction(a, b, x, lambda) : NearSideFraction(b, a, y, -lambda);
    if (!fraction) return std::nullopt;
    const double powerTerms = BetaPowerTerms(a, b, x, y, lambda);
    const double near = powerTerms / *fraction;
    if (!(near > 1e-290 && near <= 1)) return std::nullopt;
    return belowMean ? BetaTails{near, 1 - near, powerTerms}
                     : BetaTails{1 - near, near, powerTerms};
}

} // namespace

std::optional<BetaTails> ModerateBetaTails(double a, double b, double x, double y) {
    if (!(a + b <= kModerateBetaParameters) || !(x > 0 && y > 0)) return std::nullopt;
    const double powerTerms = BetaPowerTerms(a, b, x, y);
    // Below the mean the fraction of I_x(a, b) settles quickly; above it, that of I_y(b, a).
    const bool belowMean = x < (a + 1) / (a + b + 2);
    const auto h = belowMean ? Fraction(a, b, x) : Fraction(b, a, y);
    if (!h) return std::nullopt;
    const double near = powerTerms * *h / (belowMean ? a : b);
    if (!(near > 1e-290 && near <= 1)) return std::nullopt;
    return belowMean ? BetaTails{near, 1 - near, powerTerms}
                     : BetaTails{1 - near, near, powerTerms};
}

std::optional<BetaTails> BetaTailsInDouble(double a, double b, double x, double y, double lambda) {
    if (const auto tails = ModerateBetaTails(a, b, x, y)) return tails;
    // Near the mean the near side's fraction takes 15 to 40 rounds, where the uniform expansion
    // is faster beside a smaller parameter from kLargeParameter up; from a standard deviation out
    // it is the faster, and more so the further out, where the expansion slows. Beside a whole
    // smaller parameter it settles within 30 rounds anywhere, and the library in double there
    // loses digits with the larger one (5e-12 at 2 beside 10^5, 5e-11 beside 10^6); below
    // kLargeParameter it is faster than the library near the mean as well.
    const double smaller = std::min(a, b);
    const bool whole = smaller == std::floor(smaller);
    if (smaller >= 2 && smaller <= kNearSideSmallerParameter &&
        (whole || smaller < kLargeParameter || std::fabs(lambda) >= std::sqrt(smaller)))
        if (const auto tails = NearSideTails(a, b, x, y, lambda)) return tails;
    if (const auto tails = LargeParameterTails(a, b, lambda)) return tails;
    const bool smallBeside = a <= b ? a <= kSmallerParameterInDouble
                                    : b <= kSmallerParameterInDouble && a <= kLargerFirstInDouble;
    if (!smallBeside || !(x > 0 && y > 0)) return std::nullopt;
    // The tail on x's side of the mean first, from whichever argument is below 1/2; the other
    // as 1 minus it while that is at least 1/2.
    const auto lower = [&] {
        return x < 0.5 ? boost::math::ibeta(a, b, x, NoThrowInDouble())
                       : boost::math::ibetac(b, a, y, NoThrowInDouble());
    };
    const auto upper = [&] {
        return y < 0.5 ? boost::math::ibeta(b, a, y, NoThrowInDouble())
                       : boost::math::ibetac(a, b, x, NoThrowInDouble());
    };
    BetaTails tails{0, 0, BetaPowerTerms(a, b, x, y)};
    if (x * (a + b) < a) {
        tails.lower = lower();
        tails.upper = tails.lower < 0.5 ? 1 - tails.lower : upper();
    } else {
        tails.upper = upper();
        tails.lower = tails.upper < 0.5 ? 1 - tails.upper : lower();
    }
    if (!(std::min(tails.lower, tails.upper) > 1e-290)) return std::nullopt;
    return tails;
}

std::optional<BetaTails> CentralTailsInDouble(double num, double den, double F) {
    const double lambda = BetaDeviationFor(num, den, F);
    if (std::isinf(num) || std::isinf(den)) return LargeParameterTails(num / 2, den / 2, lambda);
    const BetaArguments xy = BetaArgumentsFor(num, den, F);
    return BetaTailsInDouble(num / 2, den / 2, xy.x, xy.y, lambda);
}

} // namespace quotara::detail
