#include "closed_form.h"

#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

namespace bp = boost::math::policies;

// Boost reports trouble by exceptions by default; the engine must never throw, so every error
// category is turned into a returned value that the clamp below keeps in range.
using NoThrow =
    bp::policy<bp::domain_error<bp::ignore_error>, bp::pole_error<bp::ignore_error>,
               bp::overflow_error<bp::ignore_error>, bp::underflow_error<bp::ignore_error>,
               bp::denorm_error<bp::ignore_error>, bp::evaluation_error<bp::ignore_error>,
               bp::rounding_error<bp::ignore_error>,
               bp::indeterminate_result_error<bp::ignore_error>>;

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
