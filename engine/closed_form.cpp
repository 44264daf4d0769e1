#include "closed_form.h"

#include "no_throw_policy.h"

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

double ClampUnit(double v) {
    if (std::isnan(v)) return 0.0;
    return std::clamp(v, 0.0, 1.0);
}

} // namespace

double ClosedFormO(double halfA, std::int64_t m, double z) {
    try {
        return ClampUnit(boost::math::ibeta(halfA, static_cast<double>(m + 1), z, NoThrow()));
    } catch (...) {
        return 0.0;
    }
}

double ClosedFormE(double halfB, std::int64_t m, double x) {
    // The upper tail directly: 1 - ibeta would lose every digit where ibeta is near 1.
    try {
        return ClampUnit(boost::math::ibetac(halfB, static_cast<double>(m + 1), x, NoThrow()));
    } catch (...) {
        return 0.0;
    }
}

} // namespace quotara
