#pragma once

#include "calculator_state.h"
#include "series.h"

namespace quotara {

// The blend of both series at F, weighted by the degrees of freedom and held within 0.1 to 99:
// the cumulative probability in percent that the density is taken from.
double GetProb(Dof a, Dof b, double F);

// The cumulative probability on the grid FTable[i] = i/99 * x (i = 2..999) for DFnum and DFden,
// and its forward differences in DensTable[1..998]; x itself is grid point 99. FTable[1] keeps
// what it held.
void MakeDensityTable(CalculatorState& state, double x);

} // namespace quotara
