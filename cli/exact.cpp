#include "exact.h"

#include "arguments.h"
#include "critical_table.h"
#include "f_distribution.h"
#include "numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quotara::cli {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The degrees of freedom of a command: real numbers above 0, or inf.
ExactFDistribution DistributionFor(const std::string& num, const std::string& den) {
    const double n = ReadRealDegreesOfFreedom(num, "NUM");
    const double d = ReadRealDegreesOfFreedom(den, "DEN");
    return ExactFDistribution::Make(n, d).value(); // both checked above 0
}

// Degrees of freedom and critical values may be infinite; they print as inf.
std::string NumberText(double value) {
    return std::isinf(value) ? "inf" : Shortest(value);
}

// The option's list, or the classic one when none is given.
std::vector<double> ListOr(const std::string& text, const char* option,
                           std::vector<double> (*classic)()) {
    if (text.empty()) return classic();
    try {
        return ReadDegreesOfFreedomList(text);
    } catch (const std::invalid_argument& e) {
        throw UsageError(std::string(option) + ": " + e.what());
    }
}

} // namespace

std::string Cdf(const std::vector<std::string>& values) {
    ExpectCount(values, "cdf", "NUM DEN F");
    const ExactFDistribution d = DistributionFor(values[0], values[1]);
    return Shortest(d.LowerTail(ReadExactFtestValue(values[2])));
}

std::string Pvalue(const std::vector<std::string>& values) {
    ExpectCount(values, "pvalue", "NUM DEN F");
    const ExactFDistribution d = DistributionFor(values[0], values[1]);
    return Shortest(d.UpperTail(ReadExactFtestValue(values[2])));
}

std::string Critical(const std::vector<std::string>& values) {
    ExpectCount(values, "critical", "NUM DEN ALPHA");
    const ExactFDistribution d = DistributionFor(values[0], values[1]);
    return NumberText(*d.Critical(ReadAlpha(values[2])));
}

void CriticalValueTable(const std::vector<std::string>& values,
                        const CriticalValueTableOptions& options, std::ostream& out) {
    if (values.empty()) throw UsageError("'table' needs ALPHA first; see quotara-cli table --help");
    if (values.size() > 1)
        throw UsageError("table: '" + values[1] + "' is unknown; 'table' takes ALPHA and options");
    const double alpha = ReadAlpha(values[0]);
    const CriticalTable table =
        BuildCriticalTable(alpha, ListOr(options.numerators, "--num", ClassicNumerators),
                           ListOr(options.denominators, "--den", ClassicDenominators));
    const TableFormat format = options.format == "csv"        ? TableFormat::Csv
                               : options.format == "markdown" ? TableFormat::Markdown
                                                              : TableFormat::Tsv;
    out << FormatCriticalTable(table, options.digits, format);
}

} // namespace quotara::cli
