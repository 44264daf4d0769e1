#pragma once

#include "table.h"

#include <cstdint>

namespace quotara {

// The one state shared by every command and picture of the calculator.
struct CalculatorState {
    std::int32_t DFnum = 0;
    std::int32_t DFden = 0;
    double FtestValue = 0.0;
    double GridProb = 0.0;
    bool WantFtestGraph = false;
    char SavedDecimalSeparator = '\0';
    Table ProbTable{};
    Table FTable{};
    Table DensTable{};
    Table FTableCopy{};
};

} // namespace quotara
