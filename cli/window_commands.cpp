#include "window_commands.h"

#include "arguments.h"
#include "engine/calculator_state.h"
#include "engine/density_table.h"
#include "engine/parity_rule.h"
#include "engine/quantile_table.h"
#include "engine/series.h"
#include "platform/numbers.h"

namespace quotara::cli {
namespace {

// Numbers go out with a point whatever the user's locale says.
constexpr char kSeparator = '.';

} // namespace

void Prob(const std::vector<std::string>& values, std::ostream& out) {
    ExpectCount(values, "prob", "NUM DEN F");
    const auto n = ReadDegreesOfFreedom(values[0], "NUM");
    const auto d = ReadDegreesOfFreedom(values[1], "DEN");
    const double F = ReadFtestValue(values[2]);
    const double P = ParityProbability(n, d, F);
    out << FullPrecision(P) << '\t' << ResultText(P, kSeparator) << '\n';
}

void Series(const std::vector<std::string>& values, std::ostream& out) {
    ExpectCount(values, "series", "O|E A B F");
    if (values[0] != "O" && values[0] != "E")
        throw UsageError("the series is O or E, not '" + values[0] + "'");
    const auto a = ReadDegreesOfFreedom(values[1], "A");
    const auto b = ReadDegreesOfFreedom(values[2], "B");
    const double F = ReadFtestValue(values[3]);
    out << FullPrecision(values[0] == "O" ? FdisO(a, b, F) : FdisE(a, b, F)) << '\n';
}

void Quantiles(const std::vector<std::string>& values, std::ostream& out) {
    ExpectCount(values, "quantiles", "NUM DEN");
    CalculatorState state;
    state.DFnum = ReadDegreesOfFreedom(values[0], "NUM");
    state.DFden = ReadDegreesOfFreedom(values[1], "DEN");
    BuildQuantileTable(state);
    for (int i = 1; i <= kLevels; ++i)
        out << i << '\t' << FullPrecision(state.ProbTable[i]) << '\t'
            << FullPrecision(state.FTable[i]) << '\n';
}

void Density(const std::vector<std::string>& values, std::ostream& out) {
    ExpectCount(values, "density", "NUM DEN F");
    CalculatorState state;
    state.DFnum = ReadDegreesOfFreedom(values[0], "NUM");
    state.DFden = ReadDegreesOfFreedom(values[1], "DEN");
    const double F = ReadFtestValue(values[2]);
    if (F <= 0) throw UsageError("the density needs an F-test value above 0");
    MakeDensityTable(state, F);
    for (int i = 1; i <= kLevels; ++i)
        out << i << '\t' << FullPrecision(state.FTable[i]) << '\t'
            << FullPrecision(state.ProbTable[i]) << '\t' << FullPrecision(state.DensTable[i])
            << '\n';
}

} // namespace quotara::cli
