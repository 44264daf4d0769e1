#pragma once

#include <cstdint>

namespace quotara {

// The full series without the cap on its length, summed in closed form through the regularised
// incomplete beta function. x = b / (a*F + b), z = 1 - x = a*F / (a*F + b); m is the highest
// power of the sum.
//   O-form: factor * S = I_z(a/2, m + 1)
//   E-form: 1 - factor * S = 1 - I_x(b/2, m + 1)
// Each takes the argument that is small where it matters, formed directly rather than as 1 - x,
// which would lose digits when b is large. Never throws; the results lie in [0, 1].
double ClosedFormO(double halfA, std::int64_t m, double z);
double ClosedFormE(double halfB, std::int64_t m, double x);

} // namespace quotara
