#pragma once

#include "calculator_state.h"
#include "series.h"

#include <cstdint>

namespace quotara {

// One monotone sweep over F in steps of 0.0001 from 0.01: FTable[j] becomes the first F at which
// the series exceeds the level ProbTable[j] = j * 0.001. A level not exceeded within 100,000
// steps keeps its earlier FTable value. Each returns the number of steps it made.
std::int64_t MakeProbs(CalculatorState& state, Dof a, Dof b);
std::int64_t MakeProbsE(CalculatorState& state, Dof a, Dof b);

// One sweep of a form over the levels, returning its steps.
using Sweeper = std::int64_t (*)(CalculatorState& state, SeriesForm form, Dof a, Dof b);

// The table for DFnum and DFden: one sweep in the form that is exact for the pair, or for two odd
// degrees of freedom two sweeps on the larger one's even neighbours, averaged 1:3 level by level.
// The sweeper is the fast build unless another is given (the original sweep, for comparison).
std::int64_t BuildQuantileTable(CalculatorState& state, Sweeper sweep = nullptr);

} // namespace quotara
