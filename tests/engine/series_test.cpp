#include "series.h"

#include <boost/math/special_functions/beta.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace quotara {
namespace {

enum class Form { O, E };

double Evaluate(Form form, Dof a, Dof b, double F) {
    return form == Form::O ? OFormPercent(a, b, F) : EFormPercent(a, b, F);
}

struct Known {
    Form form;
    Dof a;
    Dof b;
    double F;
    double percent; // to the three decimals given
};

// Published values of both series, including odd length-setting degrees of freedom, F = 0 and
// the cap at 99.99.
TEST(Series, ReproducesKnownValues) {
    const std::vector<Known> rows = {
        {Form::O, 1, 10, 4.1, 92.959},    {Form::O, 1, 10, 4.11, 92.988},
        {Form::O, 1, 2, 4.1, 81.984},     {Form::E, 2, 1, 4.1, 67.031},
        {Form::E, 2, 2, 4.1, 80.392},     {Form::E, 10, 10, 1.5, 73.343},
        {Form::O, 10, 10, 1.5, 73.343},   {Form::O, 3, 4, 4.1, 89.680},
        {Form::E, 4, 3, 4.1, 86.208},     {Form::E, 1, 1, 4.1, 71.771},
        {Form::O, 3, 3, 2.0, 92.990},     {Form::E, 3, 10, 2.0, 52.465},
        {Form::E, 2, 2, 20000, 99.99},    {Form::E, 2, 2, 0, 0},
        {Form::E, 10, 10, 0, 0},          {Form::O, 10, 10, 0, 0},
        {Form::E, 600, 600, 1.0, 50.000}, {Form::E, 1, 10, 0, 36.25},
        {Form::O, 4, 2, 4.1, 79.442},
    };
    for (const Known& r : rows) {
        const double P = Evaluate(r.form, r.a, r.b, r.F);
        EXPECT_NEAR(P, r.percent, 0.0005) << (r.form == Form::O ? "OFormPercent(" : "EFormPercent(")
                                          << r.a << ", " << r.b << ", " << r.F << ")";
    }
}

TEST(Series, ConstantSumsAreCappedToo) {
    // L = 2 gives S = 1: 100 * (1 - x) for the O-form, which reaches the cap for large F.
    EXPECT_EQ(OFormPercent(1, 2, 1e9), 99.99);
    EXPECT_EQ(EFormPercent(2, 1, 1e12), 99.99);
}

// 100 * I_z(a/2, b/2), z = aF / (aF + b): the cumulative F-distribution, through whichever of z
// and 1 - z is small, each formed directly so that neither loses digits to cancellation.
double TrueCdf(Dof a, Dof b, double F) {
    const double z = a * F / (a * F + b);
    if (z < 0.5) return 100 * boost::math::ibeta(a / 2.0, b / 2.0, z);
    const double w = b / (a * F + b);
    return 100 * boost::math::ibetac(b / 2.0, a / 2.0, w);
}

// For every even length-setting degree of freedom the series are the exact distribution. The
// series adds up to 301 positive terms in double precision, so a few hundred ulps of 100 is the
// most it may drift: 1e-10 percent is far above that and far below any displayed digit.
constexpr double kOracleTolerance = 1e-10;

TEST(Series, AgreesWithIncompleteBetaForEveryEvenLengthUpTo604) {
    const std::vector<Dof> others = {1, 2, 3, 7, 10, 25, 120, 604};
    const std::vector<double> Fs = {0.05, 0.5, 1.0, 2.5, 9.0};
    for (Dof L = 2; L <= 604; L += 2) {
        for (Dof other : others) {
            for (double F : Fs) {
                const double o = OFormPercent(other, L, F);
                const double trueO = std::min(TrueCdf(other, L, F), 99.99);
                ASSERT_NEAR(o, trueO, kOracleTolerance)
                    << "OFormPercent(" << other << ", " << L << ", " << F << ")";
                const double e = EFormPercent(L, other, F);
                const double trueE = std::min(TrueCdf(L, other, F), 99.99);
                ASSERT_NEAR(e, trueE, kOracleTolerance)
                    << "EFormPercent(" << L << ", " << other << ", " << F << ")";
            }
        }
    }
}

// Beyond 604 the capped loop would cut the series; the whole series is the true distribution for
// even lengths and matches the documented wrong values no more.
TEST(Series, EvenLengthsBeyondTheLoopCapStayExact) {
    EXPECT_NEAR(OFormPercent(1, 1000, 1.0), 68.245, 0.0005);
    EXPECT_NEAR(EFormPercent(1000, 1000, 1.0), 50.000, 0.0005);
    EXPECT_NEAR(OFormPercent(1000, 1000, 1.0), 50.000, 0.0005);
    for (Dof L : {606, 608, 1000, 5000, 123456, 2147483646}) {
        for (Dof other : {1, 2, 5, 606, 100000}) {
            for (double F : {0.3, 1.0, 1.2}) {
                const double trueO = std::min(TrueCdf(other, L, F), 99.99);
                EXPECT_NEAR(OFormPercent(other, L, F), trueO, 1e-9)
                    << other << "/" << L << " F=" << F;
                const double trueE = std::min(TrueCdf(L, other, F), 99.99);
                EXPECT_NEAR(EFormPercent(L, other, F), trueE, 1e-9)
                    << L << "/" << other << " F=" << F;
            }
        }
    }
}

// For an odd length L the sum holds the powers 0 to (L - 3) / 2: whether the loop sums them
// (L up to 605) or the closed form does (beyond), both equal the incomplete beta with that m.
TEST(Series, OddLengthsSumTheirPowersOnBothSidesOfTheLoopCap) {
    for (Dof L : {7, 99, 603, 605, 607, 609, 1001, 99999}) {
        const Dof m = (L - 3) / 2;
        for (Dof other : {3, 10, 600}) {
            for (double F : {0.5, 1.0, 3.0}) {
                const double z = other * F / (other * F + L);
                const double expectO =
                    std::min(100 * boost::math::ibeta(other / 2.0, m + 1.0, z), 99.99);
                EXPECT_NEAR(OFormPercent(other, L, F), expectO, kOracleTolerance)
                    << other << "/" << L << " F=" << F;
                const double xe = other / (L * F + other);
                const double expectE =
                    std::min(100 * boost::math::ibetac(other / 2.0, m + 1.0, xe), 99.99);
                EXPECT_NEAR(EFormPercent(L, other, F), expectE, kOracleTolerance)
                    << L << "/" << other << " F=" << F;
            }
        }
    }
}

// The loop's arithmetic overflows once a coefficient leaves the double range (one degree of
// freedom in the thousands or more); every result must stay a finite percentage.
TEST(Series, ExtremeInputsGiveFiniteResultsInRange) {
    const std::vector<Dof> dofs = {1,     2,     3,       4,          5,          6,         7,
                                   599,   604,   605,     606,        607,        1000,      4999,
                                   65536, 46341, 1000001, 2147483646, 2147483647, 2147483648};
    const std::vector<double> Fs = {
        0,    1e-300, 1e-30, 1e-9, 0.0101, 0.5,   1,
        4.11, 20,     1e3,   1e9,  1e100,  1e300, std::numeric_limits<double>::max()};
    for (Dof a : dofs) {
        for (Dof b : dofs) {
            for (double F : Fs) {
                for (Form form : {Form::O, Form::E}) {
                    const double P = Evaluate(form, a, b, F);
                    ASSERT_TRUE(std::isfinite(P) && P >= 0 && P <= 99.99)
                        << (form == Form::O ? "OFormPercent(" : "EFormPercent(") << a << ", " << b
                        << ", " << F << ") = " << P;
                }
            }
        }
    }
}

TEST(Series, OverflowingCoefficientsStillGiveTheDistribution) {
    // b = 600 is below the cap, but a = 100000 drives the coefficients beyond the double range.
    for (double F : {0.9, 1.0, 1.1}) {
        EXPECT_NEAR(OFormPercent(100000, 600, F), TrueCdf(100000, 600, F), 1e-9) << F;
        EXPECT_NEAR(EFormPercent(600, 100000, F), TrueCdf(600, 100000, F), 1e-9) << F;
    }
}

TEST(Series, FractionIsThePercentWithoutFactorAndCap) {
    EXPECT_NEAR(SeriesFraction(SeriesForm::O, 1, 10, 4.11) * 100, OFormPercent(1, 10, 4.11), 1e-12);
    EXPECT_NEAR(SeriesFraction(SeriesForm::E, 10, 10, 1.5) * 100, EFormPercent(10, 10, 1.5), 1e-12);
    // No cap: the uncapped value of E(2, 2) at 20000 is 99.995 %.
    EXPECT_NEAR(SeriesFraction(SeriesForm::E, 2, 2, 20000), 0.99995, 1e-6);
}

} // namespace
} // namespace quotara
