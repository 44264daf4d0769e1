#include "density_table.h"

namespace quotara {

double DensityGridPercent(Dof num, Dof den, double F) {
    const double E = EFormPercent(num, den, F);
    const double O = OFormPercent(num, den, F);
    const auto sum = static_cast<double>(num + den);
    double G = num * E / sum + den * O / sum;
    if (G > 99) G = 99;
    if (G < 0.1) G = 0.1;
    return G;
}

DensityTable MakeDensityTable(Dof num, Dof den, double x) {
    DensityTable table{std::vector<double>(kDensityPoints), std::vector<double>(kDensityPoints),
                       std::vector<double>(kDensityPoints)};
    for (int i = 1; i < kDensityPoints; ++i) {
        table.f[i] = ((i + 1) / 99.0) * x;
        table.cumulativePercent[i] = DensityGridPercent(num, den, table.f[i]);
    }
    table.cumulativePercent[0] = table.cumulativePercent[1];
    for (int k = 0; k + 1 < kDensityPoints; ++k) {
        const double dF = table.f[k + 1] - table.f[k];
        // A grid of zero width (x = 0) has no slope to take.
        table.percentPerUnitF[k] =
            dF == 0 ? 0.0 : (table.cumulativePercent[k + 1] - table.cumulativePercent[k]) / dF;
    }
    return table;
}

} // namespace quotara
