#include "power_picture_data.h"

#include "power_grid_table.h"
#include "power_map.h"

namespace quotara {

std::string DensityTable(const PowerReport& report, TableFormat format, char separator) {
    const DensitySamples& d = report.densities;
    std::string out = TableRow({"f", "central_density", "noncentral_density"}, format, separator);
    for (std::size_t i = 0; i < d.f.size(); ++i)
        out += TableRow({GridNumber(d.f[i], separator), GridNumber(d.central[i], separator),
                         GridNumber(d.noncentral[i], separator)},
                        format, separator);
    return out;
}

Result<std::string> PowerCurveTable(const PowerReport& report, TableFormat format, char separator) {
    // One worker: a few dozen points, and no thread to start beside the window's own.
    return ComputePowerGrid(MapBase(report, MapKind::PowerByN), {{Input::TotalN, report.curve.n}},
                            nullptr, 1)
        .map([&](const PowerGrid& grid) { return PowerGridTable(grid, format, separator); });
}

} // namespace quotara
