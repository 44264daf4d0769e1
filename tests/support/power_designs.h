#pragma once

// A design's parameters as the tests of power write them: the design, its groups, and for the
// repeated measures its measurements, correlation and nonsphericity; special effects and
// regressions with their own counts.
#include "power.h"

namespace quotara::tests {

inline DesignParameters Design(quotara::Design design, double groups = 0, double measurements = 0,
                               double rho = 0, double epsilon = 1) {
    DesignParameters d;
    d.design = design;
    d.groups = groups;
    d.measurements = measurements;
    d.rho = rho;
    d.epsilon = epsilon;
    return d;
}

// A special effect with df1 among its cells.
inline DesignParameters Special(double cells, double df1) {
    DesignParameters d = Design(quotara::Design::Special, cells);
    d.numeratorDf = df1;
    return d;
}

// A regression on all predictors, or with tested above 0 on an increase by that many.
inline DesignParameters Regression(double predictors, double tested = 0) {
    DesignParameters d =
        Design(tested > 0 ? quotara::Design::Increase : quotara::Design::Regression);
    d.predictors = predictors;
    d.tested = tested;
    return d;
}

} // namespace quotara::tests
