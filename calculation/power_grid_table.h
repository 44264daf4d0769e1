#pragma once

// A grid of power analyses as a table, one row per point: the gridded inputs first, then the
// result keys. quotara-cli's --grid and the window's "Copy data" and "Save data as…" both write
// this, so that the two cannot differ.
#include "critical_table.h"
#include "power_grid.h"

#include <optional>
#include <string>
#include <vector>

namespace quotara {

// The results of a point of the design, under the keys of quotara-cli's JSON, in the table's
// order: n, power, alpha, f, df1, df2, lambda, critical_f, then the variance test's own
// variance_ratio and critical_f_low. A number the design does not have (the variance test's f and
// lambda, the lower critical F of a one-sided test) is none: an empty cell, null in JSON.
std::vector<const char*> GridResultKeys(Design design);
std::vector<std::optional<double>> GridResultValues(Design design, const PowerResult& result);

// A whole number in full (up to 2^53, where doubles stop holding every integer), any other as the
// shortest text that reads back to the same double; written with the separator.
std::string GridNumber(double value, char separator);

// The header row and a row per point; a refused point's results are empty cells. Numbers take the
// separator; where that is a comma, CSV cells are kept apart by semicolons.
std::string PowerGridTable(const PowerGrid& grid, TableFormat format, char separator = '.');

// The same table's header row alone, and its point rows alone: a grid computed a part at a time
// is written as the header and then each part's rows.
std::string PowerGridHeader(const PowerGrid& grid, TableFormat format, char separator = '.');
std::string PowerGridRows(const PowerGrid& grid, TableFormat format, char separator = '.');

} // namespace quotara
