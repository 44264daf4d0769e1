#include "quantile_table.h"

#include "parity_rule.h"

namespace quotara {
namespace {

constexpr double kStart = 0.01;
constexpr double kStep = 0.0001;
constexpr int kMaxStepsPerLevel = 100000;

std::int64_t Sweep(CalculatorState& state, SeriesForm form, Dof a, Dof b) {
    for (int i = 1; i <= kLevels; ++i)
        state.ProbTable[i] = i * 0.001;

    std::int64_t steps = 0;
    // A running sum that is never reset: the stored F values carry its accumulated rounding.
    double F = kStart;
    for (int j = 1; j <= kLevels; ++j) {
        for (int n = 0; n < kMaxStepsPerLevel; ++n) {
            F = F + kStep;
            ++steps;
            if (SeriesFraction(form, a, b, F) > state.ProbTable[j]) {
                state.FTable[j] = F;
                break;
            }
        }
    }
    return steps;
}

void CopyAndAverage(CalculatorState& state, Dof a1, Dof b1, Dof a2, Dof b2, SeriesForm form,
                    std::int64_t& steps) {
    steps += Sweep(state, form, a1, b1);
    for (int i = 1; i <= kLevels; ++i)
        state.FTableCopy[i] = state.FTable[i];
    steps += Sweep(state, form, a2, b2);
    for (int i = 1; i <= kLevels; ++i)
        state.FTable[i] = (3 * state.FTable[i] + state.FTableCopy[i]) / 4;
}

} // namespace

std::int64_t MakeProbs(CalculatorState& state, Dof a, Dof b) {
    return Sweep(state, SeriesForm::O, a, b);
}

std::int64_t MakeProbsE(CalculatorState& state, Dof a, Dof b) {
    return Sweep(state, SeriesForm::E, a, b);
}

std::int64_t BuildQuantileTable(CalculatorState& state) {
    const Dof n = state.DFnum;
    const Dof d = state.DFden;
    if (IsEven(n) && IsEven(d)) return n > d ? MakeProbs(state, n, d) : MakeProbsE(state, n, d);
    if (IsEven(n)) return MakeProbsE(state, n, d);
    if (IsEven(d)) return MakeProbs(state, n, d);
    if (n == 1 && d == 1) return MakeProbsE(state, 1, 1);

    std::int64_t steps = 0;
    if (n < d)
        CopyAndAverage(state, n, d - 1, n, d + 1, SeriesForm::O, steps);
    else
        CopyAndAverage(state, n - 1, d, n + 1, d, SeriesForm::E, steps);
    return steps;
}

} // namespace quotara
