#pragma once

// Inside the engine: one sweep of the quantile table's levels for one series. Callers build the
// whole table with BuildQuantileTable; the tests hold this sweep against the reference sweep.
#include "engine/calculator_state.h"
#include "engine/series.h"

namespace quotara {

// ProbTable[j] = j * 0.001, and FTable[j] the first F of the running sum 0.01 + n * 0.0001 at which
// the series exceeds that level. A level not exceeded within 100,000 steps of the last one keeps
// its earlier FTable value.
void SweepLevels(CalculatorState& state, SeriesForm form, Dof a, Dof b);

} // namespace quotara
