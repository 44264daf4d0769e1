#include "cli.h"

#include "arguments.h"
#include "engine/calculator_state.h"
#include "engine/density_table.h"
#include "engine/parity_rule.h"
#include "engine/quantile_table.h"
#include "engine/series.h"
#include "exact.h"
#include "platform/numbers.h"
#include "quotara_version.h"
#include "render.h"

#include <ostream>

namespace quotara::cli {
namespace {

// Numbers go out with a point whatever the user's locale says.
constexpr char kSeparator = '.';

constexpr const char* kHelp =
    "Usage: quotara-cli COMMAND ARGUMENTS\n"
    "F-distribution calculator: cumulative probability in percent for the degrees of freedom\n"
    "NUM (numerator) and DEN (denominator) and an F-test value F (decimal point or comma).\n"
    "\n"
    "Commands:\n"
    "  prob NUM DEN F         probability and the text the result field shows for it\n"
    "  series O|E A B F       one series in percent (O: exact for even B, E: exact for even A)\n"
    "  quantiles NUM DEN      the quantile table of one graph command: i, level, F\n"
    "  density NUM DEN F      the density tabulation for F > 0: i, F, probability, density\n"
    "  render waiting|prob|ftest|density NUM DEN F -o FILE [--scale S]\n"
    "                         the picture the window shows after that command, as PNG\n"
    "                         (S from 1 to 4 times 425 x 289 pixels), SVG or PDF by FILE's\n"
    "                         extension\n"
    "\n"
    "Exact values (NUM and DEN: real numbers above 0, or inf):\n"
    "  cdf NUM DEN F          P(X <= F) as a fraction\n"
    "  pvalue NUM DEN F       P(X > F), computed directly (no 1 - cdf)\n"
    "  critical NUM DEN ALPHA the F with P(X > F) = ALPHA, 0 < ALPHA < 1\n"
    "  table ALPHA [--num LIST] [--den LIST] [--digits N] [--format tsv|csv|markdown]\n"
    "                         critical values, denominators down, numerators across;\n"
    "                         LIST like 1-10,12,15,inf; 4 decimals unless --digits\n"
    "  --version              the version\n"
    "  --help                 this text\n";

void ExpectCount(const std::vector<std::string>& args, std::size_t count) {
    if (args.size() != count)
        throw UsageError("'" + args[0] + "' takes " + std::to_string(count - 1) +
                         " arguments; see quotara-cli --help");
}

void Prob(const std::vector<std::string>& args, std::ostream& out) {
    ExpectCount(args, 4);
    const auto n = ReadDegreesOfFreedom(args[1], "NUM");
    const auto d = ReadDegreesOfFreedom(args[2], "DEN");
    const double F = ReadFtestValue(args[3]);
    const double P = ParityProbability(n, d, F);
    out << FullPrecision(P) << '\t' << Format("%4.1f", P, kSeparator) << '\n';
}

void Series(const std::vector<std::string>& args, std::ostream& out) {
    ExpectCount(args, 5);
    if (args[1] != "O" && args[1] != "E")
        throw UsageError("the series is O or E, not '" + args[1] + "'");
    const auto a = ReadDegreesOfFreedom(args[2], "A");
    const auto b = ReadDegreesOfFreedom(args[3], "B");
    const double F = ReadFtestValue(args[4]);
    out << FullPrecision(args[1] == "O" ? FdisO(a, b, F) : FdisE(a, b, F)) << '\n';
}

void Quantiles(const std::vector<std::string>& args, std::ostream& out) {
    ExpectCount(args, 3);
    CalculatorState state;
    state.DFnum = ReadDegreesOfFreedom(args[1], "NUM");
    state.DFden = ReadDegreesOfFreedom(args[2], "DEN");
    BuildQuantileTable(state);
    for (int i = 1; i <= kLevels; ++i)
        out << i << '\t' << FullPrecision(state.ProbTable[i]) << '\t'
            << FullPrecision(state.FTable[i]) << '\n';
}

void Density(const std::vector<std::string>& args, std::ostream& out) {
    ExpectCount(args, 4);
    CalculatorState state;
    state.DFnum = ReadDegreesOfFreedom(args[1], "NUM");
    state.DFden = ReadDegreesOfFreedom(args[2], "DEN");
    const double F = ReadFtestValue(args[3]);
    if (F <= 0) throw UsageError("the density needs an F-test value above 0");
    MakeDensityTable(state, F);
    for (int i = 1; i <= kLevels; ++i)
        out << i << '\t' << FullPrecision(state.FTable[i]) << '\t'
            << FullPrecision(state.ProbTable[i]) << '\t' << FullPrecision(state.DensTable[i])
            << '\n';
}

} // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "quotara-cli: a command is missing; see quotara-cli --help\n";
        return 2;
    }
    try {
        const std::string& command = args[0];
        if (command == "--help" || command == "-h") {
            out << kHelp;
        } else if (command == "--version") {
            out << "quotara-cli " << QUOTARA_VERSION << '\n';
        } else if (command == "prob") {
            Prob(args, out);
        } else if (command == "series") {
            Series(args, out);
        } else if (command == "quantiles") {
            Quantiles(args, out);
        } else if (command == "density") {
            Density(args, out);
        } else if (command == "cdf") {
            Cdf(args, out);
        } else if (command == "pvalue") {
            Pvalue(args, out);
        } else if (command == "critical") {
            Critical(args, out);
        } else if (command == "table") {
            Table(args, out);
        } else if (command == "render") {
            Render(args);
        } else {
            throw UsageError("unknown command '" + command + "'; see quotara-cli --help");
        }
    } catch (const UsageError& e) {
        err << "quotara-cli: " << e.what() << '\n';
        return 2;
    }
    out.flush();
    return 0;
}

} // namespace quotara::cli
