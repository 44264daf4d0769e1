#include "power_command.h"

#include "answer.h"
#include "answer_row.h"
#include "arguments.h"
#include "design_lists.h"
#include "grid_option.h"
#include "numbers.h"
#include "power_grid_table.h"
#include "power_report.h"
#include "quotara_version.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quotara::cli {
namespace {

using Member = std::optional<std::string> PowerOptions::*;

struct Option {
    const char* name;
    Member member;
    Input input;
};

// Every value option, in the order they are checked.
const Option kOptions[] = {
    {"--alpha", &PowerOptions::alpha, Input::Alpha},
    {"--power", &PowerOptions::power, Input::Power},
    {"--n", &PowerOptions::n, Input::TotalN},
    {"--f", &PowerOptions::f, Input::EffectF},
    {"--f2", &PowerOptions::f2, Input::EffectF2},
    {"--r2", &PowerOptions::r2, Input::EffectR2},
    {"--r2-change", &PowerOptions::r2Change, Input::EffectR2Change},
    {"--r2-full", &PowerOptions::r2Full, Input::EffectR2Full},
    {"--ratio", &PowerOptions::ratio, Input::Ratio},
    {"--groups", &PowerOptions::groups, Input::Groups},
    {"--df1", &PowerOptions::df1, Input::EffectDf},
    {"--predictors", &PowerOptions::predictors, Input::Predictors},
    {"--tested", &PowerOptions::tested, Input::Tested},
    {"--measurements", &PowerOptions::measurements, Input::Measurements},
    {"--rho", &PowerOptions::rho, Input::Rho},
    {"--epsilon", &PowerOptions::epsilon, Input::Epsilon},
    {"--means", &PowerOptions::means, Input::Means},
    {"--sd", &PowerOptions::sd, Input::Sd},
    {"--ratios", &PowerOptions::ratios, Input::Allocation},
    {"--levels", &PowerOptions::levels, Input::Levels},
    {"--effect", &PowerOptions::effect, Input::CellEffect},
    {"--contrast", &PowerOptions::contrast, Input::Contrast},
    {"--covariates", &PowerOptions::covariates, Input::Covariates},
    {"--variables", &PowerOptions::variables, Input::Variables},
    {"--delta", &PowerOptions::delta, Input::EffectDelta},
    {"--variance-ratio", &PowerOptions::varianceRatio, Input::VarianceRatio},
};

const Option& OptionFor(Input input) {
    for (const Option& o : kOptions)
        if (o.input == input) return o;
    return kOptions[0];
}

bool Contains(const std::vector<Input>& inputs, Input input) {
    return std::find(inputs.begin(), inputs.end(), input) != inputs.end();
}

struct DesignUse {
    const char* name;
    Design design;
    std::vector<Input> needs;
    std::vector<Input> may;
};

const DesignUse kDesigns[] = {
    {"anova", Design::Anova, {Input::Groups}, {}},
    {"special", Design::Special, {Input::Groups, Input::EffectDf}, {}},
    {"regression", Design::Regression, {Input::Predictors}, {Input::EffectR2}},
    {"increase",
     Design::Increase,
     {Input::Predictors, Input::Tested},
     {Input::EffectR2Change, Input::EffectR2Full}},
    {"within", Design::Within, {Input::Measurements, Input::Rho}, {Input::Epsilon, Input::Groups}},
    {"between", Design::Between, {Input::Groups, Input::Measurements, Input::Rho}, {}},
    {"interaction",
     Design::Interaction,
     {Input::Groups, Input::Measurements, Input::Rho},
     {Input::Epsilon}},
    {"means", Design::Means, {}, {Input::Allocation}},
    {"cells",
     Design::Cells,
     {Input::Levels},
     {Input::CellEffect, Input::Contrast, Input::Allocation}},
    {"ancova", Design::Ancova, {Input::EffectDf, Input::Groups, Input::Covariates}, {}},
    // --groups 1 or 2 picks one group or two.
    {"hotelling", Design::HotellingOne, {Input::Groups, Input::Variables}, {}},
    {"variances", Design::Variances, {}, {}},
};

struct AnalysisUse {
    const char* name;
    Analysis analysis;
    std::vector<Input> needs;
    std::vector<Input> finds; // what the analysis solves for, and so refuses as an option
    bool takesEffect;
};

const AnalysisUse kAnalyses[] = {
    {"n", Analysis::APriori, {Input::Power}, {Input::TotalN}, true},
    {"power", Analysis::PostHoc, {Input::TotalN}, {Input::Power}, true},
    {"effect", Analysis::Sensitivity, {Input::Power, Input::TotalN}, {}, false},
    {"alpha", Analysis::Criterion, {Input::Power, Input::TotalN}, {Input::Alpha}, true},
    {"compromise",
     Analysis::Compromise,
     {Input::Ratio, Input::TotalN},
     {Input::Alpha, Input::Power},
     true},
};

const std::vector<Input> kEffects = {
    Input::EffectF,     Input::EffectF2,      Input::EffectR2, Input::EffectR2Change,
    Input::EffectDelta, Input::VarianceRatio, Input::Means};
const std::vector<Input> kDesignInputs = {Input::Groups,   Input::EffectDf,     Input::Predictors,
                                          Input::Tested,   Input::Measurements, Input::Rho,
                                          Input::Epsilon,  Input::Levels,       Input::CellEffect,
                                          Input::Contrast, Input::Covariates,   Input::Variables};

// The effect sizes a design takes, and how a missing one is asked for.
struct DesignEffects {
    Design design;
    std::vector<Input> effects;
    const char* needed;
};

const DesignEffects kDesignEffects[] = {
    {Design::Means, {Input::Means}, "--means with --sd"},
    {Design::Cells, {Input::Means}, "--means with --sd"},
    {Design::HotellingOne, {Input::EffectDelta}, "--delta"},
    {Design::Variances, {Input::VarianceRatio}, "--variance-ratio"},
};

const DesignEffects& EffectsOf(Design design) {
    static const DesignEffects kFromF{
        Design::Anova,
        {Input::EffectF, Input::EffectF2, Input::EffectR2, Input::EffectR2Change},
        "--f or --f2"};
    for (const DesignEffects& e : kDesignEffects)
        if (e.design == design) return e;
    return kFromF;
}

bool FromMeans(Design design) {
    return design == Design::Means || design == Design::Cells;
}

const DesignUse& ReadDesign(const std::string& name) {
    for (const DesignUse& d : kDesigns)
        if (name == d.name) return d;
    throw UsageError("DESIGN is anova, special, regression, increase, within, between, "
                     "interaction, means, cells, ancova, hotelling or variances, not '" +
                     name + "'");
}

const AnalysisUse& AnalysisNamed(const std::string& name) {
    for (const AnalysisUse& a : kAnalyses)
        if (name == a.name) return a;
    throw UsageError("--solve is n, power, effect, alpha or compromise, not '" + name + "'");
}

std::string Takes(const DesignUse& d) {
    std::string list;
    for (const auto* inputs : {&d.needs, &d.may})
        for (Input input : *inputs)
            if (!Contains(kEffects, input) && input != Input::EffectR2Full)
                list += (list.empty() ? "" : ", ") + std::string(OptionFor(input).name);
    return list.empty() ? std::string("no design options") : list;
}

// Why a given option has no use here, or nothing when it has.
std::optional<std::string> Unused(const Option& o, const DesignUse& d, const AnalysisUse& a) {
    const std::string name = o.name;
    const std::string solve = std::string("--solve ") + a.name;
    if ((Contains(kDesignInputs, o.input) || o.input == Input::Allocation) &&
        !Contains(d.needs, o.input) && !Contains(d.may, o.input))
        return name + " is not used by the " + d.name + " design, which takes " + Takes(d);
    // The designs from means take the group sizes by --n, and for an a priori N their ratios.
    if (o.input == Input::Allocation && a.analysis != Analysis::APriori)
        return name + " is used only with --solve n; give the sizes by --n";
    if (FromMeans(d.design) && o.input == Input::Sd)
        return a.takesEffect ? std::nullopt
                             : std::optional<std::string>(name + " is not used with " + solve +
                                                          ": the effect size is what it finds");
    if (o.input == Input::Sd) return name + " is used only by the means and cells designs";
    const auto& effects = EffectsOf(d.design).effects;
    if (Contains(kEffects, o.input) && !Contains(effects, o.input) && a.takesEffect)
        return name + " is not used by the " + d.name + " design, whose effect size is given by " +
               EffectsOf(d.design).needed;
    if (Contains(a.finds, o.input))
        return name + " is not used with " + solve + ": it is what the analysis finds";
    if (o.input == Input::Ratio && a.analysis != Analysis::Compromise)
        return name + " is used only with --solve compromise";
    const bool effect = Contains(kEffects, o.input) || o.input == Input::EffectR2Full;
    if (effect && !a.takesEffect)
        return name + " is not used with " + solve + ": the effect size is what it finds";
    if ((o.input == Input::EffectR2) && d.design != Design::Regression)
        return name + " is used only by the regression design";
    if ((o.input == Input::EffectR2Change || o.input == Input::EffectR2Full) &&
        d.design != Design::Increase)
        return name + " is used only by the increase design";
    return std::nullopt;
}

// Every option checked for use and for company, before any value is read.
void CheckOptions(const PowerOptions& options, const DesignUse& d, const AnalysisUse& a) {
    const auto given = [&](Input input) { return (options.*OptionFor(input).member).has_value(); };
    for (const Option& o : kOptions)
        if (options.*o.member)
            if (const auto why = Unused(o, d, a)) throw UsageError(*why);
    if (options.oneSided && d.design != Design::Variances)
        throw UsageError("--one-sided is used only by the variances design");
    if (options.conventions && a.analysis != Analysis::APriori)
        throw UsageError("--conventions is used only with --solve n");
    if (given(Input::CellEffect) && given(Input::Contrast))
        throw UsageError("--contrast: give either --effect or --contrast");
    if (FromMeans(d.design) && a.takesEffect && given(Input::Means) != given(Input::Sd))
        throw UsageError(given(Input::Means) ? "--sd is needed with --means"
                                             : "--sd goes with --means");
    const std::string solve = a.name;
    for (const auto* inputs : {&d.needs, &a.needs})
        for (Input input : *inputs)
            if (!given(input))
                throw UsageError(std::string(OptionFor(input).name) + " is needed " +
                                 (inputs == &d.needs ? std::string("by the ") + d.name + " design"
                                                     : "to solve for " + solve));
    if (!a.takesEffect) return;
    int effects = 0;
    for (Input input : kEffects)
        if (given(input) && ++effects == 2)
            throw UsageError(std::string(OptionFor(input).name) +
                             ": give the effect size once, by --f, --f2, --r2 (regression) or "
                             "--r2-change with --r2-full (increase)");
    if (effects == 0)
        throw UsageError(std::string(EffectsOf(d.design).needed) + " is needed to solve for " +
                         solve);
    if (given(Input::EffectR2Change) != given(Input::EffectR2Full))
        throw UsageError(given(Input::EffectR2Full) ? "--r2-full goes with --r2-change"
                                                    : "--r2-full is needed with --r2-change");
}

// Whole numbers as they are typed (1000000000, not 1e+09), others as the shortest text.
std::string NumberText(double value) {
    if (std::isinf(value)) return "inf";
    if (value == std::floor(value) && std::fabs(value) < 1e15) return Format(0, 0, value, '.');
    return Shortest(value);
}

// A value as typed, read with a point or a comma; its default where not given.
double Value(const PowerOptions& options, Input input, double fallback = 0) {
    const Option& o = OptionFor(input);
    const auto& text = options.*o.member;
    if (!text) return fallback;
    try {
        return StringToFloat(*text, '.');
    } catch (const NumberOverflow&) {
        throw UsageError("'" + *text + "' is too large a number for " + o.name);
    } catch (const std::exception&) {
        throw UsageError(std::string(o.name) + " must be a number, not '" + *text + "'");
    }
}

// The refusal of the report, worded by the option it is about.
std::string Worded(const Refusal& r, const PowerOptions& options, const AnalysisUse& a) {
    const Option& o = OptionFor(r.input);
    // The means designs' sizes come by --n, and their N is the sizes added up.
    const bool sizes = (r.input == Input::Allocation && !options.ratios) ||
                       (r.input == Input::TotalN && options.means && options.n &&
                        a.analysis != Analysis::APriori && !options.variables);
    const std::string name = sizes ? "--n" : o.name;
    if (sizes && r.input == Input::TotalN && r.rule == Rule::Whole)
        return "the sizes of --n must add up to at least " + NumberText(r.low) + ", not '" +
               options.n.value_or("") + "'";
    switch (r.rule) {
    case Rule::Count:
        if (r.low == r.high)
            return name + " must list " + NumberText(r.low) + " values, not '" +
                   (options.*o.member).value_or(options.n.value_or("")) + "'";
        if (r.input == Input::Levels)
            return name + " must name two or three factors' levels, like 2x3 or 2x2x3";
        // Without means (a sensitivity analysis), the sizes are what count the groups.
        if (r.input == Input::Means && !options.means)
            return "--n must list each group's size (at least " + NumberText(r.low) +
                   " groups) when no --means are given, not '" + options.n.value_or("") + "'";
        return name + " must list at least " + NumberText(r.low) + " values";
    case Rule::Multiple:
        return name + " must be even: two groups of N/2" +
               (options.n ? ", not '" + *options.n + "'" : std::string());
    case Rule::NoEffect:
        if (r.input == Input::Means)
            return "--means show no effect to detect: they do not differ in it";
        if (r.input == Input::Contrast) return "--contrast must have a weight other than 0";
        return name + " must differ from 1";
    case Rule::SumZero:
        return name + " must have weights that add up to 0";
    case Rule::Malformed:
        if (r.input == Input::Allocation)
            return name + " must be in whole-number proportions, like 1,2 or 1,1.5";
        if (r.input == Input::CellEffect)
            return "--effect names a factor the design lacks (A, B with two factors; C too with "
                   "three)";
        break;
    case Rule::Missing:
        return name + " is needed";
    default:
        break;
    }
    const auto& typed = options.*o.member;
    const std::string was = typed ? ", not '" + *typed + "'" : "";
    const std::string low = NumberText(r.low);
    const std::string high = NumberText(r.high);
    switch (r.rule) {
    case Rule::Whole:
        if (r.input == Input::TotalN)
            return name + " must be a whole number from " + low + " to " + high +
                   " for this design" + was;
        if (r.input == Input::Tested)
            return name + " must be a whole number from 1 to --predictors (" + high + ")" + was;
        return name + " must be a whole number from " + low + " to " + high + was;
    case Rule::Between:
        return name + " must be a number between " + low + " and " + high + ", both excluded" + was;
    case Rule::Range:
        if (r.input == Input::Epsilon)
            return name + " must lie from 1/(measurements - 1) = " + low + " to 1" + was;
        return name + " must lie from " + low + " to " + high + was;
    case Rule::Above:
        return name + " must be a number above " + low + was;
    case Rule::AtMost:
        if (r.input == Input::EffectR2Change) return name + " must be at most --r2-full" + was;
        return name + " must be at most " + high + was;
    case Rule::AboveInput:
        return name + " must lie above " + OptionFor(r.other).name + was;
    case Rule::TooLarge:
        if (r.input == Input::Means)
            return "--means and --sd give an effect too large to compute: the means lie too many "
                   "SDs apart";
        return "'" + typed.value_or("") + "' is too large a number for " + name;
    case Rule::Unreachable:
        if (r.input == Input::TotalN) return "no N up to 10^9 reaches that power";
        if (r.input == Input::Ratio)
            return "no alpha and power within the doubles meet --ratio " + typed.value_or("");
        return "no alpha within the doubles gives that power for these values";
    case Rule::BeyondLimit: {
        const std::string why =
            "the answer would need a noncentrality lambda beyond 10^6, the largest computed";
        if (a.analysis == Analysis::APriori)
            return why + ": the effect is too large for the design's smallest N, or the power out "
                         "of reach at --alpha";
        if (a.analysis == Analysis::Sensitivity)
            return why + ": no effect size reaches --power at --alpha for this --n";
        return why + ": lower --n or the effect size";
    }
    case Rule::CriticalBeyondDoubles:
        return name + " is so small that the critical F lies beyond the doubles" + was;
    case Rule::AtLeast:
        return name + " must be " + low + " or more" + was;
    default:
        break;
    }
    return name + " is not valid here" + was;
}

// Each gridded input as if given as its option, so that it is checked for use and company like
// one; its value is the grid's first.
PowerOptions WithGrids(PowerOptions o, const std::vector<GridAxis>& axes, const DesignUse& d,
                       const AnalysisUse& a) {
    for (const GridAxis& axis : axes) {
        const Option& option = OptionFor(axis.input);
        const std::string grid = std::string("--grid ") + GridInputName(axis.input);
        if (o.*option.member)
            throw UsageError(grid + " and " + option.name + " are both given: give one of them");
        if (const auto why = Unused(option, d, a)) throw UsageError(grid + ": " + *why);
        o.*option.member = GridNumber(axis.values.front(), '.');
    }
    return o;
}

void CheckFormat(const std::string& format, bool grid) {
    if (grid && format == "text")
        throw UsageError("--format text prints one analysis: a grid prints as csv, tsv or json");
    if (!grid && (format == "csv" || format == "tsv"))
        throw UsageError("--format " + format + " prints a grid: give --grid too");
}

// The grid printed whole; then the first point without a result refused, worded by the options
// with the point's values, after how many there are.
void PrintPowerGrid(const PowerInputs& in, const std::vector<GridAxis>& axes, const PowerOptions& o,
                    const AnalysisUse& a, const SavedAnalysis& saved, std::ostream& out) {
    const auto grid = StreamGrid(in, axes, o.format.empty() ? "csv" : o.format, InputsObject(saved),
                                 QUOTARA_VERSION, out, o.progress);
    if (!grid) throw UsageError("--grid: at most " + std::to_string(kLargestGrid) + " points");
    if (!out || !grid->firstRefused) return;
    const std::size_t refused = grid->refused;
    const GridPoint* first = &*grid->firstRefused;
    PowerOptions at = o;
    std::string where;
    for (std::size_t k = 0; k < axes.size(); ++k) {
        const std::string value = GridNumber(k == 0 ? first->x : first->y, '.');
        at.*OptionFor(axes[k].input).member = value;
        where += (k ? ", " : "") + std::string(GridInputName(axes[k].input)) + "=" + value;
    }
    throw UsageError(std::to_string(refused) + " of " + std::to_string(grid->points) +
                     " points have no result; the first, at " + where + ": " +
                     Worded(first->result.error(), at, a));
}

// The inputs of a report as the options give them.
PowerInputs InputsOf(const DesignUse& design, const AnalysisUse& analysis, const PowerOptions& o) {
    PowerInputs in;
    in.analysis = analysis.analysis;
    DesignParameters& d = in.design;
    d.design = design.design;
    d.groups = Value(o, Input::Groups, 1);
    d.numeratorDf = Value(o, Input::EffectDf);
    d.predictors = Value(o, Input::Predictors);
    d.tested = Value(o, Input::Tested);
    d.measurements = Value(o, Input::Measurements);
    d.rho = Value(o, Input::Rho);
    d.epsilon = Value(o, Input::Epsilon, 1);
    d.covariates = Value(o, Input::Covariates);
    d.variables = Value(o, Input::Variables);
    d.sd = Value(o, Input::Sd);
    d.oneSided = o.oneSided;
    in.alpha = Value(o, Input::Alpha, 0.05);
    in.power = Value(o, Input::Power);
    // The designs from means read --n as their group sizes below.
    in.n = FromMeans(design.design) ? 0 : Value(o, Input::TotalN);
    in.ratio = Value(o, Input::Ratio);
    for (const auto& [input, kind] : {std::pair{Input::EffectF, EffectKind::F},
                                      {Input::EffectF2, EffectKind::F2},
                                      {Input::EffectR2, EffectKind::R2},
                                      {Input::EffectR2Change, EffectKind::R2Change},
                                      {Input::EffectDelta, EffectKind::Delta},
                                      {Input::VarianceRatio, EffectKind::VarianceRatio}})
        if (o.*OptionFor(input).member) in.effect = {kind, Value(o, input), 0};
    in.effect.r2Full = Value(o, Input::EffectR2Full);
    if (design.design == Design::HotellingOne) {
        if (!(d.groups == 1 || d.groups == 2))
            throw UsageError("--groups must be 1 or 2 for the hotelling design, not '" +
                             o.groups.value_or("") + "'");
        d.design = d.groups == 1 ? Design::HotellingOne : Design::HotellingTwo;
    }
    if (FromMeans(design.design)) {
        d.means = NumberList(o.means, "--means");
        d.levels = FactorLevels(o.levels);
        d.effect = CellEffectOf(o.effect, o.contrast.has_value());
        d.contrast = NumberList(o.contrast, "--contrast");
        d.allocation = NumberList(o.ratios, "--ratios");
        if (o.n && analysis.analysis != Analysis::APriori) in.n = SizesFromN(d, *o.n);
    }
    return in;
}

// The answer to one analysis: quotara-cli's keys, the design's own, and with --conventions the N
// the other lambdas give.
Answer ReportAnswer(const PowerInputs& in, const PowerOptions& o, const AnalysisUse& analysis,
                    const SavedAnalysis& saved) {
    const auto report = MakePowerReport(in, ReportSamples::None);
    if (!report) throw UsageError(Worded(report.error(), o, analysis));
    Answer answer = PowerAnswer(*report, saved);
    if (o.conventions) {
        // The same a priori question under the lambdas other texts use.
        for (const auto& [key, convention] : {std::pair{"n_cohen", LambdaConvention::CohenDf},
                                              {"n_error_df", LambdaConvention::ErrorDf}}) {
            PowerInputs other = in;
            other.design.convention = convention;
            const auto found = MakePowerReport(other, ReportSamples::None);
            answer[key] = found ? AnswerNumber(found->result.n) : nullptr;
        }
    }
    // The text form writes null as inf; the variance test's nulls mean no such value.
    if (o.format != "json" && in.design.design == Design::Variances)
        for (auto& item : answer.items())
            if (item.value().is_null()) item.value() = "none";
    return answer;
}

const AnalysisUse& AnalysisOf(const PowerOptions& o) {
    if (o.solve.empty())
        throw UsageError("--solve is needed: n, power, effect, alpha or compromise");
    return AnalysisNamed(o.solve);
}

} // namespace

void Power(const std::vector<std::string>& values, const PowerOptions& given, std::ostream& out) {
    ExpectCount(values, "power", "DESIGN");
    const DesignUse& design = ReadDesign(values[0]);
    const AnalysisUse& analysis = AnalysisOf(given);
    const std::vector<GridAxis> axes = ReadGrids(given.grid);
    const PowerOptions o = WithGrids(given, axes, design, analysis);
    CheckOptions(o, design, analysis);
    CheckFormat(o.format, !axes.empty());
    const PowerInputs in = InputsOf(design, analysis, o);
    const SavedAnalysis saved{values[0], o.solve, o.given};
    if (!axes.empty()) return PrintPowerGrid(in, axes, o, analysis, saved, out);
    Answer answer = ReportAnswer(in, o, analysis, saved);
    if (o.format != "json") return PrintAnswer(answer, "text", out);
    answer["inputs"] = InputsObject(saved);
    answer["version"] = QUOTARA_VERSION;
    PrintAnswer(answer, "json", out);
}

std::string PowerRow(const std::vector<std::string>& values, const PowerOptions& shared) {
    if (values.empty()) ExpectCount(values, "power", "DESIGN");
    // The row's options after the design: each once, and none the command line gave already.
    PowerOptions o = shared;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const std::string& name = values[i];
        if (name == "--one-sided") {
            o.oneSided = true;
            continue;
        }
        const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                         [&](const Option& known) { return name == known.name; });
        if (option == std::end(kOptions))
            throw UsageError("unknown option '" + name + "' in the row");
        if (i + 1 >= values.size()) throw UsageError(name + " needs a value");
        if (shared.*option->member)
            throw UsageError(name + " is given twice: once for every row and once in the row");
        if (o.*option->member) throw UsageError(name + " is given twice in the row");
        o.*option->member = values[++i];
    }
    if (!o.grid.empty()) throw UsageError("--grid prints a table of its own: rows take none");
    const DesignUse& design = ReadDesign(values[0]);
    const AnalysisUse& analysis = AnalysisOf(o);
    CheckOptions(o, design, analysis);
    const PowerInputs in = InputsOf(design, analysis, o);
    return AnswerRow(ReportAnswer(in, o, analysis, {values[0], o.solve, {}}), o.format);
}

} // namespace quotara::cli
