#pragma once

// The quantile table built the slow, obvious way: one series evaluation per step of 0.0001. The
// engine's fast build must reproduce it bit for bit; the tests and the benchmarks hold the two
// side by side.
#include "parity_rule.h"
#include "quantile_table.h"

#include <vector>

namespace quotara::tests {

// One sweep over the levels for one series, step by step; a level not reached keeps what `start`
// holds for it.
std::vector<double> ReferenceSweep(const SeriesCall& series, std::vector<double> start);

// The whole table for num and den by the parity plan, each sweep taken step by step.
QuantileTable ReferenceQuantileTable(Dof num, Dof den);

} // namespace quotara::tests
