// The command line's grammar: CLI11 reads the commands, their options and --help; each command's
// values are read by the command itself, which names what it refuses.
#include "cli.h"

#include "arguments.h"
#include "batch.h"
#include "exact.h"
#include "quotara_version.h"
#include "render.h"
#include "window_commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

namespace quotara::cli {
namespace {

constexpr const char* kDescription =
    "F-distribution calculator: the cumulative probability in percent that the window shows for\n"
    "the degrees of freedom NUM (numerator) and DEN (denominator) and an F-test value F (decimal\n"
    "point or comma), its pictures, and exact values of the F distribution. Numbers are printed\n"
    "with a point. cdf, pvalue and critical read rows of their values from standard input when\n"
    "given - in their place, and print one result per row.";

// One command: its CLI11 entry, the values after its name, and what it does with them.
struct Command {
    CLI::App* app = nullptr;
    std::vector<std::string> values;
    std::function<void(Command&)> run;
};

class Grammar {
public:
    Grammar(std::istream& in, std::ostream& out, std::ostream& err)
        : in_(in), out_(out), err_(err) {
        app_.description(kDescription);
        app_.name("quotara-cli");
        app_.add_flag("--version", version_, "Print the version and stop");
        app_.require_subcommand(0, 1);
        app_.get_formatter()->column_width(14);
        AddCommands();
    }

    int Run(std::vector<std::string> args);

private:
    Command& Add(const std::string& name, const std::string& synopsis, const std::string& what,
                 std::function<void(Command&)> run) {
        auto command = std::make_unique<Command>();
        command->app = app_.add_subcommand(name, synopsis + ": " + what);
        command->app->add_option("values", command->values, "what the command reads")
            ->expected(0, -1)
            ->type_name(synopsis);
        // Unknown options and words are collected and named by Run.
        command->app->allow_extras();
        command->run = std::move(run);
        commands_.push_back(std::move(command));
        return *commands_.back();
    }

    // A command printing one value per row: its values, or rows of them when given "-".
    void AddRows(const std::string& name, const std::string& synopsis, const std::string& what,
                 std::string (*row)(const std::vector<std::string>&)) {
        Add(name, synopsis, what, [this, row](Command& c) {
            if (AsksForRows(c.values)) {
                if (!RunRows(in_, out_, err_, row)) failedRows_ = true;
            } else {
                out_ << row(c.values) << '\n';
            }
        });
    }

    void AddCommands();

    CLI::App app_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    bool version_ = false;
    bool failedRows_ = false;
    std::vector<std::unique_ptr<Command>> commands_;
    TableOptions table_;
    RenderOptions render_;
    std::string scale_;
};

void Grammar::AddCommands() {
    Add("prob", "NUM DEN F", "The probability in percent and the text the result field shows.",
        [this](Command& c) { Prob(c.values, out_); });
    Add("series", "O|E A B F", "One series in percent (O exact for even B, E for even A).",
        [this](Command& c) { Series(c.values, out_); });
    Add("quantiles", "NUM DEN", "The quantile table of a graph command: i, level, F.",
        [this](Command& c) { Quantiles(c.values, out_); });
    Add("density", "NUM DEN F", "The density tabulation for F above 0: i, F, probability, density.",
        [this](Command& c) { Density(c.values, out_); });

    Command& render =
        Add("render", "waiting|prob|ftest|density NUM DEN F",
            "The picture the window shows after that command: -o FILE (.png, .svg, .pdf).",
            [this](Command& c) {
                if (c.app->count("--scale")) render_.scale = scale_;
                Render(c.values, render_);
            });
    render.app->add_option("-o,--output", render_.output, "The file: .png, .svg or .pdf")
        ->type_name("FILE");
    render.app
        ->add_option("--scale", scale_,
                     "1 to 4 times 425 x 289 pixels; PNG only: SVG and PDF are drawings")
        ->type_name("S");

    AddRows("cdf", "NUM DEN F", "Exact P(X <= F); NUM and DEN above 0 or inf.", Cdf);
    AddRows("pvalue", "NUM DEN F", "Exact P(X > F), computed directly (never 1 - cdf).", Pvalue);
    AddRows("critical", "NUM DEN ALPHA", "The F with P(X > F) = ALPHA, 0 < ALPHA < 1.", Critical);

    Command& table =
        Add("table", "ALPHA", "Critical values of ALPHA: denominators down, numerators across.",
            [this](Command& c) { Table(c.values, table_, out_); });
    table.app->add_option("--num", table_.numerators, "Numerators, like 1-10,12,15,inf")
        ->type_name("LIST");
    table.app
        ->add_option("--den", table_.denominators, "Denominators (the classic list unless given)")
        ->type_name("LIST");
    table.app->add_option("--digits", table_.digits, "Decimals, 0 to 15 (4 unless given)")
        ->type_name("N")
        ->check(CLI::Range(0, 15));
    table.app->add_option("--format", table_.format, "tsv (the default), csv or markdown")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"tsv", "csv", "markdown"}));
}

// CLI11's words for a refused option, made into one line that names the option.
std::string Refusal(const CLI::ParseError& e) {
    std::string message = e.what();
    const std::string name = e.get_name();
    if (name == "ArgumentMismatch") {
        const auto colon = message.find(':');
        if (colon != std::string::npos && message.find("missing") != std::string::npos)
            return message.substr(0, colon) + " needs a value";
    }
    return message;
}

int Grammar::Run(std::vector<std::string> args) {
    std::reverse(args.begin(), args.end()); // CLI11 takes the arguments last first
    try {
        app_.parse(args);
    } catch (const CLI::CallForHelp&) {
        out_ << app_.help(); // the chosen command's help when --help follows one
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out_ << app_.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ExtrasError&) {
        // Only the top level refuses extras: a word that is no command.
        const auto rest = app_.remaining();
        err_ << "quotara-cli: unknown command '" << Escaped(rest.empty() ? "" : rest.front())
             << "'; see quotara-cli --help\n";
        return 2;
    } catch (const CLI::ParseError& e) {
        err_ << "quotara-cli: " << Escaped(Refusal(e)) << '\n';
        return 2;
    }
    if (version_) {
        out_ << "quotara-cli " << QUOTARA_VERSION << '\n';
        return 0;
    }
    for (const auto& command : commands_) {
        if (!command->app->parsed()) continue;
        try {
            const auto extras = command->app->remaining();
            if (!extras.empty()) {
                const std::string& first = extras.front();
                throw UsageError(command->app->get_name() + ": " +
                                 (first.rfind("-", 0) == 0 && first.size() > 1
                                      ? "unknown option '" + first + "'"
                                      : "unknown argument '" + first + "'") +
                                 "; see quotara-cli " + command->app->get_name() + " --help");
            }
            command->run(*command);
        } catch (const UsageError& e) {
            out_.flush();
            err_ << "quotara-cli: " << Escaped(e.what()) << '\n';
            return 2;
        }
        out_.flush();
        return failedRows_ ? 2 : 0;
    }
    err_ << "quotara-cli: a command is missing; see quotara-cli --help\n";
    return 2;
}

} // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
    Grammar grammar(in, out, err);
    return grammar.Run(args);
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return Run(args, std::cin, out, err);
}

} // namespace quotara::cli
