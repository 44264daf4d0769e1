#include "analysis_inputs.h"

#include "analysis_command.h"
#include "numbers.h"
#include "quoting.h"

#include <sstream>

namespace quotara {
namespace {

using Problem = tl::unexpected<std::string>;

// A file's true is a switch given: an option that takes a value has none then.
std::string TrueForAValue(const GivenOption& option) {
    return "its " + ShortPiece(option.name) + " is true, where a value belongs";
}

tl::expected<double, std::string> Number(const GivenOption& option) {
    if (option.values.empty()) return Problem(TrueForAValue(option));
    if (option.values.size() != 1)
        return Problem("its " + option.name + " holds " + std::to_string(option.values.size()) +
                       " values, not one");
    const auto value = ReadFloat(option.values[0], '.');
    if (!value)
        return Problem("its " + option.name + " '" + ShortPiece(option.values[0]) +
                       "' is no number");
    return *value;
}

tl::expected<std::vector<double>, std::string> List(const GivenOption& option, char separator) {
    if (option.values.empty()) return Problem(TrueForAValue(option));
    if (option.values.size() != 1)
        return Problem("its " + option.name + " holds " + std::to_string(option.values.size()) +
                       " values, not one list");
    std::vector<double> list;
    std::istringstream items(option.values[0]);
    std::string item;
    while (std::getline(items, item, separator)) {
        const auto value = ReadFloat(item, '.');
        if (!value)
            return Problem("its " + option.name + " '" + ShortPiece(option.values[0]) +
                           "' is no list of numbers");
        list.push_back(*value);
    }
    if (list.empty()) return Problem("its " + option.name + " is empty");
    return list;
}

std::optional<Design> DesignNamed(const std::string& word) {
    for (const Design d : {Design::Anova, Design::Special, Design::Regression, Design::Increase,
                           Design::Within, Design::Between, Design::Interaction, Design::Means,
                           Design::Cells, Design::Ancova, Design::HotellingOne, Design::Variances})
        if (word == DesignCommandName(d)) return d;
    return std::nullopt;
}

std::optional<Analysis> AnalysisNamed(const std::string& word) {
    for (const Analysis a : {Analysis::APriori, Analysis::PostHoc, Analysis::Sensitivity,
                             Analysis::Criterion, Analysis::Compromise})
        if (word == AnalysisCommandName(a)) return a;
    return std::nullopt;
}

std::optional<CellEffect> CellEffectNamed(const std::string& word) {
    for (const CellEffect e : {CellEffect::A, CellEffect::B, CellEffect::C, CellEffect::AxB,
                               CellEffect::AxC, CellEffect::BxC, CellEffect::AxBxC})
        if (word == CellEffectName(e)) return e;
    return std::nullopt;
}

// The option's value into the inputs; false for an option no analysis takes this way.
tl::expected<bool, std::string> Take(PowerInputs& in, const GivenOption& o) {
    DesignParameters& d = in.design;
    const auto set = [&](double& into) -> tl::expected<bool, std::string> {
        return Number(o).map([&](double v) {
            into = v;
            return true;
        });
    };
    const auto effect = [&](EffectKind kind) -> tl::expected<bool, std::string> {
        in.effect.kind = kind;
        return set(in.effect.value);
    };
    const auto list = [&](std::vector<double>& into,
                          char separator = ',') -> tl::expected<bool, std::string> {
        return List(o, separator).map([&](std::vector<double> v) {
            into = std::move(v);
            return true;
        });
    };
    const std::string& n = o.name;
    if (n == "alpha") return set(in.alpha);
    if (n == "power") return set(in.power);
    if (n == "ratio") return set(in.ratio);
    if (n == "f") return effect(EffectKind::F);
    if (n == "f2") return effect(EffectKind::F2);
    if (n == "r2") return effect(EffectKind::R2);
    if (n == "r2-change") return effect(EffectKind::R2Change);
    if (n == "delta") return effect(EffectKind::Delta);
    if (n == "variance-ratio") return effect(EffectKind::VarianceRatio);
    if (n == "r2-full") return set(in.effect.r2Full);
    if (n == "groups") return set(d.groups);
    if (n == "df1") return set(d.numeratorDf);
    if (n == "predictors") return set(d.predictors);
    if (n == "tested") return set(d.tested);
    if (n == "measurements") return set(d.measurements);
    if (n == "rho") return set(d.rho);
    if (n == "epsilon") return set(d.epsilon);
    if (n == "covariates") return set(d.covariates);
    if (n == "variables") return set(d.variables);
    if (n == "sd") return set(d.sd);
    if (n == "means") return list(d.means);
    if (n == "ratios") return list(d.allocation);
    if (n == "contrast") {
        d.effect = CellEffect::Contrast;
        return list(d.contrast);
    }
    if (n == "levels") {
        std::string text = o.values.empty() ? std::string() : o.values[0];
        for (char& c : text)
            if (c == 'X' || c == '*') c = 'x';
        return List({o.name, {text}}, 'x').map([&](std::vector<double> v) {
            d.levels = std::move(v);
            return true;
        });
    }
    if (n == "effect") {
        const auto e = o.values.size() == 1 ? CellEffectNamed(o.values[0]) : std::nullopt;
        if (!e) return Problem("its effect is none of A, B, C, AxB, AxC, BxC and AxBxC");
        d.effect = *e;
        return true;
    }
    if (n == "one-sided") {
        // A switch; an older file keeps it as the text "true".
        d.oneSided = o.values.empty() || o.values[0] == "true";
        return true;
    }
    return false;
}

} // namespace

tl::expected<PowerInputs, std::string> InputsOfAnalysis(const SavedAnalysis& analysis) {
    PowerInputs in;
    const auto design = DesignNamed(analysis.design);
    if (!design)
        return Problem("its design '" + ShortPiece(analysis.design) + "' is not one Quotara knows");
    const auto solved = AnalysisNamed(analysis.solve);
    if (!solved)
        return Problem("its solve '" + ShortPiece(analysis.solve) + "' is not one Quotara knows");
    in.design.design = *design;
    in.analysis = *solved;
    in.alpha = 0.05;
    const GivenOption* sizes = nullptr;
    for (const GivenOption& option : analysis.options) {
        // The designs from means give their group sizes by n; N is their sum.
        if (option.name == "n" && UsesMeans(*design)) {
            sizes = &option;
            continue;
        }
        if (option.name == "n") {
            const auto n = Number(option);
            if (!n) return Problem(n.error());
            in.n = *n;
            continue;
        }
        // The N other conventions give is shown beside the answer; it changes none of it.
        if (option.name == "conventions") continue;
        const auto taken = Take(in, option);
        if (!taken) return Problem(taken.error());
        if (!*taken)
            return Problem("its option " + ShortPiece(option.name) +
                           " is not one the window has; quotara-cli "
                           "power --from runs it");
    }
    if (*design == Design::HotellingOne && in.design.groups == 2)
        in.design.design = Design::HotellingTwo;
    if (sizes) {
        const auto list = List(*sizes, ',');
        if (!list) return Problem(list.error());
        in.design.allocation = *list;
        in.n = TotalOfSizes(in.design);
    }
    return in;
}

} // namespace quotara
