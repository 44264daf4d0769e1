#pragma once

#include "series.h"

#include <vector>

namespace quotara {

// The probability levels of the quantile table: 0.001, 0.002, ..., 0.999.
inline constexpr int kQuantileLevels = 999;

// The table the probability and F-test graphs are drawn from: for each level, the first F on the
// sweep's grid (0.01 + n * 0.0001) at which the cumulative probability exceeds it. Index j holds
// level (j + 1) * 0.001.
struct QuantileTable {
    std::vector<double> cumulativeFraction; // the level, a fraction of 1
    std::vector<double> f;                  // the F-test value at that level
};

// The table for the degrees of freedom num and den. For two odd ones the tables of the even
// neighbours are averaged 1:3, level by level (BlendOddOdd). A level the sweep gives up on (no
// crossing within 100,000 steps) holds 0, or for the second table of a blend the first's F.
QuantileTable BuildQuantileTable(Dof num, Dof den);

} // namespace quotara
