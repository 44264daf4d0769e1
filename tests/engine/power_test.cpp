// Power and sample size for every design and analysis against published worked examples (G*Power's
// manual: k = 10, f = 0.25 gives N = 390; the 3 x 4 special effects give 158 and 225) and against
// values computed independently at 25 digits with mpmath (tests/support/power_reference.py: the
// noncentral F as its Poisson mixture of regularised incomplete betas, the critical F by
// bisection, a priori N by stepping through whole N). Relative tolerance 1e-9 for what the engine
// computes in double from tails good to 1e-12; whole N exactly.
#include "f_distribution.h"
#include "power.h"
#include "tests/support/apriori_cases.h"
#include "tests/support/close_relative.h"
#include "tests/support/noncentral_reference.h"
#include "tests/support/power_designs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quotara {
namespace {

using tests::CloseRelative;

constexpr double kTolerance = 1e-9;

using tests::Design;
using tests::Regression;
using tests::Special;

// A priori N, including the repeated-measures designs with epsilon below 1 and N above 20 a group.
TEST(Power, APrioriFindsTheSmallestWholeN) {
    for (const tests::APrioriCase& c : tests::APrioriCases()) {
        SCOPED_TRACE(c.name);
        const auto r = APriori(c.design, c.alpha, c.power, c.f2);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->n, c.n);
        EXPECT_EQ(r->nMinimum, c.nMinimum);
        EXPECT_TRUE(CloseRelative(r->nExact, c.nExact, 1e-8));
        EXPECT_TRUE(CloseRelative(r->power, c.achieved, kTolerance));
        EXPECT_TRUE(CloseRelative(r->criticalF, c.criticalF, kTolerance));
        EXPECT_TRUE(CloseRelative(r->lambda, c.lambda, 1e-11));
        // The whole N below the smallest misses the power: the answer is the smallest.
        const auto below = PostHoc(c.design, c.alpha, r->nMinimum - 1, c.f2);
        ASSERT_TRUE(below);
        EXPECT_LT(below->power, c.power);
    }
}

// A target near 1 is met by its shortfall: the smallest whole N is the one at which the power at
// the critical F, summed at 50 digits, first reaches the target. The upper tail near 1 carries an
// absolute error of a few 1e-14, which once moved these N by 5 to 46; and at N near 10^8 power
// moves by 1e-8 a subject, so that an error of 1e-11 moved N there.
TEST(Power, APrioriNIsTheSmallestThatReachesTheTargetByTheReference) {
    DesignParameters hotelling = Design(Design::HotellingOne);
    hotelling.variables = 1;
    hotelling.convention = LambdaConvention::CohenDf;
    DesignParameters regression = Regression(8);
    regression.convention = LambdaConvention::CohenDf;
    const struct {
        const char* name;
        DesignParameters design;
        double alpha, power, f2;
    } cases[] = {
        {"hotelling, power 1 - 8e-13", hotelling, 3.7e-77, 1 - 7.9e-13, 0.0068},
        {"regression, power 1 - 2.3e-12", regression, 3.3e-222, 1 - 2.35e-12, 0.0515},
        {"regression, power 0.9", regression, 0.05, 0.9, 0.0004},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = APriori(c.design, c.alpha, c.power, c.f2);
        ASSERT_TRUE(r);
        const auto referencePower = [&](double n) {
            const auto at = PostHoc(c.design, c.alpha, n, c.f2);
            return tests::NoncentralF(at->df1, at->df2, at->lambda, at->criticalF).upper;
        };
        EXPECT_GE(referencePower(r->nMinimum), c.power);
        EXPECT_LT(referencePower(r->nMinimum - 1), c.power);
    }
}

// Equal groups never fall below two subjects a group, one df2 or more: with f = 99 the smallest N
// of 4 groups is 5, and the reported N 8.
TEST(Power, APrioriAnovaIsAWholeGroupSizeOfAtLeastTwo) {
    const auto r = APriori(Design(Design::Anova, 4), 0.05, 0.8, 99.0 * 99.0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nMinimum, 5);
    EXPECT_EQ(r->n, 8);
    EXPECT_EQ(r->df2, 4);
}

struct PostHocCase {
    const char* name;
    DesignParameters design;
    double alpha, n, f2;
    double power, criticalF;
};

TEST(Power, PostHocPower) {
    const PostHocCase cases[] = {
        {"anova k 4 f .28", Design(Design::Anova, 4), 0.05, 80, 0.28 * 0.28, 0.514979291964,
         2.72494392028},
        {"regression p 5 f2 .1111", Regression(5), 0.05, 110, 0.1111, 0.751775484914,
         2.30173943026},
        {"increase p 5 q 2 f2 .1", Regression(5, 2), 0.05, 100, 0.1, 0.802167609464, 3.09326591858},
    };
    for (const PostHocCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = PostHoc(c.design, c.alpha, c.n, c.f2);
        ASSERT_TRUE(r);
        EXPECT_TRUE(CloseRelative(r->power, c.power, kTolerance));
        EXPECT_TRUE(CloseRelative(r->criticalF, c.criticalF, kTolerance));
    }
}

struct SensitivityCase {
    const char* name;
    DesignParameters design;
    double alpha, power, n;
    double f2, criticalF;
};

TEST(Power, SensitivityFindsTheEffectSize) {
    const SensitivityCase cases[] = {
        {"interaction k 3 m 4 rho .5", Design(Design::Interaction, 3, 4, 0.5), 0.05, 0.8, 60,
         0.0294418641312, 2.15194674992},
        {"between k 4 m 3 rho .3", Design(Design::Between, 4, 3, 0.3), 0.05, 0.9, 80,
         0.0994857417908, 2.72494392028},
        {"within m 6 rho .4 eps .4", Design(Design::Within, 1, 6, 0.4, 0.4), 0.01, 0.8, 30,
         0.125381027948, 4.99096662847},
        {"regression p 3", Regression(3), 0.05, 0.8, 50, 0.237452764671, 2.80684492881},
    };
    for (const SensitivityCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Sensitivity(c.design, c.alpha, c.power, c.n);
        ASSERT_TRUE(r);
        EXPECT_TRUE(CloseRelative(r->f2, c.f2, kTolerance));
        EXPECT_TRUE(CloseRelative(r->criticalF, c.criticalF, kTolerance));
        EXPECT_TRUE(CloseRelative(r->power, c.power, kTolerance));
    }
}

struct CriterionCase {
    const char* name;
    DesignParameters design;
    double power, n, f2;
    double alpha, criticalF;
};

TEST(Power, CriterionFindsAlpha) {
    const CriterionCase cases[] = {
        {"anova k 5", Design(Design::Anova, 5), 0.9, 100, 0.1, 0.21988179847, 1.4620508115},
        {"between k 3 m 4 rho .5", Design(Design::Between, 3, 4, 0.5), 0.8, 60, 0.0625,
         0.190537813394, 1.70707531228},
        {"interaction k 2 m 3 rho .5 eps .75", Design(Design::Interaction, 2, 3, 0.5, 0.75), 0.8,
         40, 0.04, 0.102366386656, 2.53256751772},
    };
    for (const CriterionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Criterion(c.design, c.power, c.n, c.f2);
        ASSERT_TRUE(r);
        EXPECT_TRUE(CloseRelative(r->alpha, c.alpha, kTolerance));
        EXPECT_TRUE(CloseRelative(r->criticalF, c.criticalF, kTolerance));
    }
}

struct CompromiseCase {
    const char* name;
    DesignParameters design;
    double ratio, n, f2;
    double alpha, power, criticalF;
};

TEST(Power, CompromiseBalancesAlphaAndBeta) {
    const CompromiseCase cases[] = {
        {"anova k 10", Design(Design::Anova, 10), 1, 200, 0.0625, 0.159194310008, 0.840805689992,
         1.47621049581},
        {"within m 4 rho .5 eps .5", Design(Design::Within, 1, 4, 0.5, 0.5), 4, 30, 0.04,
         0.0939225167273, 0.624309933091, 2.6766794087},
        {"special 6 cells df1 2", Special(6, 2), 2, 60, 0.09, 0.143962607603, 0.712074784794,
         2.00946376592},
    };
    for (const CompromiseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Compromise(c.design, c.ratio, c.n, c.f2);
        ASSERT_TRUE(r);
        EXPECT_TRUE(CloseRelative(r->alpha, c.alpha, kTolerance));
        EXPECT_TRUE(CloseRelative(r->power, c.power, kTolerance));
        EXPECT_TRUE(CloseRelative(r->criticalF, c.criticalF, kTolerance));
    }
}

struct RefusedCase {
    const char* name;
    Result<PowerResult> (*solve)();
    Refusal refusal;
};

// What a design cannot take and what no solve can reach, refused at once with the input and rule.
TEST(Power, RefusesWhatHasNoAnswer) {
    const RefusedCase cases[] = {
        {"one group",
         [] { return PostHoc(Design(Design::Anova, 1), 0.05, 30, 0.1); },
         {Input::Groups, Rule::Whole, 2, kLargestCount}},
        // Below the distributions' floor the critical F was refused as if alpha were too small;
        // a tested effect's df1 counts levels, so a fraction is refused as well.
        {"special, df1 below the floor",
         [] { return PostHoc(Special(4, 0.1), 0.05, 40, 0.25); },
         {Input::EffectDf, Rule::Whole, 1, kLargestCount}},
        {"special, a fractional df1",
         [] { return PostHoc(Special(4, 2.5), 0.05, 40, 0.25); },
         {Input::EffectDf, Rule::Whole, 1, kLargestCount}},
        {"between, rho at -1/(m - 1)",
         [] { return PostHoc(Design(Design::Between, 3, 3, -0.5), 0.05, 30, 0.1); },
         {Input::Rho, Rule::Between, -0.5, 1}},
        {"within, epsilon below 1/(m - 1)",
         [] { return PostHoc(Design(Design::Within, 1, 3, 0.3, 0.4), 0.05, 30, 0.1); },
         {Input::Epsilon, Rule::Range, 0.5, 1}},
        {"more tested than predictors",
         [] { return PostHoc(Regression(3, 4), 0.05, 30, 0.1); },
         {Input::Tested, Rule::Whole, 1, 3, Input::Predictors}},
        {"N without df2",
         [] { return PostHoc(Design(Design::Anova, 10), 0.05, 10, 0.1); },
         {Input::TotalN, Rule::Whole, 11, kLargestTotalN}},
        {"N not whole",
         [] { return PostHoc(Design(Design::Anova, 3), 0.05, 30.5, 0.1); },
         {Input::TotalN, Rule::Whole, 4, kLargestTotalN}},
        {"power at alpha",
         [] { return APriori(Design(Design::Anova, 3), 0.5, 0.4, 0.1); },
         {Input::Power, Rule::AboveInput, 0.5, 1, Input::Alpha}},
        {"sensitivity, df2 = 1 and alpha 1e-6",
         [] { return Sensitivity(Design(Design::Anova, 3), 1e-6, 0.99, 4); },
         {Input::Noncentrality, Rule::BeyondLimit, 0, kLargestPowerNoncentrality}},
        {"sensitivity, alpha 1e-150",
         [] { return Sensitivity(Design(Design::Anova, 3), 1e-150, 0.5, 20); },
         {Input::Noncentrality, Rule::BeyondLimit, 0, kLargestPowerNoncentrality}},
        {"a priori, f = 1e9",
         [] { return APriori(Design(Design::Anova, 3), 0.05, 0.8, 1e18); },
         {Input::Noncentrality, Rule::BeyondLimit, 0, kLargestPowerNoncentrality}},
        {"post hoc, f = 2147483647",
         [] { return PostHoc(Design(Design::Anova, 3), 0.05, 30, 2147483647.0 * 2147483647.0); },
         {Input::Noncentrality, Rule::BeyondLimit, 0, kLargestPowerNoncentrality}},
        {"criterion, f = 1e6",
         [] { return Criterion(Design(Design::Anova, 3), 0.8, 30, 1e12); },
         {Input::Noncentrality, Rule::BeyondLimit, 0, kLargestPowerNoncentrality}},
        {"a priori, unreachable N",
         [] { return APriori(Design(Design::Anova, 3), 0.05, 0.999999, 1e-12); },
         {Input::TotalN, Rule::Unreachable, 4, kLargestTotalN}},
        {"alpha beyond the critical F's reach",
         [] { return PostHoc(Design(Design::Anova, 3), 1e-300, 4, 0.25); },
         {Input::Alpha, Rule::CriticalBeyondDoubles, 0, 1}},
        {"infinite f2",
         [] {
             return PostHoc(Design(Design::Anova, 3), 0.05, 30,
                            std::numeric_limits<double>::infinity());
         },
         {Input::EffectF2, Rule::TooLarge}},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = c.solve();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), c.refusal);
    }
}

} // namespace
} // namespace quotara
