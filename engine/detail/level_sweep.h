#pragma once

// Inside the engine: one sweep of the quantile table's levels for one series. Callers build the
// whole table with BuildQuantileTable; the tests hold this sweep against the reference sweep.
#include "parity_rule.h"

#include <vector>

namespace quotara {

// The F of each level (index j for level (j + 1) * 0.001): the first F of the running sum
// 0.01 + n * 0.0001 at which the series exceeds the level. A level not exceeded within 100,000
// steps of the last one keeps the F that `start` holds for it.
std::vector<double> SweepLevels(const SeriesCall& series, std::vector<double> start);

} // namespace quotara
