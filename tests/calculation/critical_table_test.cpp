// The printed F table that the command line and the window share.
#include "critical_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quotara {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CriticalTable, ListsReadRangesNumbersAndInfinity) {
    EXPECT_EQ(ReadDegreesOfFreedomList("1-3,12,2.5,INF"),
              (std::vector<double>{1, 2, 3, 12, 2.5, kInf}));
    for (const char* bad : {"", "0", "-1", "3-1", "1-", "x", "1,,2", "1-20000", "2;5"})
        EXPECT_THROW(ReadDegreesOfFreedomList(bad), std::invalid_argument) << bad;
    EXPECT_EQ(ClassicNumerators().size(), 19u);
    EXPECT_EQ(ClassicDenominators().size(), 34u);
}

// Published 5 % points (Biometrika tables): F(1, 1) 161.45, F(10, 10) 2.98, F(inf, inf) 1.
TEST(CriticalTable, HoldsTheExactCriticalValues) {
    const CriticalTable t = BuildCriticalTable(0.05, {1, 10, kInf}, {1, 10, kInf});
    ASSERT_EQ(t.values.size(), 3u);
    EXPECT_NEAR(t.values[0][0], 161.4476, 5e-5);
    EXPECT_NEAR(t.values[1][1], 2.9782, 5e-5);
    EXPECT_EQ(t.values[2][2], 1);
}

TEST(CriticalTable, WritesTabsCommasOrMarkdown) {
    const CriticalTable t = BuildCriticalTable(0.05, {1, kInf}, {1});
    EXPECT_EQ(FormatCriticalTable(t, 2, TableFormat::Tsv), "den\\num\t1\tinf\n1\t161.45\t254.31\n");
    EXPECT_EQ(FormatCriticalTable(t, 1, TableFormat::Csv), "den\\num,1,inf\n1,161.4,254.3\n");
    EXPECT_EQ(FormatCriticalTable(t, 0, TableFormat::Markdown),
              "| den\\num | 1 | inf |\n| ---: | ---: | ---: |\n| 1 | 161 | 254 |\n");
}

} // namespace
} // namespace quotara
