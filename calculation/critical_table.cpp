#include "critical_table.h"

#include "f_distribution.h"
#include "numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quotara {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool IsInfinity(const std::string& text) {
    if (text.size() != 3) return false;
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    return lower(text[0]) == 'i' && lower(text[1]) == 'n' && lower(text[2]) == 'f';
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

} // namespace

std::vector<double> ClassicNumerators() {
    return Numbers({{1, 10}}, {12, 15, 20, 24, 30, 40, 60, 120, kInf});
}

std::vector<double> ClassicDenominators() {
    return Numbers({{1, 30}}, {40, 60, 120, kInf});
}

std::vector<double> ReadDegreesOfFreedomList(const std::string& text) {
    const auto fail = [&] {
        return std::invalid_argument("'" + text +
                                     "' is no list like 1-10,12,15,inf of numbers above 0");
    };
    std::vector<double> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        if (IsInfinity(item)) {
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

CriticalTable BuildCriticalTable(double alpha, const std::vector<double>& numerators,
                                 const std::vector<double>& denominators) {
    CriticalTable table{alpha, numerators, denominators, {}};
    table.values.reserve(denominators.size());
    for (double den : denominators) {
        std::vector<double>& row = table.values.emplace_back();
        row.reserve(numerators.size());
        for (double num : numerators)
            row.push_back(
                ExactFDistribution::Make(num, den).value().Critical(alpha).value_or(kInf));
    }
    return table;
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

std::string DegreesOfFreedomHeading(double value) {
    return std::isinf(value) ? "inf" : Shortest(value);
}

std::string FormatCriticalTable(const CriticalTable& table, int digits, TableFormat format) {
    const bool markdown = format == TableFormat::Markdown;
    const std::string separator = format == TableFormat::Csv ? "," : markdown ? " | " : "\t";
    std::string out;
    const auto row = [&](const std::vector<std::string>& cells) {
        out += markdown ? "| " : "";
        for (std::size_t c = 0; c < cells.size(); ++c)
            out += (c ? separator : "") + cells[c];
        out += markdown ? " |\n" : "\n";
    };
    std::vector<std::string> header = {"den\\num"};
    for (double n : table.numerators)
        header.push_back(DegreesOfFreedomHeading(n));
    row(header);
    if (markdown) row(std::vector<std::string>(header.size(), "---:"));
    for (std::size_t r = 0; r < table.denominators.size(); ++r) {
        std::vector<std::string> cells = {DegreesOfFreedomHeading(table.denominators[r])};
        for (double value : table.values[r])
            cells.push_back(TableCell(value, digits));
        row(cells);
    }
    return out;
}

} // namespace quotara
