#pragma once

#include "calculator_state.h"

namespace quotara {

// GridProb := the blend of both series at FtestValue, weighted by the degrees of freedom and held
// within 0.1 to 99.
void GetProb(CalculatorState& state);

// The cumulative probability on the grid FTable[i] = i/99 * x (i = 2..999) and its forward
// differences in DensTable[1..998]; x itself is grid point 99. FTable[1] keeps what it held.
void MakeDensityTable(CalculatorState& state, double x);

} // namespace quotara
