// The exact F distribution against values computed independently:
// - kReference: Boost.Math 1.74 on cpp_bin_float_50 (50 decimal digits), from the same double
//   inputs, printed to 25 digits. The double routes here use other code paths (fisher_f with a
//   no-throw policy on double, and the incomplete gamma functions for infinite degrees of freedom).
// - closed forms that need no incomplete beta at all (F(1,1), F(2,d), F(d,2), F(2,inf), F(inf,2)),
//   evaluated in long double;
// - printed F tables (critical values at 5 %), to the digits printed.
// Tolerances, relative: 1e-12 for ordinary cases; 1e-9 for degrees of freedom near 2^31, tails
// below 1e-100 and upper-tail probabilities within 1e-6 of 0 or 1, where the condition of the
// function itself magnifies the last bit of the inputs.
#include "f_distribution.h"

#include "tests/support/close_relative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace quotara {
namespace {

constexpr double kOrdinary = 1e-12;
constexpr double kExtreme = 1e-9;
constexpr double kInf = std::numeric_limits<double>::infinity();

ExactFDistribution Dist(double num, double den) {
    return ExactFDistribution::Make(num, den).value();
}

using tests::CloseRelative;

struct TailRow {
    double num, den, F;
    double lower, upper;
    double tolerance;
};

void ExpectTails(const std::vector<TailRow>& rows) {
    for (const TailRow& r : rows) {
        const ExactFDistribution d = Dist(r.num, r.den);
        EXPECT_TRUE(CloseRelative(d.LowerTail(r.F), r.lower, r.tolerance))
            << "P(X <= " << r.F << ") for " << r.num << "/" << r.den;
        EXPECT_TRUE(CloseRelative(d.UpperTail(r.F), r.upper, r.tolerance))
            << "P(X > " << r.F << ") for " << r.num << "/" << r.den;
    }
}

TEST(ExactF, TailsMatchTheFiftyDigitReference) {
    const std::vector<TailRow> rows = {
        {4, 170, 30, 0.9999999999999999993038449, 6.961550630182034256318285e-19, kOrdinary},
        {10, 10, 1.5, 0.73343232, 0.26656768, kOrdinary},
        {1.38, 12.42, 4.25, 0.949135121423647633132557, 0.05086487857635236686744303, kOrdinary},
        {100, 100, 60, 1, 1.234774586256500173499442e-61, kOrdinary},
        {5, 3, 1e6, 0.9999999984220068955134685, 1.577993104486531533099614e-09, kOrdinary},
        {10, 1000, 40, 1, 1.55865539052368358881561e-66, kOrdinary},
        {3, 7, 0.001, 4.813660210585462494825109e-05, 0.9999518633978941453750517, kOrdinary},
        {7, 9, 2.5, 0.8994986968598389738088989, 0.1005013031401610261911011, kOrdinary},
        {0.5, 0.5, 2, 0.5654401151575745416124911, 0.4345598848424254583875089, kOrdinary},
        {30, 30, 25, 0.9999999999999723327826346, 2.766721736543428507167154e-14, kOrdinary},
        // Tails near the bottom of the double range and degrees of freedom near 2^31.
        {10, 1000, 250, 1, 6.414790442891779514094557e-264, kExtreme},
        {2147483647, 2147483647, 1.0016, 1, 1.158338347460348473335063e-300, kExtreme},
        {3, 2147483647, 220, 1, 9.890346131544103728859687e-143, kExtreme},
        {2147483647, 1, 3, 0.5637028617112995760010632, 0.4362971382887004239989368, kExtreme},
        {1, 2147483647, 3.841, 0.9499863161069080268593225, 0.0500136838930919731406775, kExtreme},
        {2147483647, 2147483647, 1.0001, 0.9897462724544397103526239, 0.01025372754556028964737613,
         kExtreme},
    };
    ExpectTails(rows);
}

TEST(ExactF, SubnormalArgumentsKeepTheirDigits) {
    // x = num F / (num F + den) below the normal doubles keeps fewer bits than F; references by
    // mpmath's betainc at 160 digits from the same doubles.
    const std::vector<TailRow> rows = {
        {1.5, 5, 1e-320, 8.4580387605326234689e-241, 1, kOrdinary},
    };
    ExpectTails(rows);
}

TEST(ExactF, TailsAtTheSmallestDegreesOfFreedomMatchTheReference) {
    // mpmath's betainc at 700 digits from the same doubles.
    const double floor = kSmallestDegreesOfFreedom;
    const std::vector<TailRow> rows = {
        {floor, 5, 1e-320, 8.193145020623915687897e-33, 1, kOrdinary},
        {floor, floor, 1e-300, 5.07237274389629485604e-31, 1, kOrdinary},
        {floor, floor, 1, 0.5, 0.5, kOrdinary},
        {floor, floor, 1e300, 1, 5.072372743896294816696e-31, kOrdinary},
        {floor, 1e4, 1e-30, 0.0008349402878213459067193, 0.9991650597121786540933, kOrdinary},
        {1e4, floor, 1e30, 0.9991650597121786541019, 0.000834940287821345898101, kOrdinary},
        {floor, 1, 1e-100, 7.518620358425373708644e-11, 0.9999999999248137964157, kOrdinary},
    };
    ExpectTails(rows);
}

TEST(ExactF, CriticalValuesAtTheSmallestDegreesOfFreedomReadBackTheirAlpha) {
    // At the floor even an alpha one rounding below 1 has a normal critical value; a smaller
    // floor would leave it below the doubles.
    const double floor = kSmallestDegreesOfFreedom;
    for (const auto& [num, den] : std::vector<std::pair<double, double>>{
             {floor, floor}, {floor, 1}, {floor, 1e4}, {1e4, floor}, {1, floor}}) {
        const ExactFDistribution d = Dist(num, den);
        for (double alpha : {1e-300, 1e-10, 0.05, 0.5, 0.95, 1 - 1e-12, 1 - 0x1p-53}) {
            const auto F = d.Critical(alpha);
            ASSERT_TRUE(F.has_value());
            if (std::isinf(*F)) {
                EXPECT_GT(d.UpperTail(std::numeric_limits<double>::max()), alpha);
                continue;
            }
            EXPECT_GE(*F, std::numeric_limits<double>::min()) << num << "/" << den << " " << alpha;
            const bool upper = alpha < 0.5;
            EXPECT_TRUE(CloseRelative(upper ? d.UpperTail(*F) : d.LowerTail(*F),
                                      upper ? alpha : 1 - alpha, 1e-9))
                << num << "/" << den << " at alpha " << alpha;
        }
    }
}

struct CriticalRow {
    double num, den, alpha, F;
    double tolerance;
};

TEST(ExactF, CriticalValuesMatchTheFiftyDigitReference) {
    const std::vector<CriticalRow> rows = {
        {1, 1, 0.05, 161.4476387975884776991823, kOrdinary},
        {10, 10, 0.05, 2.978237016082322054179917, kOrdinary},
        {1.38, 12.42, 0.05, 4.284071943261754083896712, kOrdinary},
        {120, 120, 1e-12, 3.787579791874296106460308, kOrdinary},
        {2, 5, 0.5, 0.7987697769322356484350049, kOrdinary},
        {4, 170, 1e-300, 151508.247812962860996888, kExtreme},
        {3, 7, 0.999999, 7.551020880432815636797148e-05, kExtreme},
        {2147483647, 2147483647, 0.01, 1.000100406429429476489754, kExtreme},
        {1, 2147483647, 0.05, 3.841458825024371809951334, kExtreme},
    };
    for (const CriticalRow& r : rows) {
        const auto F = Dist(r.num, r.den).Critical(r.alpha);
        ASSERT_TRUE(F.has_value());
        EXPECT_TRUE(CloseRelative(*F, r.F, r.tolerance))
            << "F(" << r.alpha << "; " << r.num << ", " << r.den << ")";
    }
}

// An alpha below the smallest normal double is subnormal, with fewer bits the smaller it is (at
// 5e-324, one): the answer still keeps the ordinary promise, and is infinite only where the F
// lies beyond the doubles. Reference: tests/support/subnormal_alpha_reference.py.
TEST(ExactF, CriticalValuesForSubnormalAlphaMatchTheReference) {
    const std::vector<CriticalRow> rows = {
        {3, 10, 5e-324, 1.864749364266091508721247e+65, kOrdinary},
        {3, 10, 1e-310, 4.067966793383851583184842e+62, kOrdinary},
        {7, 3, 1e-315, 1.324409958138377126386228e+210, kOrdinary},
        {50, 40, 5e-324, 47939026126169478.20794993, kOrdinary},
        {3, kInf, 5e-324, 498.5800911530402361871343, kOrdinary},
        {kInf, 10, 5e-324, 8.797855481794470826568942e+64, kOrdinary},
    };
    for (const CriticalRow& r : rows) {
        const auto F = Dist(r.num, r.den).Critical(r.alpha);
        ASSERT_TRUE(F.has_value());
        EXPECT_TRUE(CloseRelative(*F, r.F, r.tolerance))
            << "F(" << r.alpha << "; " << r.num << ", " << r.den << ") = " << *F;
    }
    const auto beyond = Dist(1, 1).Critical(1e-310);
    ASSERT_TRUE(beyond.has_value());
    EXPECT_EQ(*beyond, kInf);
}

// Closed forms, each an independent route to the same numbers.
TEST(ExactF, ClosedFormsAgree) {
    const long double pi = std::numbers::pi_v<long double>;
    for (double F : {1e-6, 0.3, 1.0, 4.1, 161.4476, 1e8}) {
        const long double root = std::sqrt(static_cast<long double>(F));
        EXPECT_TRUE(CloseRelative(Dist(1, 1).LowerTail(F),
                                  static_cast<double>(2 / pi * std::atan(root)), kOrdinary))
            << F;
        EXPECT_TRUE(CloseRelative(Dist(1, 1).UpperTail(F),
                                  static_cast<double>(2 / pi * std::atan(1 / root)), kOrdinary))
            << F;
    }
    // F(2, d): P(X > F) = (1 + 2F/d)^(-d/2); F(d, 2): P(X <= F) = (dF / (dF + 2))^(d/2).
    for (double d : {1.0, 7.0, 170.0, 1e6, 2147483647.0}) {
        for (double F : {0.01, 1.0, 3.0, 30.0}) {
            const long double upper2 = std::exp(-d / 2.0L * std::log1p(2.0L * F / d));
            const double tolerance = d > 1e5 ? kExtreme : kOrdinary;
            EXPECT_TRUE(
                CloseRelative(Dist(2, d).UpperTail(F), static_cast<double>(upper2), tolerance))
                << "2/" << d << " at " << F;
            const long double lower2 = std::exp(d / 2.0L * std::log(d * F / (d * F + 2.0L)));
            EXPECT_TRUE(
                CloseRelative(Dist(d, 2).LowerTail(F), static_cast<double>(lower2), tolerance))
                << d << "/2 at " << F;
        }
    }
    // The infinite limits: chi2(2)/2 is exponential with mean 1.
    for (double F : {0.5, 2.0, 50.0, 690.0}) {
        EXPECT_TRUE(CloseRelative(Dist(2, kInf).UpperTail(F),
                                  static_cast<double>(std::exp(-static_cast<long double>(F))),
                                  F > 100 ? kExtreme : kOrdinary))
            << F;
        EXPECT_TRUE(CloseRelative(Dist(kInf, 2).LowerTail(F),
                                  static_cast<double>(std::exp(-1 / static_cast<long double>(F))),
                                  kOrdinary))
            << F;
    }
}

// The last row and column of every printed table, and its corner.
TEST(ExactF, PrintedTableValuesAtFivePercent) {
    struct Printed {
        double num, den, F;
    };
    // Printed to four decimals: right within half a unit of the last one.
    for (const Printed& p :
         {Printed{1, 1, 161.4476}, Printed{10, 10, 2.9782}, Printed{1, kInf, 3.8415},
          Printed{5, kInf, 2.2141}, Printed{kInf, 1, 254.3144}, Printed{kInf, 10, 2.5379},
          Printed{kInf, kInf, 1.0}, Printed{120, 120, 1.3519}}) {
        const auto F = Dist(p.num, p.den).Critical(0.05);
        ASSERT_TRUE(F.has_value());
        EXPECT_NEAR(*F, p.F, 0.5e-4) << p.num << "/" << p.den;
    }
}

TEST(ExactF, CriticalValueAndUpperTailAreInverses) {
    for (double num : {0.5, 1.0, 3.0, 24.0, 1e4, kInf}) {
        for (double den : {0.7, 1.0, 12.42, 120.0, 1e7, kInf}) {
            const ExactFDistribution d = Dist(num, den);
            for (double alpha : {1e-200, 1e-12, 0.01, 0.05, 0.5, 0.99, 1 - 1e-9}) {
                const auto F = d.Critical(alpha);
                ASSERT_TRUE(F.has_value());
                if (std::isinf(num) && std::isinf(den)) {
                    EXPECT_EQ(*F, 1);
                    continue;
                }
                if (std::isinf(*F)) {
                    // Beyond the largest double: even there the tail is still above alpha.
                    EXPECT_GT(d.UpperTail(std::numeric_limits<double>::max()), alpha);
                    continue;
                }
                ASSERT_GT(*F, 0) << num << "/" << den << " " << alpha;
                const double back = alpha < 0.5 ? d.UpperTail(*F) : 1 - d.LowerTail(*F);
                EXPECT_TRUE(CloseRelative(back, alpha, 1e-8))
                    << num << "/" << den << " at alpha " << alpha;
            }
        }
    }
}

TEST(ExactF, TailsAreComplementaryAndNeverNaN) {
    const double values[] = {0.5, 1, 2, 7, 1e3, 2147483647.0, kInf};
    for (double num : values) {
        for (double den : values) {
            const ExactFDistribution d = Dist(num, den);
            for (double F : {-1.0, 0.0, 1e-300, 0.5, 1.0, 3.0, 1e300, kInf}) {
                const double lower = d.LowerTail(F);
                const double upper = d.UpperTail(F);
                ASSERT_TRUE(lower >= 0 && lower <= 1 && upper >= 0 && upper <= 1)
                    << num << "/" << den << " at " << F;
                EXPECT_NEAR(lower + upper, 1, 1e-14) << num << "/" << den << " at " << F;
            }
        }
    }
    EXPECT_EQ(Dist(3, 4).LowerTail(0), 0);
    EXPECT_EQ(Dist(3, 4).UpperTail(0), 1);
    EXPECT_EQ(Dist(3, 4).UpperTail(kInf), 0);
    EXPECT_EQ(Dist(kInf, kInf).LowerTail(0.999), 0);
    EXPECT_EQ(Dist(kInf, kInf).UpperTail(1.001), 0);
}

TEST(ExactF, RefusesWhatIsNoDistributionOrNoProbability) {
    const double belowFloor = std::nextafter(kSmallestDegreesOfFreedom, 0.0);
    for (const auto& [num, den] : std::vector<std::pair<double, double>>{{0, 1},
                                                                         {-1, 1},
                                                                         {1, 0},
                                                                         {1, -kInf},
                                                                         {std::nan(""), 1},
                                                                         {1, std::nan("")},
                                                                         {belowFloor, 10},
                                                                         {10, belowFloor},
                                                                         {4.9e-324, 10}})
        EXPECT_FALSE(ExactFDistribution::Make(num, den).has_value()) << num << "/" << den;
    EXPECT_TRUE(ExactFDistribution::Make(kSmallestDegreesOfFreedom, kSmallestDegreesOfFreedom));
    const ExactFDistribution d = Dist(4, 170);
    for (double alpha : {0.0, 1.0, -0.5, 1.5, std::nan("")})
        EXPECT_FALSE(d.Critical(alpha).has_value()) << alpha;
}

} // namespace
} // namespace quotara
