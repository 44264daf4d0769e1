#include "exact.h"

#include "arguments.h"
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

// A list like 1-10,12,15,inf: whole-number ranges, single numbers above 0 (with a point), inf.
std::vector<double> ReadList(const std::string& text, const char* option) {
    const auto fail = [&] {
        return UsageError(std::string(option) + ": '" + text +
                          "' is no list like 1-10,12,15,inf of numbers above 0");
    };
    std::vector<double> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        if (IsInfinityText(item)) {
            values.push_back(kInf);
        } else if (dash != std::string::npos && dash > 0) {
            int from = 0;
            int to = 0;
            const auto [p1, e1] = std::from_chars(item.data(), item.data() + dash, from);
            const auto [p2, e2] =
                std::from_chars(item.data() + dash + 1, item.data() + item.size(), to);
            if (e1 != std::errc() || e2 != std::errc() || p1 != item.data() + dash ||
                p2 != item.data() + item.size() || from < 1 || to < from || to - from > 10000)
                throw fail();
            for (int v = from; v <= to; ++v)
                values.push_back(v);
        } else {
            try {
                const double v = ParseDecimal(item, '.');
                if (!(v > 0) || std::isinf(v)) throw fail();
                values.push_back(v);
            } catch (const std::runtime_error&) {
                throw fail();
            }
        }
        start = comma + 1;
    }
    return values;
}

std::vector<double> Numbers(std::initializer_list<std::pair<int, int>> ranges,
                            std::initializer_list<double> more) {
    std::vector<double> values;
    for (const auto& [from, to] : ranges)
        for (int v = from; v <= to; ++v)
            values.push_back(v);
    values.insert(values.end(), more);
    return values;
}

// Degrees of freedom and critical values may be infinite; they print as inf.
std::string NumberText(double value) {
    return std::isinf(value) ? "inf" : Shortest(value);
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

std::string TableCell(double value, int digits) {
    if (std::isinf(value)) return "inf";
    const double smallest = std::pow(10.0, -digits);
    if (value == 0 || (value >= smallest && value < 1e15)) return Format(1, digits, value, '.');
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

void CriticalValueTable(const std::vector<std::string>& values,
                        const CriticalValueTableOptions& options, std::ostream& out) {
    if (values.empty()) throw UsageError("'table' needs ALPHA first; see quotara-cli table --help");
    if (values.size() > 1)
        throw UsageError("table: '" + values[1] + "' is unknown; 'table' takes ALPHA and options");
    const double alpha = ReadAlpha(values[0]);
    // The classic printed table.
    const std::vector<double> nums =
        options.numerators.empty() ? Numbers({{1, 10}}, {12, 15, 20, 24, 30, 40, 60, 120, kInf})
                                   : ReadList(options.numerators, "--num");
    const std::vector<double> dens = options.denominators.empty()
                                         ? Numbers({{1, 30}}, {40, 60, 120, kInf})
                                         : ReadList(options.denominators, "--den");

    const bool markdown = options.format == "markdown";
    const std::string separator = options.format == "csv" ? "," : markdown ? " | " : "\t";
    const auto row = [&](const std::vector<std::string>& cells) {
        std::string line = markdown ? "| " : "";
        for (std::size_t c = 0; c < cells.size(); ++c)
            line += (c ? separator : "") + cells[c];
        out << line << (markdown ? " |" : "") << '\n';
    };
    std::vector<std::string> header = {"den\\num"};
    for (double n : nums)
        header.push_back(NumberText(n));
    row(header);
    if (markdown) row(std::vector<std::string>(header.size(), "---:"));

    for (double den : dens) {
        std::vector<std::string> cells = {NumberText(den)};
        for (double num : nums)
            cells.push_back(TableCell(*ExactFDistribution::Make(num, den).value().Critical(alpha),
                                      options.digits));
        row(cells);
    }
}

} // namespace quotara::cli
