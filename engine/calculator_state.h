#pragma once

#include "table.h"

#include <cstdint>

namespace quotara {

// The numbers the calculator works on: the degrees of freedom and F-test value of the last
// calculation, and the tables the graphs are drawn from. The window owns one; the command line
// makes one per command.
struct CalculatorState {
    std::int32_t DFnum = 0;
    std::int32_t DFden = 0;
    double FtestValue = 0.0;
    Table ProbTable{};
    Table FTable{};
    Table DensTable{};
    // The first of the two tables that an odd/odd quantile table averages.
    Table FTableCopy{};
};

} // namespace quotara
