#include "detail/level_sweep.h"
#include "quantile_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quotara {
namespace {

// Start values a sweep must overwrite wherever it meets a level.
constexpr double kUntouched = -7.0;

std::vector<double> Untouched() {
    return std::vector<double>(kQuantileLevels, kUntouched);
}

struct Entry {
    int level; // in thousandths
    double F;
    double tolerance;
};

struct Case {
    std::int32_t n;
    std::int32_t d;
    std::vector<Entry> entries;
};

TEST(QuantileTable, ReproducesKnownEntries) {
    const std::vector<Case> cases = {
        {10, 10, {{1, 0.1143, 5e-5}, {500, 1.0001, 5e-5}, {999, 8.7539, 5e-5}}},
        {1, 10, {{1, 0.0101, 1e-9}, {2, 0.0102, 1e-9}, {100, 0.0200, 1e-9}, {500, 0.4898, 5e-5}}},
        {5, 5, {{500, 1.0092, 5e-5}, {950, 5.0108, 5e-5}, {999, 29.397, 5e-4}}},
        {3, 7, {{500, 0.8665, 5e-5}, {999, 17.798, 5e-4}}},
        {1, 1, {{377, 0.0477, 1e-9}, {500, 0.6257, 5e-5}, {900, 39.6407, 5e-5}}},
    };
    for (const Case& c : cases) {
        const QuantileTable table = BuildQuantileTable(c.n, c.d);
        ASSERT_EQ(table.f.size(), 999u);
        ASSERT_EQ(table.cumulativeFraction.size(), 999u);
        for (const Entry& e : c.entries)
            EXPECT_NEAR(table.f[e.level - 1], e.F, e.tolerance)
                << c.n << "/" << c.d << " level " << e.level;
        for (int j = 0; j < kQuantileLevels; ++j)
            ASSERT_DOUBLE_EQ(table.cumulativeFraction[j], (j + 1) * 0.001);
    }
}

TEST(QuantileTable, TenAndTenIsOneSweepOf87439StepsWithItsRunningSum) {
    const QuantileTable table = BuildQuantileTable(10, 10);
    // The last level is met at step 87,439 of the one sweep.
    double F = 0.01;
    for (int n = 0; n < 87439; ++n)
        F = F + 0.0001;
    EXPECT_EQ(table.f.back(), F);
    // The running sum of 0.0001 carries its rounding into the stored value.
    EXPECT_EQ(table.f[499], 1.0000999999999063);
    for (int j = 1; j < kQuantileLevels; ++j)
        ASSERT_LT(table.f[j - 1], table.f[j]) << j;
}

TEST(QuantileTable, UnmetLevelsKeepTheSweepsStartValue) {
    struct Unmet {
        std::int32_t n, d;
        int firstUnmet; // in thousandths
    };
    for (const Unmet& u : {Unmet{1, 1, 958}, Unmet{1, 2, 991}}) {
        const SeriesCall series = PlanFor(u.n, u.d).below;
        const std::vector<double> f = SweepLevels(series, Untouched());
        EXPECT_NE(f[u.firstUnmet - 2], kUntouched) << u.n << "/" << u.d;
        for (int j = u.firstUnmet - 1; j < kQuantileLevels; ++j)
            ASSERT_EQ(f[j], kUntouched) << u.n << "/" << u.d << " level " << j + 1;
        // A table starts from nothing: its unmet levels hold 0.
        EXPECT_EQ(BuildQuantileTable(u.n, u.d).f.back(), 0) << u.n << "/" << u.d;
    }
}

TEST(QuantileTable, OneAndOneIsASingleSweep) {
    const QuantileTable table = BuildQuantileTable(1, 1);
    EXPECT_EQ(table.f, SweepLevels({SeriesForm::E, 1, 1}, std::vector<double>(kQuantileLevels)));
    // Levels below the first series value cost one step each.
    for (int j = 1; j <= 377; ++j)
        ASSERT_NEAR(table.f[j - 1], 0.01 + j * 0.0001, 1e-12) << j;
}

TEST(QuantileTable, TwoOddOnesAverageTheNeighbourTables) {
    struct Pair {
        std::int32_t n, d;
        bool numeratorMoves;
    };
    for (const Pair p : {Pair{5, 5, true}, Pair{3, 7, false}, Pair{7, 3, true}}) {
        const SeriesCall below = p.numeratorMoves ? SeriesCall{SeriesForm::E, p.n - 1, p.d}
                                                  : SeriesCall{SeriesForm::O, p.n, p.d - 1};
        const SeriesCall above = p.numeratorMoves ? SeriesCall{SeriesForm::E, p.n + 1, p.d}
                                                  : SeriesCall{SeriesForm::O, p.n, p.d + 1};
        const std::vector<double> lower = SweepLevels(below, std::vector<double>(kQuantileLevels));
        const std::vector<double> upper = SweepLevels(above, lower);
        const QuantileTable table = BuildQuantileTable(p.n, p.d);
        for (int j = 0; j < kQuantileLevels; ++j)
            ASSERT_EQ(table.f[j], (3 * upper[j] + lower[j]) / 4) << p.n << "/" << p.d << " " << j;
    }
}

TEST(QuantileTable, DispatchPicksTheExactForm) {
    struct Pick {
        std::int32_t n, d;
        bool oForm;
    };
    for (const Pick p : {Pick{4, 2, true}, Pick{2, 4, false}, Pick{6, 6, false}, Pick{4, 3, false},
                         Pick{3, 4, true}}) {
        const SeriesCall series{p.oForm ? SeriesForm::O : SeriesForm::E, p.n, p.d};
        EXPECT_EQ(BuildQuantileTable(p.n, p.d).f,
                  SweepLevels(series, std::vector<double>(kQuantileLevels)))
            << p.n << "/" << p.d;
    }
}

} // namespace
} // namespace quotara
