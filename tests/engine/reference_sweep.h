#pragma once

// The quantile sweep exactly as the original program makes it, one series evaluation per step of
// 0.0001: the reference that the fast build must reproduce bit for bit.
#include "engine/calculator_state.h"
#include "engine/series.h"

#include <cstdint>

namespace quotara::testing {

inline std::int64_t ReferenceSweep(CalculatorState& state, SeriesForm form, Dof a, Dof b) {
    for (int i = 1; i <= kLevels; ++i)
        state.ProbTable[i] = i * 0.001;
    std::int64_t steps = 0;
    double F = 0.01;
    for (int j = 1; j <= kLevels; ++j) {
        for (int n = 0; n < 100000; ++n) {
            F = F + 0.0001;
            ++steps;
            if (SeriesFraction(form, a, b, F) > state.ProbTable[j]) {
                state.FTable[j] = F;
                break;
            }
        }
    }
    return steps;
}

} // namespace quotara::testing
