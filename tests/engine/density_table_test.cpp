#include "density_table.h"
#include "series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

TEST(DensityGridPercent, BlendsBothSeriesByTheDegreesOfFreedom) {
    EXPECT_NEAR(DensityGridPercent(1, 10, 4.11), 92.5894, 5e-5);
    EXPECT_NEAR(DensityGridPercent(1, 10, 4.11),
                (1 * EFormPercent(1, 10, 4.11) + 10 * OFormPercent(1, 10, 4.11)) / 11, 1e-12);
    EXPECT_NEAR(DensityGridPercent(5, 5, 2), 77.2947, 5e-5);
}

TEST(DensityGridPercent, ClampsUpperBoundFirst) {
    EXPECT_EQ(DensityGridPercent(10, 10, 0.01), 0.1);
    EXPECT_EQ(DensityGridPercent(10, 10, 1000), 99);
    // Near the largest degrees of freedom the integer sum a + b does not overflow.
    const double G = DensityGridPercent(2147483647, 2147483647, 1.0);
    EXPECT_TRUE(G >= 0.1 && G <= 99);
}

// Index i is grid point i + 1 of the grid (i + 1) / 99 * x.
TEST(DensityTable, TenAndTenAtOnePointFive) {
    const DensityTable t = MakeDensityTable(10, 10, 1.5);
    ASSERT_EQ(t.f.size(), 999u);
    EXPECT_EQ(t.f[98], 1.5);
    EXPECT_NEAR(t.cumulativePercent[98], 73.3432, 5e-5);
    EXPECT_EQ(t.cumulativePercent[1], 0.1);
    EXPECT_EQ(t.cumulativePercent[998], 99);
    EXPECT_EQ(t.cumulativePercent[0], t.cumulativePercent[1]);
    const auto peak = std::max_element(t.percentPerUnitF.begin(), t.percentPerUnitF.end());
    EXPECT_EQ(peak - t.percentPerUnitF.begin(), 43);
    EXPECT_NEAR(*peak, 75.23, 0.005);
    EXPECT_NEAR(t.f[43], 0.6667, 5e-5);
    EXPECT_EQ(t.percentPerUnitF[0], 0);
    EXPECT_EQ(t.percentPerUnitF[998], 0);
}

TEST(DensityTable, StartsFlatAtTheOrigin) {
    const DensityTable t = MakeDensityTable(10, 10, 1.5);
    EXPECT_EQ(t.f[0], 0);
    EXPECT_EQ(t.f[1], 2 / 99.0 * 1.5);
    EXPECT_EQ(t.percentPerUnitF[0], 0);
    EXPECT_FALSE(std::signbit(t.percentPerUnitF[0]));
}

TEST(DensityTable, ZeroGridGivesNoNaN) {
    const DensityTable t = MakeDensityTable(1, 1, 0.0);
    for (int k = 0; k < kDensityPoints; ++k) {
        ASSERT_FALSE(std::isnan(t.percentPerUnitF[k])) << k;
        ASSERT_FALSE(std::isnan(t.cumulativePercent[k])) << k;
    }
    EXPECT_EQ(t.percentPerUnitF[499], 0);
}

TEST(DensityTable, TinyAndLargeDegreesOfFreedomStayFinite) {
    for (const auto& [n, d] : {std::pair{1, 1}, {2147483647, 1}, {1, 2147483647}, {5000, 600}}) {
        for (double x : {1e-300, 1e-9, 0.01, 10.0}) {
            const DensityTable t = MakeDensityTable(n, d, x);
            for (int k = 0; k < kDensityPoints; ++k)
                ASSERT_TRUE(std::isfinite(t.percentPerUnitF[k]))
                    << n << "/" << d << " x=" << x << " k=" << k;
        }
    }
}

} // namespace
} // namespace quotara
