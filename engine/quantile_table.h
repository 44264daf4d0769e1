#pragma once

#include "calculator_state.h"

namespace quotara {

// The quantile table of the graphs for DFnum and DFden: ProbTable[j] = j * 0.001 and FTable[j] the
// first F, in steps of 0.0001 from 0.01, at which the cumulative probability exceeds that level.
// For two odd degrees of freedom the tables of the even neighbours are averaged 1:3, level by
// level, the lower one's table left in FTableCopy.
void BuildQuantileTable(CalculatorState& state);

} // namespace quotara
