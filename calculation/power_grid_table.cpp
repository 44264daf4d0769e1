#include "power_grid_table.h"

#include "numbers.h"

#include <cmath>

namespace quotara {

std::vector<const char*> GridResultKeys(Design design) {
    std::vector<const char*> keys = {"n",   "power", "alpha",  "f",
                                     "df1", "df2",   "lambda", "critical_f"};
    if (design == Design::Variances) keys.insert(keys.end(), {"variance_ratio", "critical_f_low"});
    return keys;
}

std::vector<std::optional<double>> GridResultValues(Design design, const PowerResult& r) {
    if (design == Design::Variances)
        // The variance test's power is the central F's: it has no f and no noncentrality.
        return {r.n,
                r.power,
                r.alpha,
                {},
                r.df1,
                r.df2,
                {},
                r.criticalF,
                r.varianceRatio,
                r.criticalFLow > 0 ? std::optional<double>(r.criticalFLow) : std::nullopt};
    return {r.n, r.power, r.alpha, std::sqrt(r.f2), r.df1, r.df2, r.lambda, r.criticalF};
}

std::string GridNumber(double value, char separator) {
    if (std::isfinite(value) && value == std::floor(value) &&
        std::fabs(value) <= 9007199254740992.0)
        return Format(0, 0, value, separator);
    return WithSeparator(Shortest(value), separator);
}

std::string PowerGridHeader(const PowerGrid& grid, TableFormat format, char separator) {
    std::vector<std::string> cells;
    for (const GridAxis& axis : grid.axes)
        cells.push_back(GridInputName(axis.input));
    const std::vector<const char*> keys = GridResultKeys(grid.base.design.design);
    cells.insert(cells.end(), keys.begin(), keys.end());
    return TableRow(cells, format, separator);
}

std::string PowerGridRows(const PowerGrid& grid, TableFormat format, char separator) {
    const Design design = grid.base.design.design;
    const std::size_t results = GridResultKeys(design).size();
    std::string out;
    std::vector<std::string> cells;
    for (const GridPoint& point : grid.points) {
        cells.clear();
        cells.push_back(GridNumber(point.x, separator));
        if (grid.axes.size() > 1) cells.push_back(GridNumber(point.y, separator));
        if (point.result)
            for (const std::optional<double>& value : GridResultValues(design, *point.result))
                cells.push_back(value ? GridNumber(*value, separator) : std::string());
        else
            cells.resize(cells.size() + results);
        out += TableRow(cells, format, separator);
    }
    return out;
}

std::string PowerGridTable(const PowerGrid& grid, TableFormat format, char separator) {
    return PowerGridHeader(grid, format, separator) + PowerGridRows(grid, format, separator);
}

} // namespace quotara
