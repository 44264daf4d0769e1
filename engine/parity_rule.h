#pragma once

#include "series.h"

#include <optional>

namespace quotara {

// A degree of freedom is even when half of it has no fractional part.
inline bool IsEven(Dof n) {
    return n % 2 == 0;
}

// One series with its degrees of freedom.
struct SeriesCall {
    SeriesForm form;
    Dof a;
    Dof b;
};

// Which series give the value for a pair of degrees of freedom: one series that is exact for the
// pair, or for two odd ones the larger one's even neighbours, below (weight 1) and above
// (weight 3). The probability and the quantile table both follow it.
struct ParityPlan {
    SeriesCall below;
    std::optional<SeriesCall> above;
};
ParityPlan PlanFor(Dof n, Dof d);

// Cumulative probability in percent, 0 to 99.9, for any pair of degrees of freedom by its plan.
double ParityProbability(Dof n, Dof d, double F);

} // namespace quotara
