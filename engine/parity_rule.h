#pragma once

#include "series.h"

namespace quotara {

// A degree of freedom is even when half of it has no fractional part.
inline bool IsEven(Dof n) {
    return n % 2 == 0;
}

// Cumulative probability in percent (0 to 99.9) for any pair of degrees of freedom: the series
// that is exact for the pair, or for two odd ones the 1:3 average of the larger one's even
// neighbours below and above.
double ParityProbability(Dof n, Dof d, double F);

} // namespace quotara
