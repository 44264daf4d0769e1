#include "analysis_command.h"

#include "numbers.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace quotara {
namespace {

void Add(SavedAnalysis& analysis, const char* name, double value) {
    analysis.options.push_back({name, {Shortest(value)}});
}

void AddList(SavedAnalysis& analysis, const char* name, const std::vector<double>& values,
             char separator = ',') {
    std::string text;
    for (const double value : values) {
        if (!text.empty()) text += separator;
        text += Shortest(value);
    }
    analysis.options.push_back({name, {text}});
}

void AddEffect(SavedAnalysis& analysis, const EffectInput& effect) {
    switch (effect.kind) {
    case EffectKind::F:
        return Add(analysis, "f", effect.value);
    case EffectKind::F2:
        return Add(analysis, "f2", effect.value);
    case EffectKind::R2:
        return Add(analysis, "r2", effect.value);
    case EffectKind::R2Change:
        Add(analysis, "r2-change", effect.value);
        return Add(analysis, "r2-full", effect.r2Full);
    case EffectKind::Delta:
        return Add(analysis, "delta", effect.value);
    case EffectKind::VarianceRatio:
        return Add(analysis, "variance-ratio", effect.value);
    }
}

void AddDesign(SavedAnalysis& analysis, const DesignParameters& d, Analysis solve) {
    switch (d.design) {
    case Design::Anova:
        return Add(analysis, "groups", d.groups);
    case Design::Special:
        Add(analysis, "groups", d.groups);
        return Add(analysis, "df1", d.numeratorDf);
    case Design::Regression:
        return Add(analysis, "predictors", d.predictors);
    case Design::Increase:
        Add(analysis, "predictors", d.predictors);
        return Add(analysis, "tested", d.tested);
    case Design::Within:
    case Design::Between:
    case Design::Interaction:
        Add(analysis, "groups", d.groups);
        Add(analysis, "measurements", d.measurements);
        Add(analysis, "rho", d.rho);
        // The between factor's power does not depend on sphericity.
        if (d.design != Design::Between) Add(analysis, "epsilon", d.epsilon);
        return;
    case Design::Means:
    case Design::Cells:
        if (d.design == Design::Cells) AddList(analysis, "levels", d.levels, 'x');
        // A sensitivity analysis finds the effect: the means it would come from are not given.
        if (solve != Analysis::Sensitivity) {
            AddList(analysis, "means", d.means);
            Add(analysis, "sd", d.sd);
        }
        if (d.design == Design::Cells) {
            if (d.effect == CellEffect::Contrast) return AddList(analysis, "contrast", d.contrast);
            analysis.options.push_back({"effect", {CellEffectName(d.effect)}});
        }
        return;
    case Design::Ancova:
        Add(analysis, "df1", d.numeratorDf);
        Add(analysis, "groups", d.groups);
        return Add(analysis, "covariates", d.covariates);
    case Design::HotellingOne:
    case Design::HotellingTwo:
        Add(analysis, "groups", d.design == Design::HotellingOne ? 1 : 2);
        return Add(analysis, "variables", d.variables);
    case Design::Variances:
        if (d.oneSided) analysis.options.push_back({"one-sided", {}});
        return;
    }
}

// The designs from means take --n as the group or cell sizes and, a priori, --ratios as their
// allocation.
void AddSizes(SavedAnalysis& analysis, const PowerInputs& in) {
    const bool fromMeans = in.design.design == Design::Means || in.design.design == Design::Cells;
    if (!fromMeans) {
        if (in.analysis != Analysis::APriori) Add(analysis, "n", in.n);
        return;
    }
    if (in.design.allocation.empty()) return;
    AddList(analysis, in.analysis == Analysis::APriori ? "ratios" : "n", in.design.allocation);
}

} // namespace

const char* DesignCommandName(Design design) {
    switch (design) {
    case Design::Anova:
        return "anova";
    case Design::Special:
        return "special";
    case Design::Regression:
        return "regression";
    case Design::Increase:
        return "increase";
    case Design::Within:
        return "within";
    case Design::Between:
        return "between";
    case Design::Interaction:
        return "interaction";
    case Design::Means:
        return "means";
    case Design::Cells:
        return "cells";
    case Design::Ancova:
        return "ancova";
    case Design::HotellingOne:
    case Design::HotellingTwo:
        return "hotelling";
    case Design::Variances:
        return "variances";
    }
    return "anova";
}

const char* CellEffectName(CellEffect effect) {
    switch (effect) {
    case CellEffect::A:
        return "A";
    case CellEffect::B:
        return "B";
    case CellEffect::C:
        return "C";
    case CellEffect::AxB:
        return "AxB";
    case CellEffect::AxC:
        return "AxC";
    case CellEffect::BxC:
        return "BxC";
    case CellEffect::AxBxC:
        return "AxBxC";
    case CellEffect::Contrast:
        break;
    }
    return "contrast";
}

const char* AnalysisCommandName(Analysis analysis) {
    switch (analysis) {
    case Analysis::APriori:
        return "n";
    case Analysis::PostHoc:
        return "power";
    case Analysis::Sensitivity:
        return "effect";
    case Analysis::Criterion:
        return "alpha";
    case Analysis::Compromise:
        return "compromise";
    }
    return "power";
}

SavedAnalysis AnalysisOf(const PowerInputs& in) {
    SavedAnalysis analysis{
        DesignCommandName(in.design.design), AnalysisCommandName(in.analysis), {}};
    const Analysis a = in.analysis;
    if (a != Analysis::Criterion && a != Analysis::Compromise) Add(analysis, "alpha", in.alpha);
    if (a == Analysis::APriori || a == Analysis::Sensitivity || a == Analysis::Criterion)
        Add(analysis, "power", in.power);
    AddSizes(analysis, in);
    const bool effectFromMeans =
        in.design.design == Design::Means || in.design.design == Design::Cells;
    if (a != Analysis::Sensitivity && !effectFromMeans) AddEffect(analysis, in.effect);
    if (a == Analysis::Compromise) Add(analysis, "ratio", in.ratio);
    AddDesign(analysis, in.design, in.analysis);
    // In the order quotara-cli declares its options, as its own answers keep them.
    constexpr std::string_view kOrder[] = {
        "alpha",     "power",          "n",        "f",        "f2",         "r2",
        "r2-change", "r2-full",        "ratio",    "groups",   "df1",        "predictors",
        "tested",    "measurements",   "rho",      "epsilon",  "means",      "sd",
        "ratios",    "levels",         "effect",   "contrast", "covariates", "variables",
        "delta",     "variance-ratio", "one-sided"};
    const auto place = [&](const GivenOption& option) {
        return std::find(std::begin(kOrder), std::end(kOrder), option.name) - std::begin(kOrder);
    };
    std::stable_sort(
        analysis.options.begin(), analysis.options.end(),
        [&](const GivenOption& x, const GivenOption& y) { return place(x) < place(y); });
    return analysis;
}

} // namespace quotara
