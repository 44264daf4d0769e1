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

// The average of the two neighbours' values for two odd degrees of freedom: 1 part the one below,
// 3 parts the one above.
inline double BlendOddOdd(double below, double above) {
    return (below + 3 * above) / 4;
}

// Cumulative probability in percent, 0 to 99.9, for any pair of degrees of freedom by its plan.
double ParityProbability(Dof n, Dof d, double F);

} // namespace quotara
