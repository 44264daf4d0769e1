#include "reference_sweep.h"

namespace quotara::tests {

std::vector<double> ReferenceSweep(const SeriesCall& series, std::vector<double> start) {
    std::vector<double> f = std::move(start);
    double F = 0.01;
    for (int j = 0; j < kQuantileLevels; ++j) {
        const double level = (j + 1) * 0.001;
        for (int n = 0; n < 100000; ++n) {
            F = F + 0.0001;
            if (SeriesFraction(series.form, series.a, series.b, F) > level) {
                f[j] = F;
                break;
            }
        }
    }
    return f;
}

QuantileTable ReferenceQuantileTable(Dof num, Dof den) {
    const ParityPlan plan = PlanFor(num, den);
    QuantileTable table;
    for (int j = 0; j < kQuantileLevels; ++j)
        table.cumulativeFraction.push_back((j + 1) * 0.001);
    const std::vector<double> below =
        ReferenceSweep(plan.below, std::vector<double>(kQuantileLevels));
    if (!plan.above) {
        table.f = below;
        return table;
    }
    const std::vector<double> above = ReferenceSweep(*plan.above, below);
    for (int j = 0; j < kQuantileLevels; ++j)
        table.f.push_back((below[j] + 3 * above[j]) / 4);
    return table;
}

} // namespace quotara::tests
