#pragma once

// A high-precision reference for the noncentral F distribution, independent of the engine's
// route: the Poisson mixture summed at 50 decimal digits (Boost.Multiprecision cpp_bin_float_50
// with Boost.Math's incomplete beta), every term taken, with no cancellation anywhere: the lower
// tail from the far end downwards, I_x(a + j, b) = I_x(a + j + 1, b) + D_j, and the upper tail
// from j = 0 upwards, I_y(b, a + j + 1) = I_y(b, a + j) + D_j, each adding positive steps only;
// the sum runs to J = mu + 50 sqrt(mu) + 2000, where the Poisson tail is below 1e-500. Finite
// degrees of freedom only.
namespace quotara::tests {

struct NoncentralReference {
    double lower;
    double upper;
    double density;
};

NoncentralReference NoncentralF(double num, double den, double lambda, double F);

} // namespace quotara::tests
