#pragma once

// The quantile table built the slow, obvious way: one series evaluation per step of 0.0001. The
// engine's fast build must reproduce it bit for bit; the tests and the benchmarks hold the two
// side by side.
#include "engine/calculator_state.h"
#include "engine/series.h"

namespace quotara::tests {

// One sweep over the levels for one series, step by step.
void ReferenceSweep(CalculatorState& state, SeriesForm form, Dof a, Dof b);

// The whole table for DFnum and DFden by the parity plan, each sweep taken step by step.
void ReferenceQuantileTable(CalculatorState& state);

} // namespace quotara::tests
