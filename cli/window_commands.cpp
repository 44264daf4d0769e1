#include "window_commands.h"

#include "arguments.h"
#include "density_table.h"
#include "numbers.h"
#include "parity_rule.h"
#include "quantile_table.h"
#include "series.h"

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
    out << FullPrecision(values[0] == "O" ? OFormPercent(a, b, F) : EFormPercent(a, b, F)) << '\n';
}

void Quantiles(const std::vector<std::string>& values, std::ostream& out) {
    ExpectCount(values, "quantiles", "NUM DEN");
    const auto n = ReadDegreesOfFreedom(values[0], "NUM");
    const auto d = ReadDegreesOfFreedom(values[1], "DEN");
    const QuantileTable table = BuildQuantileTable(n, d);
    for (int j = 0; j < kQuantileLevels; ++j)
        out << j + 1 << '\t' << FullPrecision(table.cumulativeFraction[j]) << '\t'
            << FullPrecision(table.f[j]) << '\n';
}

void Density(const std::vector<std::string>& values, std::ostream& out) {
    ExpectCount(values, "density", "NUM DEN F");
    const auto n = ReadDegreesOfFreedom(values[0], "NUM");
    const auto d = ReadDegreesOfFreedom(values[1], "DEN");
    const double F = ReadFtestValue(values[2]);
    if (F <= 0) throw UsageError("the density needs an F-test value above 0");
    if (F > kLargestDensityF)
        throw UsageError("the density needs an F-test value of at most " +
                         Shortest(kLargestDensityF) + ", where its grid ends within the doubles");
    const DensityTable table = MakeDensityTable(n, d, F);
    for (int i = 0; i < kDensityPoints; ++i)
        out << i + 1 << '\t' << FullPrecision(table.f[i]) << '\t'
            << FullPrecision(table.cumulativePercent[i]) << '\t'
            << FullPrecision(table.percentPerUnitF[i]) << '\n';
}

} // namespace quotara::cli
