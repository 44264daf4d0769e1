#pragma once

// The central F's critical value by Halley's method on log F, where the incomplete beta in double
// (incomplete_beta.h) serves every step: a few steps from a normal approximation, each one
// incomplete beta and its power terms, which are the density as well. Hand-written rather than
// Boost's halley_iterate: a step may leave the double routes, which must end the iteration with
// nothing (the caller then solves in long double) rather than with an exception or a guess.
#include <optional>

namespace quotara::detail {

// The F with P(X > F) = alpha for num and den (either may be +infinity where the other is large,
// large_parameters.h), 0 < alpha < 1, solved on the smaller tail; nothing where a step leaves the
// incomplete beta in double or the steps do not settle (the caller then takes the library's
// inversion).
std::optional<double> CriticalByHalley(double num, double den, double alpha);

// The same F for an alpha below the smallest normal double, where the upper tail in double is
// subnormal and keeps only some of its bits (at 5e-324, one): the tail is worked in long double,
// whose exponent reaches 1e-4951, and log P(X > F) = log alpha solved by bisection on log F.
// +infinity where that F lies beyond the doubles.
double CriticalForSubnormalAlpha(double num, double den, double alpha);

} // namespace quotara::detail
