#include "engine/detail/level_sweep.h"
#include "engine/quantile_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quotara {
namespace {

// Entries that a build must not write carry this marker beforehand.
constexpr double kUntouched = -7.0;

CalculatorState StateFor(std::int32_t n, std::int32_t d) {
    CalculatorState state;
    state.DFnum = n;
    state.DFden = d;
    state.FTable.fill(kUntouched);
    state.ProbTable.fill(kUntouched);
    state.FTableCopy.fill(kUntouched);
    return state;
}

struct Entry {
    int level;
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
        CalculatorState state = StateFor(c.n, c.d);
        BuildQuantileTable(state);
        for (const Entry& e : c.entries)
            EXPECT_NEAR(state.FTable[e.level], e.F, e.tolerance)
                << c.n << "/" << c.d << " level " << e.level;
        for (int i = 1; i <= kLevels; ++i)
            ASSERT_DOUBLE_EQ(state.ProbTable[i], i * 0.001);
        EXPECT_EQ(state.FTable[kLastEntry], kUntouched);
        EXPECT_EQ(state.ProbTable[kLastEntry], kUntouched);
    }
}

TEST(QuantileTable, TenAndTenIsOneSweepOf87439StepsWithItsRunningSum) {
    CalculatorState state = StateFor(10, 10);
    BuildQuantileTable(state);
    // The last level is met at step 87,439 of the one sweep.
    double F = 0.01;
    for (int n = 0; n < 87439; ++n)
        F = F + 0.0001;
    EXPECT_EQ(state.FTable[999], F);
    // The running sum of 0.0001 carries its rounding into the stored value.
    EXPECT_EQ(state.FTable[500], 1.0000999999999063);
    EXPECT_EQ(state.FTableCopy[500], kUntouched);
    for (int i = 2; i <= kLevels; ++i)
        ASSERT_LT(state.FTable[i - 1], state.FTable[i]) << i;
}

TEST(QuantileTable, UnmetLevelsKeepTheirEarlierValues) {
    struct Unmet {
        std::int32_t n, d;
        int firstUnmet;
    };
    for (const Unmet& u : {Unmet{1, 1, 958}, Unmet{1, 2, 991}}) {
        CalculatorState state = StateFor(u.n, u.d);
        BuildQuantileTable(state);
        EXPECT_NE(state.FTable[u.firstUnmet - 1], kUntouched) << u.n << "/" << u.d;
        for (int i = u.firstUnmet; i <= kLevels; ++i)
            ASSERT_EQ(state.FTable[i], kUntouched) << u.n << "/" << u.d << " level " << i;
    }
}

TEST(QuantileTable, OneAndOneIsASingleTableWithoutCopy) {
    CalculatorState state = StateFor(1, 1);
    BuildQuantileTable(state);
    EXPECT_EQ(state.FTableCopy[1], kUntouched);
    // Levels below the first series value cost one step each.
    for (int j = 1; j <= 377; ++j)
        ASSERT_NEAR(state.FTable[j], 0.01 + j * 0.0001, 1e-12) << j;
}

TEST(QuantileTable, TwoOddOnesAverageTheNeighbourTables) {
    struct Pair {
        std::int32_t n, d;
        bool numeratorMoves;
    };
    for (const Pair p : {Pair{5, 5, true}, Pair{3, 7, false}, Pair{7, 3, true}}) {
        CalculatorState lower = StateFor(0, 0);
        CalculatorState upper = StateFor(0, 0);
        if (p.numeratorMoves) {
            SweepLevels(lower, SeriesForm::E, p.n - 1, p.d);
            SweepLevels(upper, SeriesForm::E, p.n + 1, p.d);
        } else {
            SweepLevels(lower, SeriesForm::O, p.n, p.d - 1);
            SweepLevels(upper, SeriesForm::O, p.n, p.d + 1);
        }
        CalculatorState state = StateFor(p.n, p.d);
        BuildQuantileTable(state);
        for (int i = 1; i <= kLevels; ++i) {
            ASSERT_EQ(state.FTableCopy[i], lower.FTable[i]) << p.n << "/" << p.d << " " << i;
            ASSERT_EQ(state.FTable[i], (3 * upper.FTable[i] + lower.FTable[i]) / 4)
                << p.n << "/" << p.d << " " << i;
        }
    }
}

TEST(QuantileTable, DispatchPicksTheExactForm) {
    struct Pick {
        std::int32_t n, d;
        bool oForm;
    };
    for (const Pick p : {Pick{4, 2, true}, Pick{2, 4, false}, Pick{6, 6, false}, Pick{4, 3, false},
                         Pick{3, 4, true}}) {
        CalculatorState expected = StateFor(p.n, p.d);
        if (p.oForm)
            SweepLevels(expected, SeriesForm::O, p.n, p.d);
        else
            SweepLevels(expected, SeriesForm::E, p.n, p.d);
        CalculatorState state = StateFor(p.n, p.d);
        BuildQuantileTable(state);
        EXPECT_EQ(state.FTable, expected.FTable) << p.n << "/" << p.d;
    }
}

} // namespace
} // namespace quotara
