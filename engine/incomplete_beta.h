#pragma once

// The regularised incomplete beta function in double for moderate parameters, the central F's
// tails at a fraction of the library's cost: the power terms x^a y^b / B(a, b) in their
// saddle-point form (saddle_point.h), then the continued fraction of I_x(a, b) (Numerical Recipes'
// form, evaluated by its forward recurrence) for the tail on the near side of the mean, and the
// other tail as 1 minus it, which loses a few bits at most (the near tail stays below 0.98 for
// parameters from 0.1 up).
#include <optional>

namespace quotara::detail {

struct BetaTails {
    double lower;      // I_x(a, b)
    double upper;      // I_y(b, a) = 1 - I_x(a, b)
    double powerTerms; // x^a y^b / B(a, b)
};

// Both tails where a + b is at most kModerateBetaParameters and the smaller tail is a normal
// double above 1e-290; otherwise nothing, and the caller takes the library's route. Measured
// against 50-digit values on 4,000 random cases there: at most 1.2e-13 relative for tails above
// 1e-100, 2.2e-13 below (the exponent's rounding, magnified by its size).
std::optional<BetaTails> ModerateBetaTails(double a, double b, double x, double y);

// Both tails in double wherever that keeps them within 1e-13 of 50-digit values: the above for
// moderate parameters; beside a smaller parameter from 2 to kNearSideSmallerParameter, a standard
// deviation or more from the mean, or anywhere if it is whole (where the library in double lost
// up to 5e-9 beside 10^8) or below 100 (within 1.2e-14 near the mean on 9,000 random cases),
// Didonato and Morris's continued fraction for the near tail from
// lambda = a - (a + b) x formed without cancellation (guards.h), within 1.4e-13 of 50 digits on
// 2,700 random cases with the larger parameter up to 10^9 (1e-13 beside a smaller parameter up to
// 50; 2.7e-13 below 1e-100); two large parameters by their uniform expansion
// (large_parameters.h); else Boost's incomplete beta worked in double where the smaller parameter
// is at most kSmallerParameterInDouble (within 4.4e-13 on random cases with the larger up to 10^9,
// 9e-14 above 1e-100) and, if it is the second, the first at most kLargerFirstInDouble (a lower
// tail of 2e-8 at 5 * 10^5 and 25 was off by 1.4e-11); nothing elsewhere, where the caller works
// in long double.
std::optional<BetaTails> BetaTailsInDouble(double a, double b, double x, double y, double lambda);

// The central F distribution's tails at F (above 0, finite) by the routes above: for num/2 and
// den/2, either of which may be +infinity where the other is large.
std::optional<BetaTails> CentralTailsInDouble(double num, double den, double F);

inline constexpr double kSmallerParameterInDouble = 50;
inline constexpr double kLargerFirstInDouble = 2e5;
// Beside a smaller parameter of 10^4 the near side's fraction was off by 5.8e-13 (its power
// terms' exponent, rounded, grows with the parameters).
inline constexpr double kNearSideSmallerParameter = 1000;

// Beyond it the fraction's terms, which pair the larger parameter with an argument near 1, lose
// n times a rounding: 3e-13 at n = 2,500.
inline constexpr double kModerateBetaParameters = 1000;

} // namespace quotara::detail
