// The fast quantile build against the reference sweep, bit for bit, on a broad grid of pairs.
#include "detail/level_sweep.h"
#include "quantile_table.h"
#include "running_sum.h"
#include "tests/support/reference_sweep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quotara {
namespace {

TEST(RunningSum, EqualsTheSumAddedStepByStep) {
    constexpr std::int64_t kLast = 100'000'000; // F reaches about 10,000 across 14 binades
    const RunningSum sum(0.01, 0.0001, kLast);
    double F = 0.01;
    for (std::int64_t n = 1; n <= kLast; ++n) {
        F = F + 0.0001;
        if (sum.At(n) != F) {
            ASSERT_EQ(sum.At(n), F) << "step " << n;
        }
    }
    EXPECT_EQ(sum.At(0), 0.01);
}

struct Pair {
    SeriesForm form;
    Dof a;
    Dof b;
};

void PrintTo(const Pair& p, std::ostream* os) {
    *os << (p.form == SeriesForm::O ? "O(" : "E(") << p.a << ", " << p.b << ")";
}

class FastSweep : public ::testing::TestWithParam<Pair> {};

// Entries a build does not reach keep this.
constexpr double kEarlier = -3.0;

TEST_P(FastSweep, MatchesTheReferenceSweepBitForBit) {
    const Pair p = GetParam();
    const std::vector<double> start(kQuantileLevels, kEarlier);
    const std::vector<double> expected = tests::ReferenceSweep({p.form, p.a, p.b}, start);
    const std::vector<double> actual = SweepLevels({p.form, p.a, p.b}, start);
    for (int j = 0; j < kQuantileLevels; ++j)
        ASSERT_EQ(actual[j], expected[j]) << "level " << j + 1;
}

constexpr SeriesForm O = SeriesForm::O;
constexpr SeriesForm E = SeriesForm::E;

INSTANTIATE_TEST_SUITE_P(
    SmallPairs, FastSweep,
    ::testing::Values(Pair{E, 1, 1}, Pair{O, 1, 2}, Pair{E, 2, 1}, Pair{E, 2, 2}, Pair{O, 4, 2},
                      Pair{E, 2, 4}, Pair{E, 10, 10}, Pair{O, 1, 10}, Pair{O, 3, 4}, Pair{E, 4, 3},
                      Pair{O, 3, 3}, Pair{E, 3, 10}, Pair{E, 4, 5}, Pair{E, 6, 5}, Pair{O, 3, 6},
                      Pair{O, 3, 8}, Pair{O, 20, 100}, Pair{E, 20, 100}, Pair{O, 7, 8}));

// Heavy tails: levels far out in F, several of them unmet after 100,000 steps each.
INSTANTIATE_TEST_SUITE_P(HeavyTails, FastSweep,
                         ::testing::Values(Pair{E, 100, 1}, Pair{E, 598, 1}, Pair{E, 600, 1},
                                           Pair{E, 600, 3}, Pair{E, 2, 3}, Pair{O, 5, 2},
                                           Pair{E, 614, 1}, Pair{O, 1, 1000}));

// Lengths where the loop ends (604, 605) and where the closed form takes over (606).
INSTANTIATE_TEST_SUITE_P(AroundTheLoopCap, FastSweep,
                         ::testing::Values(Pair{O, 5, 604}, Pair{O, 3, 605}, Pair{O, 3, 606},
                                           Pair{E, 604, 7}, Pair{E, 605, 7}, Pair{E, 606, 7},
                                           Pair{E, 604, 604}, Pair{O, 700, 604}));

// Very large degrees of freedom: closed form, overflowing coefficients, the 32-bit ends.
INSTANTIATE_TEST_SUITE_P(VeryLarge, FastSweep,
                         ::testing::Values(Pair{E, 1000, 1000}, Pair{O, 5001, 600},
                                           Pair{E, 600, 100000}, Pair{O, 1767839679, 596},
                                           Pair{E, 4, 2147483647}, Pair{O, 1, 2147483646},
                                           Pair{E, 2147483646, 2147483647},
                                           Pair{O, 2147483647, 2147483648}));

} // namespace
} // namespace quotara

namespace quotara {
namespace {

// The whole graph command's table, dispatch and average included, both ways.
TEST(FastBuild, WholeDispatchMatchesTheReferenceSweep) {
    for (const auto& [n, d] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {5, 5}, {3, 7}, {7, 3}, {4, 3}, {6, 6}, {3, 605}, {1, 1}}) {
        const QuantileTable actual = BuildQuantileTable(n, d);
        const QuantileTable expected = tests::ReferenceQuantileTable(n, d);
        EXPECT_EQ(actual.f, expected.f) << n << "/" << d;
        EXPECT_EQ(actual.cumulativeFraction, expected.cumulativeFraction) << n << "/" << d;
    }
}

} // namespace
} // namespace quotara
