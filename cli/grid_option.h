#pragma once

// quotara-cli power's --grid: INPUT=FROM:TO:STEP or INPUT=V1,V2,… read into an axis of the grid,
// and the grid printed one row per point as CSV, TSV or JSON.
#include "analysis_file.h"
#include "power_grid.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quotara::cli {

// The axes of the --grid options in their order (at most two, of distinct inputs), each refused
// in one line that names it.
std::vector<GridAxis> ReadGrids(const std::vector<std::string>& grids);

// What is left to say once a grid's rows are out: how many points it had, how many had no result,
// and the first of those.
struct GridOutcome {
    std::size_t points = 0;
    std::size_t refused = 0;
    std::optional<GridPoint> firstRefused;
};

// The grid of `in` over the axes, computed a slice of the first axis at a time and each slice's
// rows written as soon as it is done, so that a long grid shows its rows as they come. Written as
// the format asks: csv or tsv (power_grid_table.h), or json: one object with the analysis's
// inputs, the version and "rows", one row a line, each with the point's gridded values under
// "grid" and then the result keys (null for a point without result, or a number its design lacks).
// `progress`, where given (standard error on a terminal), is told how many points are done and
// cleared at the end. Axes the grid does not take are refused before anything is written.
Result<GridOutcome> StreamGrid(const PowerInputs& in, const std::vector<GridAxis>& axes,
                               const std::string& format, const Json& inputs,
                               const std::string& version, std::ostream& out,
                               std::ostream* progress);

} // namespace quotara::cli
