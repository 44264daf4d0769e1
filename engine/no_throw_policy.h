#pragma once

// Boost.Math reports trouble by exceptions unless told otherwise; the engine must never throw,
// so every error category returns a value, which each caller clamps into its range.
#include <boost/math/policies/policy.hpp>

namespace quotara {

namespace bp = boost::math::policies;

using NoThrow =
    bp::policy<bp::domain_error<bp::ignore_error>, bp::pole_error<bp::ignore_error>,
               bp::overflow_error<bp::ignore_error>, bp::underflow_error<bp::ignore_error>,
               bp::denorm_error<bp::ignore_error>, bp::evaluation_error<bp::ignore_error>,
               bp::rounding_error<bp::ignore_error>,
               bp::indeterminate_result_error<bp::ignore_error>>;

// The same, worked in double instead of long double: about seven times faster for the incomplete
// beta, a few ulps less exact. For the noncentral mixture, whose tolerances allow it and whose
// cost is its library calls.
using NoThrowInDouble = bp::normalise<NoThrow, bp::promote_double<false>>::type;

} // namespace quotara
