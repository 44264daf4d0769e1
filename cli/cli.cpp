// The command line's grammar: CLI11 reads the commands, their options and --help; each command's
// values are read by the command itself, which names what it refuses.
#include "cli.h"

#include "analysis_rerun.h"
#include "arguments.h"
#include "batch.h"
#include "effect_command.h"
#include "exact.h"
#include "f_command.h"
#include "noncentral_command.h"
#include "output_stream.h"
#include "power_command.h"
#include "quotara_version.h"
#include "quoting.h"
#include "render.h"
#include "window_commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

#include <unistd.h>

namespace quotara::cli {
namespace {

// Progress is for a person watching: standard error on a terminal, never a file or a pipe.
std::ostream* ProgressTo(std::ostream& err) {
    return err.rdbuf() == std::cerr.rdbuf() && ::isatty(STDERR_FILENO) ? &err : nullptr;
}

constexpr const char* kDescription =
    "F-distribution calculator: the cumulative probability in percent that the window shows for\n"
    "the degrees of freedom NUM (numerator) and DEN (denominator) and an F-test value F (decimal\n"
    "point or comma), its pictures, and exact values of the F distribution. Numbers are printed\n"
    "with a point. cdf, pvalue, critical, ncf and effect read rows of their values from standard "
    "input when\n"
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

    // A command printing one value per row: its values, or rows of them when given "-" (after
    // the values every row shares).
    void AddRows(const std::string& name, const std::string& synopsis, const std::string& what,
                 std::string (*row)(const std::vector<std::string>&)) {
        Add(name, synopsis, what, [this, row](Command& c) {
            if (AsksForRows(c.values))
                RunRowsOf(c, row);
            else
                out_ << row(c.values) << '\n';
        });
    }

    void RunRowsOf(const Command& c,
                   const std::function<std::string(const std::vector<std::string>&)>& row) {
        rowsEnd_ = RunRows(in_, out_, err_, SharedByRows(c.values), row);
    }

    void AddCommands();
    void AddResearchCommands();
    void AddCohensF();

    CLI::App app_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    bool version_ = false;
    RowsEnd rowsEnd_ = RowsEnd::AllWent;
    int status_ = 0; // a command run again from a file: its own status
    std::vector<std::unique_ptr<Command>> commands_;
    CriticalValueTableOptions table_;
    PowerOptions power_;
    std::string powerFrom_;
    EffectOptions effect_;
    FOptions cohensF_;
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
            [this](Command& c) { CriticalValueTable(c.values, table_, out_); });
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
    AddResearchCommands();
}

void Grammar::AddResearchCommands() {
    AddRows("ncf", "cdf|pvalue|density|critical DF1 DF2 LAMBDA F|ALPHA",
            "The noncentral F: P(X <= F), P(X > F), the density, or the F with P(X > F) = ALPHA.",
            Noncentral);

    Command& power = Add("power", "DESIGN",
                         "Power and sample size: DESIGN anova, special, regression, increase, "
                         "within, between, interaction, means, cells, ancova, hotelling or "
                         "variances; DESIGN - reads rows of options.",
                         [this](Command& c) {
                             if (c.app->count("--from")) {
                                 status_ = RerunAnalysis(c.values, *c.app, in_, out_, err_);
                                 return;
                             }
                             power_.given = GivenOptions(*c.app);
                             power_.progress = ProgressTo(err_);
                             if (AsksForRows(c.values))
                                 RunRowsOf(c, [this](const std::vector<std::string>& row) {
                                     return PowerRow(row, power_);
                                 });
                             else
                                 Power(c.values, power_, out_);
                         });
    CLI::App& p = *power.app;
    p.add_option("--solve", power_.solve, "n, power, effect, alpha or compromise")
        ->check(CLI::IsMember({"n", "power", "effect", "alpha", "compromise"}));
    p.add_option("--alpha", power_.alpha, "Significance level (0.05 unless given)");
    p.add_option("--power", power_.power, "Power, 1 - beta");
    p.add_option("--n", power_.n,
                 "Total sample size (means, cells: the sizes N1,N2,... or one for all)");
    p.add_option("--f", power_.f, "Cohen's f");
    p.add_option("--f2", power_.f2, "Cohen's f squared");
    p.add_option("--r2", power_.r2, "R squared, f2 = R2 / (1 - R2) (regression)");
    p.add_option("--r2-change", power_.r2Change,
                 "R squared increase, f2 = change / (1 - full) (increase)");
    p.add_option("--r2-full", power_.r2Full, "R squared of the full model (increase)");
    p.add_option("--ratio", power_.ratio, "beta / alpha, for compromise");
    p.add_option("--groups", power_.groups, "Groups k (cells g for special)");
    p.add_option("--df1", power_.df1, "Numerator degrees of freedom u (special)");
    p.add_option("--predictors", power_.predictors, "Predictors p (regression, increase)");
    p.add_option("--tested", power_.tested, "Tested predictors q (increase)");
    p.add_option("--measurements", power_.measurements, "Measurements m (repeated measures)");
    p.add_option("--rho", power_.rho, "Correlation among the measurements");
    p.add_option("--epsilon", power_.epsilon, "Nonsphericity correction (1 unless given)");
    p.add_option("--means", power_.means, "Group or cell means M1,M2,... (means, cells)");
    p.add_option("--sd", power_.sd, "Their common standard deviation (means, cells)");
    p.add_option(
        "--ratios", power_.ratios,
        "Allocation ratios R1,R2,... kept by --solve n (means, cells; equal unless given)");
    p.add_option("--levels", power_.levels, "Levels of the factors, like 2x3 (cells)");
    p.add_option("--effect", power_.effect,
                 "A, B, C, AxB, AxC, BxC or AxBxC (cells; A unless given)");
    p.add_option("--contrast", power_.contrast, "Weights W1,W2,... over the cells (cells)");
    p.add_option("--covariates", power_.covariates, "Covariates q (ancova)");
    p.add_option("--variables", power_.variables, "Response variables p (hotelling)");
    p.add_option("--delta", power_.delta, "Mahalanobis distance (hotelling)");
    p.add_option("--variance-ratio", power_.varianceRatio,
                 "Ratio of the two variances under the alternative (variances)");
    p.add_flag("--one-sided", power_.oneSided, "The tail the variance ratio points to (variances)");
    p.add_flag("--conventions", power_.conventions,
               "With --solve n: the N under Cohen's and the error-df lambda too");
    p.add_option("--grid", power_.grid,
                 "INPUT=FROM:TO:STEP or INPUT=V1,V2,...: the analysis at each value of INPUT (n, "
                 "f, f2, alpha, rho, epsilon, power); given twice, a grid of both")
        ->type_name("INPUT=...");
    p.add_option("--from", powerFrom_, "Run the analysis an analysis file (--format json) holds")
        ->type_name("FILE");
    p.add_option("--format", power_.format,
                 "text (the default) or json; a grid csv (the default), tsv or json")
        ->check(CLI::IsMember({"text", "json", "csv", "tsv"}));

    Command& effect =
        Add("effect", "F DF1 DF2",
            "Partial eta squared, Cohen's f, partial omega and epsilon squared, with intervals.",
            [this](Command& c) {
                if (AsksForRows(c.values))
                    RunRowsOf(c, [this](const std::vector<std::string>& row) {
                        return EffectRow(row, effect_);
                    });
                else
                    Effect(c.values, effect_, out_);
            });
    effect.app->add_option("--level", effect_.level, "Confidence level (0.95 unless given)");
    AddCohensF();
    effect.app->add_flag("--one-sided", effect_.oneSided, "A lower limit only");
    effect.app->add_option("--format", effect_.format, "text (the default) or json")
        ->check(CLI::IsMember({"text", "json"}));
}

void Grammar::AddCohensF() {
    Command& f = Add("f", "from-means|from-eta2|from-r2|from-delta-r2|from-d|from-f VALUES",
                     "Cohen's f, f squared and partial eta squared from means (with --sd), a "
                     "partial eta squared, R squared, an R squared increase (with --r2-full), "
                     "Cohen's d or an observed F with DF1 and DF2.",
                     [this](Command& c) {
                         if (AsksForRows(c.values))
                             RunRowsOf(c, [this](const std::vector<std::string>& row) {
                                 return CohensFRow(row, cohensF_);
                             });
                         else
                             CohensF(c.values, cohensF_, out_);
                     });
    CLI::App& a = *f.app;
    a.add_option("--sd", cohensF_.sd, "Common standard deviation (from-means)");
    a.add_option("--n", cohensF_.n, "Group sizes N1,N2,... (from-means; equal unless given)");
    a.add_option("--r2-full", cohensF_.r2Full, "R squared of the full model (from-delta-r2)");
    a.add_option("--design", cohensF_.design,
                 "within, between or interaction: also the f the power designs expect from a "
                 "package's repeated-measures partial eta squared");
    a.add_option("--measurements", cohensF_.measurements, "Measurements m (with --design)");
    a.add_option("--rho", cohensF_.rho, "Correlation among the measurements (with --design)");
    a.add_option("--epsilon", cohensF_.epsilon, "Nonsphericity correction (with --design)");
    a.add_option("--groups", cohensF_.groups,
                 "Groups of the between factor (with --design between or interaction; 2 unless "
                 "given)");
    a.add_option("--alpha", cohensF_.alpha, "Alpha of the sample sizes (with --design; 0.05)");
    a.add_option("--power", cohensF_.power, "Power of the sample sizes (with --design; 0.8)");
    a.add_option("--format", cohensF_.format, "text (the default) or json")
        ->check(CLI::IsMember({"text", "json"}));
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
        err_ << "quotara-cli: unknown command '"
             << Escaped(ShortPiece(rest.empty() ? "" : rest.front()))
             << "'; see quotara-cli --help\n";
        return 2;
    } catch (const CLI::ParseError& e) {
        err_ << "quotara-cli: " << Escaped(ShortenQuotedPieces(Refusal(e))) << '\n';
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
            err_ << "quotara-cli: " << Escaped(ShortenQuotedPieces(e.Message())) << '\n';
            return 2;
        } catch (const std::exception&) {
            // Every refusal is a UsageError; anything else is this program's fault, and its
            // library's words would tell the user nothing.
            out_.flush();
            err_ << "quotara-cli: " << command->app->get_name()
                 << " stopped on an internal error; please report it\n";
            return 70;
        }
        out_.flush();
        if (!out_) {
            err_ << "quotara-cli: the output could not be written: " << WriteFailure(out_) << '\n';
            return 1;
        }
        if (status_ != 0) return status_;
        return rowsEnd_ == RowsEnd::SomeRefused ? 2 : 0;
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
