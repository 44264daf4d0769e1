#include "density_table.h"

namespace quotara {

double GetProb(Dof a, Dof b, double F) {
    const double E = FdisE(a, b, F);
    const double O = FdisO(a, b, F);
    const auto sum = static_cast<double>(a + b);
    double G = a * E / sum + b * O / sum;
    if (G > 99) G = 99;
    if (G < 0.1) G = 0.1;
    return G;
}

void MakeDensityTable(CalculatorState& state, double x) {
    for (int i = 2; i <= kLevels; ++i) {
        state.FTable[i] = (i / 99.0) * x;
        state.ProbTable[i] = GetProb(state.DFnum, state.DFden, state.FTable[i]);
    }
    state.ProbTable[1] = state.ProbTable[2];
    for (int k = 1; k < kLevels; ++k) {
        const double dF = state.FTable[k + 1] - state.FTable[k];
        // A grid of zero width (x = 0, or FTable[1] equal to FTable[2]) has no slope to take.
        state.DensTable[k] = dF == 0 ? 0.0 : (state.ProbTable[k + 1] - state.ProbTable[k]) / dF;
    }
}

} // namespace quotara
