#include "engine/density_table.h"
#include "engine/series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

CalculatorState StateFor(std::int32_t n, std::int32_t d) {
    CalculatorState state;
    state.DFnum = n;
    state.DFden = d;
    return state;
}

TEST(GetProb, BlendsBothSeriesByTheDegreesOfFreedom) {
    EXPECT_NEAR(GetProb(1, 10, 4.11), 92.5894, 5e-5);
    EXPECT_NEAR(GetProb(1, 10, 4.11), (1 * FdisE(1, 10, 4.11) + 10 * FdisO(1, 10, 4.11)) / 11,
                1e-12);
    EXPECT_NEAR(GetProb(5, 5, 2), 77.2947, 5e-5);
}

TEST(GetProb, ClampsUpperBoundFirst) {
    EXPECT_EQ(GetProb(10, 10, 0.01), 0.1);
    EXPECT_EQ(GetProb(10, 10, 1000), 99);
    // Near the largest degrees of freedom the integer sum a + b does not overflow.
    const double G = GetProb(2147483647, 2147483647, 1.0);
    EXPECT_TRUE(G >= 0.1 && G <= 99);
}

TEST(DensityTable, TenAndTenAtOnePointFive) {
    CalculatorState state = StateFor(10, 10);
    MakeDensityTable(state, 1.5);
    EXPECT_EQ(state.FTable[99], 1.5);
    EXPECT_NEAR(state.ProbTable[99], 73.3432, 5e-5);
    EXPECT_EQ(state.ProbTable[2], 0.1);
    EXPECT_EQ(state.ProbTable[999], 99);
    EXPECT_EQ(state.ProbTable[1], state.ProbTable[2]);
    const auto peak = std::max_element(state.DensTable.begin() + 1, state.DensTable.begin() + 999);
    EXPECT_EQ(peak - state.DensTable.begin(), 44);
    EXPECT_NEAR(*peak, 75.23, 0.005);
    EXPECT_NEAR(state.FTable[44], 0.6667, 5e-5);
    EXPECT_EQ(state.DensTable[1], 0);
    EXPECT_EQ(state.DensTable[999], 0);
    EXPECT_EQ(state.DensTable[kLastEntry], 0);
    EXPECT_EQ(state.FTable[kLastEntry], 0);
}

TEST(DensityTable, FirstEntryKeepsItsValueAndFirstSlopeIsZero) {
    for (double earlier : {0.0, 0.1143, 7.0}) {
        CalculatorState state = StateFor(10, 10);
        state.FTable[1] = earlier;
        MakeDensityTable(state, 1.5);
        EXPECT_EQ(state.FTable[1], earlier);
        EXPECT_EQ(state.DensTable[1], 0) << earlier;
        // Larger than the first grid point: a negative zero.
        EXPECT_EQ(std::signbit(state.DensTable[1]), earlier > state.FTable[2]) << earlier;
    }
}

TEST(DensityTable, ZeroGridGivesNoNaN) {
    for (double earlier : {0.0, 3.0}) {
        CalculatorState state = StateFor(1, 1);
        state.FTable[1] = earlier;
        MakeDensityTable(state, 0.0);
        for (int k = 1; k <= kLastEntry; ++k) {
            ASSERT_FALSE(std::isnan(state.DensTable[k])) << k;
            ASSERT_FALSE(std::isnan(state.ProbTable[k])) << k;
        }
        EXPECT_EQ(state.DensTable[500], 0);
    }
}

TEST(DensityTable, TinyAndLargeDegreesOfFreedomStayFinite) {
    for (const auto& [n, d] : {std::pair{1, 1}, {2147483647, 1}, {1, 2147483647}, {5000, 600}}) {
        for (double x : {1e-300, 1e-9, 0.01, 10.0}) {
            CalculatorState state = StateFor(n, d);
            MakeDensityTable(state, x);
            for (int k = 1; k <= kLastEntry; ++k)
                ASSERT_TRUE(std::isfinite(state.DensTable[k]))
                    << n << "/" << d << " x=" << x << " k=" << k;
        }
    }
}

} // namespace
} // namespace quotara
