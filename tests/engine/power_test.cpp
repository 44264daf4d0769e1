// Power and sample size against published worked examples (G*Power's manual and the examples
// users compare with), each verified here by two independent routes, to the digits given.
#include "power.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quotara {
namespace {

// Equal to `expected` when rounded to the digits it is given with.
::testing::AssertionResult Digits(double actual, double expected, double unit) {
    if (std::fabs(actual - expected) <= unit / 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << actual << ", expected " << expected << " to " << unit;
}

DesignParameters Anova(int k) {
    DesignParameters d;
    d.design = Design::Anova;
    d.groups = k;
    return d;
}

TEST(Power, APrioriOmnibusAnovaRoundsUpToEqualGroups) {
    const PowerResult r = APriori(Anova(10), 0.05, 0.95, 0.25 * 0.25).value();
    EXPECT_EQ(r.n, 390);
    EXPECT_EQ(r.nMinimum, 386);
    EXPECT_TRUE(Digits(r.criticalF, 1.904538, 1e-6));
    EXPECT_TRUE(Digits(r.lambda, 24.375, 1e-3));
    EXPECT_TRUE(Digits(r.power, 0.952363, 1e-6));
    EXPECT_EQ(r.df1, 9);
    EXPECT_EQ(r.df2, 380);
}

TEST(Power, PostHocAndAPrioriForFourGroups) {
    EXPECT_TRUE(Digits(PostHoc(Anova(4), 0.05, 80, 0.28 * 0.28).power, 0.514979, 1e-6));
    const PowerResult r = APriori(Anova(4), 0.05, 0.80, 0.28 * 0.28).value();
    EXPECT_TRUE(Digits(r.nExact / 4, 35.7579, 1e-4));
    EXPECT_EQ(r.n, 144); // 36 a group
}

TEST(Power, ThreeGroupsSmallEffect) {
    const PowerResult r = APriori(Anova(3), 0.05, 0.80, 0.0996126 * 0.0996126).value();
    EXPECT_EQ(r.n, 975);
    EXPECT_TRUE(Digits(r.lambda, 9.6746033, 1e-7));
    EXPECT_TRUE(Digits(r.criticalF, 3.0049842, 1e-7));
    EXPECT_TRUE(Digits(r.power, 0.8004415, 1e-7));
}

TEST(Power, CompromiseBalancesAlphaAndBeta) {
    const PowerResult r = Compromise(Anova(10), 1, 200, 0.25 * 0.25);
    EXPECT_TRUE(Digits(r.lambda, 12.5, 1e-9));
    EXPECT_TRUE(Digits(r.criticalF, 1.4762, 1e-4));
    EXPECT_TRUE(Digits(r.alpha, 0.1592, 1e-4));
    EXPECT_TRUE(Digits(r.power, 0.8408, 1e-4));
    EXPECT_NEAR((1 - r.power) / r.alpha, 1, 1e-9);
}

TEST(Power, RegressionDeviationFromZero) {
    DesignParameters d;
    d.design = Design::Regression;
    d.predictors = 5;
    const PowerResult r = PostHoc(d, 0.05, 110, 0.1111);
    EXPECT_TRUE(Digits(r.criticalF, 2.3017, 1e-4));
    EXPECT_TRUE(Digits(r.lambda, 12.2210, 1e-4));
    EXPECT_TRUE(Digits(r.power, 0.7518, 1e-4));
    EXPECT_EQ(r.df2, 104);
}

TEST(Power, SpecialEffectsAndInteractionsTakeTheSmallestWholeN) {
    DesignParameters d;
    d.design = Design::Special;
    d.groups = 12;
    d.numeratorDf = 1;
    const PowerResult one = APriori(d, 0.05, 0.80, 0.0625).value();
    EXPECT_EQ(one.n, 128);
    EXPECT_EQ(one.df2, 116);
    EXPECT_TRUE(Digits(one.lambda, 8, 1e-9));
    EXPECT_TRUE(Digits(one.criticalF, 3.9228794, 1e-7));
    EXPECT_TRUE(Digits(one.power, 0.8009381, 1e-7));
    d.numeratorDf = 2;
    const PowerResult two = APriori(d, 0.05, 0.80, 0.0625).value();
    EXPECT_EQ(two.n, 158);
    EXPECT_TRUE(Digits(two.lambda, 9.875, 1e-9));
    EXPECT_TRUE(Digits(two.criticalF, 3.0580504, 1e-7));
    EXPECT_TRUE(Digits(two.power, 0.8016972, 1e-7));
}

TEST(Power, RepeatedMeasuresWithinFactors) {
    DesignParameters d;
    d.design = Design::Within;
    d.groups = 1;
    d.measurements = 2;
    d.rho = 0.5;
    d.epsilon = 1;
    const PowerResult r = APriori(d, 0.05, 0.80, 0.01).value();
    EXPECT_EQ(r.n, 199);
    EXPECT_TRUE(Digits(r.lambda, 7.96, 1e-9));
    EXPECT_TRUE(Digits(r.criticalF, 3.8888529, 1e-7));
    EXPECT_EQ(r.df1, 1);
    EXPECT_EQ(r.df2, 198);
    EXPECT_TRUE(Digits(r.power, 0.801691, 1e-6));
}

// Each analysis inverts post hoc power: what it solves for gives back the power it was asked for.
TEST(Power, SensitivityAndCriterionInvertPostHoc) {
    const DesignParameters d = Anova(5);
    const PowerResult s = Sensitivity(d, 0.05, 0.9, 100);
    EXPECT_NEAR(PostHoc(d, 0.05, 100, s.f2).power, 0.9, 1e-10);
    const PowerResult c = Criterion(d, 0.9, 100, 0.1);
    EXPECT_NEAR(PostHoc(d, c.alpha, 100, 0.1).power, 0.9, 1e-9);
}

TEST(Power, DesignChecksNameTheOption) {
    DesignParameters d = Anova(1);
    EXPECT_NE(CheckDesign(d).value_or("").find("--groups"), std::string::npos);
    d.design = Design::Within;
    d.groups = 1;
    d.measurements = 3;
    d.rho = 1;
    EXPECT_NE(CheckDesign(d).value_or("").find("--rho"), std::string::npos);
    d.rho = 0.3;
    d.epsilon = 0.4; // below 1 / (m - 1)
    EXPECT_NE(CheckDesign(d).value_or("").find("--epsilon"), std::string::npos);
    d.epsilon = 0.5;
    EXPECT_FALSE(CheckDesign(d));
    d.design = Design::Increase;
    d.predictors = 3;
    d.tested = 4;
    EXPECT_NE(CheckDesign(d).value_or("").find("--tested"), std::string::npos);
}

} // namespace
} // namespace quotara
