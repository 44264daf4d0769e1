#include "exact.h"

#include "arguments.h"
#include "engine/f_distribution.h"
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace quotara::cli {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The degrees of freedom of a command: real numbers above 0, or inf.
ExactFDistribution DistributionFor(const std::string& num, const std::string& den) {
    const double n = ReadRealDegreesOfFreedom(num, "NUM");
    const double d = ReadRealDegreesOfFreedom(den, "DEN");
    return ExactFDistribution::Make(n, d).value(); // both checked above 0
}

void ExpectCount(const std::vector<std::string>& args, std::size_t count) {
    if (args.size() != count)
        throw UsageError("'" + args[0] + "' takes " + std::to_string(count - 1) +
                         " arguments; see quotara-cli --help");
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
        if (item == "inf") {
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

void Cdf(const std::vector<std::string>& args, std::ostream& out) {
    ExpectCount(args, 4);
    const ExactFDistribution d = DistributionFor(args[1], args[2]);
    out << Shortest(d.LowerTail(ReadFtestValue(args[3]))) << '\n';
}

void Pvalue(const std::vector<std::string>& args, std::ostream& out) {
    ExpectCount(args, 4);
    const ExactFDistribution d = DistributionFor(args[1], args[2]);
    out << Shortest(d.UpperTail(ReadFtestValue(args[3]))) << '\n';
}

void Critical(const std::vector<std::string>& args, std::ostream& out) {
    ExpectCount(args, 4);
    const ExactFDistribution d = DistributionFor(args[1], args[2]);
    out << NumberText(*d.Critical(ReadAlpha(args[3]))) << '\n';
}

void Table(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() < 2 || args[1].rfind("--", 0) == 0)
        throw UsageError("'table' needs ALPHA first; see quotara-cli --help");
    const double alpha = ReadAlpha(args[1]);
    // The classic printed table.
    std::vector<double> nums = Numbers({{1, 10}}, {12, 15, 20, 24, 30, 40, 60, 120, kInf});
    std::vector<double> dens = Numbers({{1, 30}}, {40, 60, 120, kInf});
    int digits = 4;
    std::string format = "tsv";
    for (std::size_t i = 2; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
        const std::string& value = args[i + 1];
        if (option == "--num") {
            nums = ReadList(value, "--num");
        } else if (option == "--den") {
            dens = ReadList(value, "--den");
        } else if (option == "--digits") {
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), digits);
            if (ec != std::errc() || end != value.data() + value.size() || digits < 0 ||
                digits > 15)
                throw UsageError("--digits: '" + value + "' is no whole number from 0 to 15");
        } else if (option == "--format") {
            if (value != "tsv" && value != "csv" && value != "markdown")
                throw UsageError("--format: '" + value + "' is not tsv, csv or markdown");
            format = value;
        } else {
            throw UsageError("table: unknown option '" + option + "'");
        }
    }

    const bool markdown = format == "markdown";
    const std::string separator = format == "csv" ? "," : markdown ? " | " : "\t";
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

    const std::string cellFormat = "%1." + std::to_string(digits) + "f";
    for (double den : dens) {
        std::vector<std::string> cells = {NumberText(den)};
        for (double num : nums) {
            const double F = *ExactFDistribution::Make(num, den).value().Critical(alpha);
            cells.push_back(std::isinf(F) ? "inf" : Format(cellFormat, F, '.'));
        }
        row(cells);
    }
}

} // namespace quotara::cli
