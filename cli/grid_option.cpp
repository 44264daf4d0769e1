#include "grid_option.h"

#include "arguments.h"
#include "power_grid_table.h"

#include <algorithm>
#include <cmath>

namespace quotara::cli {
namespace {

std::string InputNames() {
    std::string names;
    for (const NamedGridInput& g : kGridInputs)
        names += (names.empty() ? "" : ", ") + std::string(g.name);
    return names;
}

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == at)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The decimals a number as typed holds, after its exponent: 0.05 has 2, 1e-3 has 3, 2.5e2 none.
int DecimalsOf(const std::string& text) {
    const auto exponentAt = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, exponentAt);
    const auto point = mantissa.find_first_of(".,");
    int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    if (exponentAt != std::string::npos) {
        try {
            decimals -= std::stoi(text.substr(exponentAt + 1));
        } catch (const std::exception&) {
            return -1;
        }
    }
    return std::max(decimals, 0);
}

// A value of a list, where commas keep the values apart, takes a decimal point only; one of a
// range a comma too.
double GridValue(const std::string& grid, const std::string& text, bool inList) {
    try {
        const double value = inList ? ParseDecimal(text, '.') : StringToFloat(text, '.');
        if (std::isfinite(value)) return value;
    } catch (const std::exception&) {
    }
    throw UsageError("--grid " + grid + ": '" + text + "' is not a number");
}

GridAxis ReadGrid(const std::string& grid) {
    const auto equals = grid.find('=');
    const std::string name = grid.substr(0, equals);
    const auto input = GridInputNamed(name);
    if (equals == std::string::npos || !input)
        throw UsageError("--grid takes INPUT=FROM:TO:STEP or INPUT=V1,V2,… with INPUT one of " +
                         InputNames() + ", not '" + grid + "'");
    const std::string values = grid.substr(equals + 1);
    GridAxis axis{*input, {}};
    if (values.find(':') == std::string::npos) {
        for (const std::string& text : Split(values, ','))
            axis.values.push_back(GridValue(grid, text, true));
        return axis;
    }
    const std::vector<std::string> parts = Split(values, ':');
    if (parts.size() != 3)
        throw UsageError("--grid " + grid + ": a range is FROM:TO:STEP, three numbers");
    const double from = GridValue(grid, parts[0], false);
    const double to = GridValue(grid, parts[1], false);
    const double step = GridValue(grid, parts[2], false);
    const int decimals = std::max(DecimalsOf(parts[0]), DecimalsOf(parts[2]));
    const auto stepped = SteppedValues(from, to, step, decimals);
    if (!stepped && stepped.error().rule == Rule::AtMost)
        throw UsageError("--grid " + grid + ": at most " + std::to_string(kLargestGrid) +
                         " points in all");
    if (!stepped)
        throw UsageError("--grid " + grid + ": STEP must be above 0 and TO at least FROM");
    axis.values = *stepped;
    return axis;
}

} // namespace

std::vector<GridAxis> ReadGrids(const std::vector<std::string>& grids) {
    if (grids.size() > 2) throw UsageError("--grid is given at most twice: a grid has two axes");
    std::vector<GridAxis> axes;
    std::size_t points = 1;
    for (const std::string& grid : grids) {
        axes.push_back(ReadGrid(grid));
        points *= axes.back().values.size();
        if (points > kLargestGrid)
            throw UsageError("--grid: at most " + std::to_string(kLargestGrid) +
                             " points in all, not " + std::to_string(points));
    }
    if (axes.size() == 2 && axes[0].input == axes[1].input)
        throw UsageError(std::string("--grid ") + GridInputName(axes[0].input) +
                         " is given twice: give a second grid over another input");
    return axes;
}

namespace {

// About this many points a slice: enough to keep both cores busy between two writes, few enough
// that rows and progress come several times a second.
constexpr std::size_t kSlicePoints = 4096;

void WriteJsonRows(const PowerGrid& grid, bool& first, std::ostream& out) {
    const Design design = grid.base.design.design;
    const std::vector<const char*> keys = GridResultKeys(design);
    for (const GridPoint& point : grid.points) {
        Json row;
        row["grid"][GridInputName(grid.axes[0].input)] = JsonNumber(point.x);
        if (grid.axes.size() > 1)
            row["grid"][GridInputName(grid.axes[1].input)] = JsonNumber(point.y);
        const auto values = point.result ? GridResultValues(design, *point.result)
                                         : std::vector<std::optional<double>>(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k)
            row[keys[k]] = values[k] ? JsonNumber(*values[k]) : Json(nullptr);
        out << (first ? "" : ",\n") << row.dump();
        first = false;
    }
}

} // namespace

Result<GridOutcome> StreamGrid(const PowerInputs& in, const std::vector<GridAxis>& axes,
                               const std::string& format, const Json& inputs,
                               const std::string& version, std::ostream& out,
                               std::ostream* progress) {
    GridOutcome outcome;
    outcome.points = 1;
    for (const GridAxis& axis : axes)
        outcome.points *= axis.values.size();
    // The whole grid's checks first, on one point of it, so that a refused grid writes nothing.
    std::vector<GridAxis> probe = axes;
    for (GridAxis& axis : probe)
        axis.values.resize(std::min<std::size_t>(axis.values.size(), 1));
    if (axes.empty() || outcome.points > kLargestGrid) {
        const auto refused = ComputePowerGrid(in, axes);
        if (!refused) return tl::make_unexpected(refused.error());
    }
    if (const auto checked = ComputePowerGrid(in, probe); !checked)
        return tl::make_unexpected(checked.error());

    const TableFormat table = format == "tsv" ? TableFormat::Tsv : TableFormat::Csv;
    const bool json = format == "json";
    const std::size_t rowPoints = axes.size() > 1 ? axes[1].values.size() : 1;
    const std::size_t rowsPerSlice = std::max<std::size_t>(1, kSlicePoints / rowPoints);
    bool first = true;
    std::size_t done = 0;
    for (std::size_t from = 0; from < axes[0].values.size(); from += rowsPerSlice) {
        std::vector<GridAxis> slice = axes;
        const auto begin = axes[0].values.begin() + static_cast<std::ptrdiff_t>(from);
        slice[0].values.assign(begin, begin + static_cast<std::ptrdiff_t>(std::min(
                                                  rowsPerSlice, axes[0].values.size() - from)));
        const auto grid = ComputePowerGrid(in, std::move(slice));
        if (!grid) return tl::make_unexpected(grid.error());
        if (from == 0) {
            if (json) {
                Json head;
                head["inputs"] = inputs;
                head["version"] = version;
                const std::string opening = head.dump();
                out << opening.substr(0, opening.size() - 1) << ",\"rows\":[\n";
            } else {
                out << PowerGridHeader(*grid, table);
            }
        }
        if (json)
            WriteJsonRows(*grid, first, out);
        else
            out << PowerGridRows(*grid, table);
        out.flush();
        // A reader that went away wants no more rows; the caller reports the failed write.
        if (!out) return outcome;
        for (const GridPoint& point : grid->points)
            if (!point.result && outcome.refused++ == 0) outcome.firstRefused = point;
        done += grid->points.size();
        if (progress)
            *progress << "\rquotara-cli: " << done << " of " << outcome.points << " points"
                      << std::flush;
    }
    if (json) out << "\n]}\n";
    // The line the progress took is cleared, so that a refusal after it starts clean.
    if (progress) *progress << "\r\x1b[K" << std::flush;
    return outcome;
}

} // namespace quotara::cli
