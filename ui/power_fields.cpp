#include "power_fields.h"

#include <algorithm>
#include <iterator>

namespace quotara {

bool IsRegression(Design design) {
    return design == Design::Regression || design == Design::Increase;
}

bool IsRepeated(Design design) {
    return design == Design::Within || design == Design::Between || design == Design::Interaction;
}

EffectKind EffectKindOf(Design design, int regressionChoice) {
    switch (design) {
    case Design::HotellingOne:
    case Design::HotellingTwo:
        return EffectKind::Delta;
    case Design::Variances:
        return EffectKind::VarianceRatio;
    case Design::Regression:
    case Design::Increase:
        if (regressionChoice == 1) return EffectKind::F2;
        if (regressionChoice == 2)
            return design == Design::Regression ? EffectKind::R2 : EffectKind::R2Change;
        return EffectKind::F;
    default:
        return EffectKind::F;
    }
}

bool UsesInput(Input input, Design design, Analysis analysis, EffectKind effect) {
    // A sensitivity analysis finds the effect; the designs from means find it in them.
    const bool effectGiven = analysis != Analysis::Sensitivity && !UsesMeans(design);
    switch (input) {
    case Input::Alpha:
        return analysis != Analysis::Criterion && analysis != Analysis::Compromise;
    case Input::Power:
        return analysis == Analysis::APriori || analysis == Analysis::Sensitivity ||
               analysis == Analysis::Criterion;
    case Input::TotalN:
        // The designs from means have their N as the sizes of their groups.
        return analysis != Analysis::APriori && !UsesMeans(design);
    case Input::EffectF:
        return effectGiven && effect == EffectKind::F;
    case Input::EffectF2:
        return effectGiven && effect == EffectKind::F2;
    case Input::EffectR2:
        return effectGiven && effect == EffectKind::R2;
    case Input::EffectR2Change:
    case Input::EffectR2Full:
        return effectGiven && effect == EffectKind::R2Change;
    case Input::EffectDelta:
        return effectGiven && effect == EffectKind::Delta;
    case Input::VarianceRatio:
        return effectGiven && effect == EffectKind::VarianceRatio;
    case Input::Ratio:
        return analysis == Analysis::Compromise;
    case Input::Sd:
        return UsesMeans(design) && analysis != Analysis::Sensitivity;
    case Input::Groups:
        return design == Design::Anova || design == Design::Special || IsRepeated(design) ||
               design == Design::Ancova;
    case Input::EffectDf:
        return design == Design::Special || design == Design::Ancova;
    case Input::Covariates:
        return design == Design::Ancova;
    case Input::Predictors:
        return IsRegression(design);
    case Input::Tested:
        return design == Design::Increase;
    case Input::Variables:
        return design == Design::HotellingOne || design == Design::HotellingTwo;
    case Input::Measurements:
    case Input::Rho:
        return IsRepeated(design);
    case Input::Epsilon:
        return design == Design::Within || design == Design::Interaction;
    default:
        return false;
    }
}

bool UsesList(ListRole role, Design design, Analysis analysis, CellEffect cell) {
    const bool aPriori = analysis == Analysis::APriori;
    switch (role) {
    case ListRole::GroupMeans:
        // A sensitivity analysis finds the effect the means would give; the sizes count the groups.
        return design == Design::Means && analysis != Analysis::Sensitivity;
    case ListRole::CellMeans:
        return design == Design::Cells && analysis != Analysis::Sensitivity;
    case ListRole::Levels:
        return design == Design::Cells;
    case ListRole::GroupSizes:
        return design == Design::Means && !aPriori;
    case ListRole::GroupRatios:
        return design == Design::Means && aPriori;
    case ListRole::CellSizes:
        return design == Design::Cells && !aPriori;
    case ListRole::CellRatios:
        return design == Design::Cells && aPriori;
    case ListRole::Contrast:
        return design == Design::Cells && cell == CellEffect::Contrast;
    }
    return false;
}

bool UsesCellEffect(Design design) {
    return design == Design::Cells;
}

int FormPosition(Input input) {
    constexpr Input kOrder[] = {
        Input::Alpha,
        Input::Power,
        Input::TotalN,
        Input::Levels,
        Input::Means,
        Input::Sd,
        Input::Allocation,
        Input::CellEffect,
        Input::Contrast,
        Input::EffectF,
        Input::EffectF2,
        Input::EffectR2,
        Input::EffectR2Change,
        Input::EffectR2Full,
        Input::EffectDelta,
        Input::VarianceRatio,
        Input::Ratio,
        Input::Groups,
        Input::EffectDf,
        Input::Covariates,
        Input::Predictors,
        Input::Tested,
        Input::Variables,
        Input::Measurements,
        Input::Rho,
        Input::Epsilon,
    };
    const auto* found = std::find(std::begin(kOrder), std::end(kOrder), input);
    return static_cast<int>(found - std::begin(kOrder));
}

} // namespace quotara
