#pragma once

// Options of the designs from means as typed (lists of numbers, factor levels, the effect), read
// by the power and f commands, and the keys each newer design adds to the power answer.
#include "answer.h"
#include "power_report.h"

#include <optional>
#include <string>
#include <vector>

namespace quotara::cli {

// A list typed as numbers with a point, separated by commas ("1,2.5,3"); empty where not given.
std::vector<double> NumberList(const std::optional<std::string>& text, const std::string& name);

// The levels of the factors, typed like 2x3 or 2x2x3.
std::vector<double> FactorLevels(const std::optional<std::string>& text);

// --effect by name; a contrast where one is given; A where neither is.
CellEffect CellEffectOf(const std::optional<std::string>& effect, bool contrast);

// The group (cell) sizes --n lists, one value for all, into the design's allocation; their sum,
// the total N.
double SizesFromN(DesignParameters& d, const std::string& n);

} // namespace quotara::cli
