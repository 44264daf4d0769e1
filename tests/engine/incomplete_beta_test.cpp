// The incomplete beta in double and the saddle-point forms against 50-digit values
// (Boost.Math on cpp_bin_float_50 from the same doubles), on seeded random cases across the
// ranges each route takes: the promise of the exact F distribution, 1e-12 relative, and 1e-9 for
// tails below 1e-100.
#include "incomplete_beta.h"
#include "saddle_point.h"

#include "tests/support/close_relative.h"
#include "tests/support/seeded_cases.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace quotara {
namespace {

using Real = boost::multiprecision::cpp_bin_float_50;
using tests::CloseRelative;

double Tolerance(double value) {
    return value < 1e-100 ? 1e-9 : 1e-12;
}

// Both tails of the F distribution for num, den at F, through CentralTailsInDouble, against 50
// digits; false where the route declines (the caller then works in long double).
bool ExpectTailsMatch(double num, double den, double F) {
    const double a = num / 2;
    const double b = den / 2;
    const auto tails = detail::CentralTailsInDouble(num, den, F);
    if (!tails) return false;
    const Real nF = Real(num) * Real(F);
    const Real X = nF / (nF + Real(den));
    const Real Y = Real(den) / (nF + Real(den));
    const double lower = static_cast<double>(X < 0.5 ? boost::math::ibeta(Real(a), Real(b), X)
                                                     : boost::math::ibetac(Real(b), Real(a), Y));
    const double upper = static_cast<double>(Y < 0.5 ? boost::math::ibeta(Real(b), Real(a), Y)
                                                     : boost::math::ibetac(Real(a), Real(b), X));
    SCOPED_TRACE(::testing::Message() << "num " << num << ", den " << den << ", F " << F);
    EXPECT_TRUE(CloseRelative(tails->lower, lower, Tolerance(lower)));
    EXPECT_TRUE(CloseRelative(tails->upper, upper, Tolerance(upper)));
    return true;
}

TEST(IncompleteBeta, ModerateParametersMatchFiftyDigits) {
    tests::SeededCases cases(20261217);
    int compared = 0;
    for (int i = 0; i < 600; ++i) {
        const double num = cases.LogUniform(0.2, 1990);
        const double den = cases.LogUniform(0.2, 2000 - num);
        compared += ExpectTailsMatch(num, den, std::exp((cases.Uniform() - 0.5) * 24));
    }
    // The route serves nearly all of them; a scan that compared few would show nothing.
    EXPECT_GT(compared, 500);
}

TEST(IncompleteBeta, ASmallParameterBesideALargeOneMatchesFiftyDigits) {
    tests::SeededCases cases(20261217);
    int compared = 0;
    for (int i = 0; i < 600; ++i) {
        const double small = cases.LogUniform(0.2, 2 * detail::kSmallerParameterInDouble);
        const double large = cases.LogUniform(2000, 2e9);
        const bool smallFirst = cases.Uniform() < 0.5;
        compared += ExpectTailsMatch(smallFirst ? small : large, smallFirst ? large : small,
                                     std::exp((cases.Uniform() - 0.5) * 24));
    }
    EXPECT_GT(compared, 300);
}

// An even numerator beside a large denominator, within a standard deviation of the mean: the
// library in double lost digits there with the denominator (6e-11 at 4 and 2,373,192, F = 1.4;
// 5e-9 beside 2 * 10^8), which random degrees of freedom seldom make whole.
TEST(IncompleteBeta, AWholeSmallParameterBesideALargeOneMatchesFiftyDigitsNearTheMean) {
    for (const double num : {4.0, 10.0, 20.0, 70.0})
        for (const double den : {6e4, 2373192.0, 2e8})
            for (const double z : {-1.0, -0.3, 0.3, 1.0}) {
                const double F = std::exp(z * std::sqrt(2 / num + 2 / den));
                EXPECT_TRUE(ExpectTailsMatch(num, den, F));
                EXPECT_TRUE(ExpectTailsMatch(den, num, 1 / F));
            }
}

// Halves up to 15 come from a table: each entry to its last bit or so; between them and beyond,
// the forms' few roundings of lgamma's size.
TEST(IncompleteBeta, StirlingErrorMatchesFiftyDigits) {
    const Real logSqrtTwoPi = log(sqrt(2 * boost::math::constants::pi<Real>()));
    for (double z = 0.25; z <= 40; z += 0.25) {
        const Real Z(z);
        const double expected =
            static_cast<double>(boost::math::lgamma(Z + 1) - (Z + 0.5) * log(Z) + Z - logSqrtTwoPi);
        const bool half = z <= 15 && 2 * z == std::floor(2 * z);
        const double error = std::fabs(detail::StirlingError(z) - expected);
        EXPECT_LE(error, half ? 4e-16 * expected : 2e-14) << "z " << z;
    }
}

TEST(IncompleteBeta, PowerTermsAndPoissonWeightsMatchFiftyDigits) {
    tests::SeededCases cases(20261217);
    for (int i = 0; i < 300; ++i) {
        const double a = cases.LogUniform(0.1, 1e9);
        const double b = cases.LogUniform(0.1, 1e9);
        // x around the mean a / (a + b), where the power terms do not underflow.
        const double ratio = a / b * std::exp((cases.Uniform() - 0.5) * 4 / std::sqrt(a + 1));
        const double x = ratio / (1 + ratio);
        const double y = 1 / (1 + ratio);
        // The function takes the smaller argument as exact and the other as 1 minus it.
        const Real X = x <= y ? Real(x) : 1 - Real(y);
        const Real Y = x <= y ? 1 - Real(x) : Real(y);
        const Real expected =
            pow(X, Real(a)) * pow(Y, Real(b)) / boost::math::beta(Real(a), Real(b));
        const double value = static_cast<double>(expected);
        if (!(value > 1e-300)) continue;
        EXPECT_TRUE(CloseRelative(detail::BetaPowerTerms(a, b, x, y), value, 1e-12))
            << "a " << a << ", b " << b << ", x " << x;
    }
    for (int i = 0; i < 300; ++i) {
        const double mu = cases.LogUniform(0.01, 1e9);
        const double j =
            std::floor(std::max(0.0, mu + (cases.Uniform() - 0.5) * 10 * std::sqrt(mu)));
        const Real expected =
            exp(-Real(mu) + Real(j) * log(Real(mu)) - boost::math::lgamma(Real(j) + 1));
        EXPECT_TRUE(
            CloseRelative(detail::PoissonWeight(j, mu), static_cast<double>(expected), 1e-12))
            << "j " << j << ", mu " << mu;
    }
}

} // namespace
} // namespace quotara
