#include "parity_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quotara {
namespace {

struct Row {
    Dof n;
    Dof d;
    double F;
    double percent; // to the three decimals given
};

TEST(ParityRule, ChoosesTheExactSeriesOrAveragesTheNeighbours) {
    const std::vector<Row> rows = {
        {1, 10, 4.11, 92.988}, {1, 10, 4.1, 92.959}, {1, 2, 4.1, 81.984},   {2, 1, 4.1, 67.031},
        {2, 2, 4.1, 80.392},   {4, 2, 4.1, 79.442},  {10, 10, 1.5, 73.343}, {1, 1, 4.1, 71.771},
        {1, 1, 1.0, 54.922},   {3, 3, 4.1, 86.190},  {3, 3, 1.0, 49.302},   {1, 3, 4.1, 87.030},
        {3, 1, 4.1, 65.305},   {3, 5, 2.0, 77.424},  {5, 3, 2.0, 69.747},   {7, 9, 2.5, 90.341},
        {2, 2, 0, 0},          {1, 1, 0, 36.25},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(ParityProbability(r.n, r.d, r.F), r.percent, 0.0005)
            << r.n << "/" << r.d << " at " << r.F;
}

TEST(ParityRule, AveragesWithWeightsOneAndThree) {
    EXPECT_DOUBLE_EQ(ParityProbability(3, 5, 2.0),
                     (OFormPercent(3, 4, 2.0) + 3 * OFormPercent(3, 6, 2.0)) / 4);
    EXPECT_DOUBLE_EQ(ParityProbability(5, 3, 2.0),
                     (EFormPercent(4, 3, 2.0) + 3 * EFormPercent(6, 3, 2.0)) / 4);
    // A tie of two odd ones moves the numerator.
    EXPECT_DOUBLE_EQ(ParityProbability(3, 3, 4.1),
                     (EFormPercent(2, 3, 4.1) + 3 * EFormPercent(4, 3, 4.1)) / 4);
}

TEST(ParityRule, TakesTheShorterSeriesForTwoEvenOnes) {
    EXPECT_DOUBLE_EQ(ParityProbability(4, 2, 4.1), OFormPercent(4, 2, 4.1));
    EXPECT_DOUBLE_EQ(ParityProbability(2, 4, 4.1), EFormPercent(2, 4, 4.1));
    EXPECT_DOUBLE_EQ(ParityProbability(6, 6, 1.3), EFormPercent(6, 6, 1.3));
}

TEST(ParityRule, CapsAt99Point9) {
    EXPECT_EQ(ParityProbability(2, 2, 2000), 99.9); // the series gives 99.950
    EXPECT_EQ(ParityProbability(1, 10, 25), 99.9);
}

TEST(ParityRule, LargestDegreesOfFreedomHaveFiniteNeighbours) {
    // 2147483647 is odd: its upper neighbour 2147483648 does not fit in 32 bits.
    for (double F : {0.0, 0.5, 1.0, 1e300}) {
        for (const auto& [n, d] : std::vector<std::pair<Dof, Dof>>{
                 {1, 2147483647}, {2147483647, 1}, {2147483647, 2147483647}, {3, 2147483645}}) {
            const double P = ParityProbability(n, d, F);
            EXPECT_TRUE(std::isfinite(P) && P >= 0 && P <= 99.9) << n << "/" << d << " at " << F;
        }
    }
    EXPECT_NEAR(ParityProbability(2147483647, 2147483647, 1.0), 50.0, 0.01);
}

} // namespace
} // namespace quotara
