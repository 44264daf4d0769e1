#pragma once

// The a priori sample sizes that tests/engine/power_test.cpp holds to values computed at 25 digits
// (tests/support/power_reference.py) and bench/grid_timing times beside R: one case for each design
// a priori N is planned with most.
#include "power.h"

#include <vector>

namespace quotara::tests {

struct APrioriCase {
    const char* name;
    DesignParameters design;
    double alpha, power, f2;
    // What the reference gives: N as reported, the smallest whole N, the real N, the power
    // reached at N, the critical F and lambda at N.
    double n, nMinimum, nExact, achieved, criticalF, lambda;
};

std::vector<APrioriCase> APrioriCases();

} // namespace quotara::tests
