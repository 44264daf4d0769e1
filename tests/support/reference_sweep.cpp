#include "reference_sweep.h"

#include "engine/parity_rule.h"

namespace quotara::tests {

void ReferenceSweep(CalculatorState& state, SeriesForm form, Dof a, Dof b) {
    for (int i = 1; i <= kLevels; ++i)
        state.ProbTable[i] = i * 0.001;
    double F = 0.01;
    for (int j = 1; j <= kLevels; ++j) {
        for (int n = 0; n < 100000; ++n) {
            F = F + 0.0001;
            if (SeriesFraction(form, a, b, F) > state.ProbTable[j]) {
                state.FTable[j] = F;
                break;
            }
        }
    }
}

void ReferenceQuantileTable(CalculatorState& state) {
    const ParityPlan plan = PlanFor(state.DFnum, state.DFden);
    ReferenceSweep(state, plan.below.form, plan.below.a, plan.below.b);
    if (!plan.above) return;
    state.FTableCopy = state.FTable;
    ReferenceSweep(state, plan.above->form, plan.above->a, plan.above->b);
    for (int i = 1; i <= kLevels; ++i)
        state.FTable[i] = (3 * state.FTable[i] + state.FTableCopy[i]) / 4;
}

} // namespace quotara::tests
