#include "noncentral_reference.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cmath>
#include <vector>

namespace quotara::tests {

using Real = boost::multiprecision::cpp_bin_float_50;

NoncentralReference NoncentralF(double num, double den, double lambda, double F) {
    const Real a = Real(num) / 2;
    const Real b = Real(den) / 2;
    const Real mu = Real(lambda) / 2;
    const Real nF = Real(num) * Real(F);
    const Real x = nF / (nF + Real(den));
    const Real y = Real(den) / (nF + Real(den));
    const double muD = lambda / 2;
    const long last = static_cast<long>(muD + 50 * std::sqrt(muD) + 2000);

    // Poisson weights, from j = 0 up.
    std::vector<Real> w(last + 1);
    w[0] = exp(-mu);
    for (long j = 1; j <= last; ++j)
        w[j] = w[j - 1] * mu / j;

    // Steps D_j = x^(a+j) y^b / ((a + j) B(a + j, b)), from D_0 up; density components g_j.
    std::vector<Real> step(last + 1);
    Real g =
        y < 0.5 ? boost::math::ibeta_derivative(b, a, y) : boost::math::ibeta_derivative(a, b, x);
    step[0] = g * x * y / a;
    for (long j = 1; j <= last; ++j)
        step[j] = step[j - 1] * x * (a + b + j - 1) / (a + j);

    Real density = 0;
    for (long j = 0; j <= last; ++j) {
        density += w[j] * g;
        g *= x * (a + b + j) / (a + j);
    }
    density *= x * y / Real(F);

    // Upper: from j = 0 up, adding steps.
    // Each first component from whichever argument is below 1/2, as 1 - x would lose y's digits.
    Real upperComponent = y < 0.5 ? boost::math::ibeta(b, a, y) : boost::math::ibetac(a, b, x);
    Real upper = 0;
    for (long j = 0; j <= last; ++j) {
        upper += w[j] * upperComponent;
        upperComponent += step[j];
    }
    // Lower: from the far end down, adding steps.
    Real lowerComponent =
        x < 0.5 ? boost::math::ibeta(a + last, b, x) : boost::math::ibetac(b, a + last, y);
    Real lower = 0;
    for (long j = last; j >= 0; --j) {
        lower += w[j] * lowerComponent;
        if (j > 0) lowerComponent += step[j - 1];
    }
    return {static_cast<double>(lower), static_cast<double>(upper), static_cast<double>(density)};
}

} // namespace quotara::tests
