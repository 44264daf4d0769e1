#pragma once

// The numbers behind the power window's two pictures, as tables like a map's data: the densities
// at the F values they are drawn through, and power against N as the grid of post hoc analyses
// that quotara-cli power … --grid n=N1,N2,… prints for the same N.
#include "critical_table.h"
#include "power_report.h"
#include "result.h"

#include <string>

namespace quotara {

// f, central_density, noncentral_density: a row per sample of the densities picture.
std::string DensityTable(const PowerReport& report, TableFormat format, char separator = '.');

// The power curve's N as a grid of the analysis's post hoc power: n, then the grid's result keys.
Result<std::string> PowerCurveTable(const PowerReport& report, TableFormat format,
                                    char separator = '.');

} // namespace quotara
