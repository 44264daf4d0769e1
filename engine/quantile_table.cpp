#include "quantile_table.h"

#include "detail/level_sweep.h"
#include "parity_rule.h"

namespace quotara {

QuantileTable BuildQuantileTable(Dof num, Dof den) {
    const ParityPlan plan = PlanFor(num, den);
    QuantileTable table;
    table.cumulativeFraction.resize(kQuantileLevels);
    for (int j = 0; j < kQuantileLevels; ++j)
        table.cumulativeFraction[j] = (j + 1) * 0.001;

    const std::vector<double> below = SweepLevels(plan.below, std::vector<double>(kQuantileLevels));
    if (!plan.above) {
        table.f = below;
        return table;
    }
    // The second sweep starts from the first one's F, which a level it gives up on keeps.
    const std::vector<double> above = SweepLevels(*plan.above, below);
    table.f.resize(kQuantileLevels);
    for (int j = 0; j < kQuantileLevels; ++j)
        table.f[j] = BlendOddOdd(below[j], above[j]);
    return table;
}

} // namespace quotara
