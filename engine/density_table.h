#pragma once

#include "series.h"

#include <limits>
#include <vector>

namespace quotara {

// The points of the density grid.
inline constexpr int kDensityPoints = 999;

// The blend of both series at F, weighted by the degrees of freedom and held within 0.1 to 99:
// the cumulative probability in percent that the density is taken from. The bounds keep the
// tails, where the series blend is least exact, from drawing slopes of their own.
double DensityGridPercent(Dof num, Dof den, double F);

// The table the density graph is drawn from. Index i >= 1 is the grid point F = (i + 1) / 99 * x,
// so x itself is index 98; index 0 stands at F = 0 with the percent of index 1, a flat start.
struct DensityTable {
    std::vector<double> f;
    std::vector<double> cumulativePercent;
    // Forward differences (percent per unit of F) from each point to the next; the last point
    // has no next and holds 0.
    std::vector<double> percentPerUnitF;
};

// An x whose grid, up to (kDensityPoints / 99) x, stays within the doubles (with a point to spare
// for the rounding of the product); beyond it the last points would be infinite and their
// differences not numbers.
inline constexpr double kLargestDensityF =
    std::numeric_limits<double>::max() / ((kDensityPoints + 1) / 99.0);

// The table for the degrees of freedom num and den up to about ten times x (0 < x <=
// kLargestDensityF).
DensityTable MakeDensityTable(Dof num, Dof den, double x);

} // namespace quotara
