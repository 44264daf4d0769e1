#include "quantile_table.h"

#include "detail/level_sweep.h"
#include "parity_rule.h"

namespace quotara {

void BuildQuantileTable(CalculatorState& state) {
    const ParityPlan plan = PlanFor(state.DFnum, state.DFden);
    SweepLevels(state, plan.below.form, plan.below.a, plan.below.b);
    if (!plan.above) return;
    state.FTableCopy = state.FTable;
    SweepLevels(state, plan.above->form, plan.above->a, plan.above->b);
    for (int i = 1; i <= kLevels; ++i)
        state.FTable[i] = (3 * state.FTable[i] + state.FTableCopy[i]) / 4;
}

} // namespace quotara
