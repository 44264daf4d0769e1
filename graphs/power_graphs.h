#pragma once

// The two pictures of the power window, drawn on the canvas like the calculator's graphs.
#include "canvas.h"
#include "power.h"

#include <vector>

namespace quotara {

// The central and the noncentral F densities of a power analysis on one axis, the critical F as a
// dotted line, alpha shaded under the central curve beyond it and beta (1 - power) under the
// noncentral curve before it.
void DrawPowerDistributions(Canvas& canvas, const PowerResult& result, char separator);

// Power against total N for the design at alpha and f^2, with the analysis's own N marked.
struct PowerCurve {
    std::vector<double> n;
    std::vector<double> power;
    double markedN = 0;
    double markedPower = 0;
};
PowerCurve PowerCurveFor(const DesignParameters& design, double alpha, double f2,
                         const PowerResult& marked);
void DrawPowerCurve(Canvas& canvas, const PowerCurve& curve, char separator);

} // namespace quotara
