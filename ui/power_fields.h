#pragma once

// What the power window offers: its designs and analyses in the order of their lists, a cell
// design's effects, and which inputs a design and an analysis use, so that the window shows those
// fields and reads no other.
#include "cell_means.h"
#include "power_report.h"

namespace quotara {

struct PowerDesignEntry {
    Design design;
    const char* name;
};

// In the order of settings::kPowerDesigns.
inline constexpr PowerDesignEntry kPowerDesignEntries[] = {
    {Design::Anova, "One-way ANOVA: fixed effects, omnibus"},
    {Design::Special, "ANOVA: special, main effects and interactions"},
    {Design::Regression, "Multiple regression: R² deviation from zero"},
    {Design::Increase, "Multiple regression: R² increase"},
    {Design::Within, "Repeated measures: within factors"},
    {Design::Between, "Repeated measures: between factors"},
    {Design::Interaction, "Repeated measures: within-between interaction"},
    {Design::Means, "One-way ANOVA from group means, groups equal or not"},
    {Design::Cells, "Factorial ANOVA from cell means: effects and contrasts"},
    {Design::Ancova, "ANCOVA: main effects and interactions with covariates"},
    {Design::HotellingOne, "Hotelling's T²: one group against constants"},
    {Design::HotellingTwo, "Hotelling's T²: two groups"},
    {Design::Variances, "Two variances: the F test of their ratio"},
};

struct PowerAnalysisEntry {
    const char* name;
    const char* tip;
};

// In the order of settings::kPowerAnalyses and of Analysis.
inline constexpr PowerAnalysisEntry kPowerAnalysisEntries[] = {
    {"A priori: the sample size N",
     "The smallest total N that reaches the power at alpha for the effect size."},
    {"Post hoc: the power", "The power of the test for alpha, N and the effect size."},
    {"Sensitivity: the effect size f",
     "The smallest effect size that N reaches with the power at alpha."},
    {"Criterion: alpha for the power", "The alpha at which N and the effect size reach the power."},
    {"Compromise: alpha and power from beta / alpha",
     "Alpha and power for N and the effect size, with beta as many times alpha as the ratio."},
};

// A factorial design's effects in the order of their list (and of settings::kPowerCellEffects).
inline constexpr std::pair<CellEffect, const char*> kCellEffectEntries[] = {
    {CellEffect::A, "Main effect A"},
    {CellEffect::B, "Main effect B"},
    {CellEffect::C, "Main effect C"},
    {CellEffect::AxB, "Interaction A × B"},
    {CellEffect::AxC, "Interaction A × C"},
    {CellEffect::BxC, "Interaction B × C"},
    {CellEffect::AxBxC, "Interaction A × B × C"},
    {CellEffect::Contrast, "A planned contrast"},
};

// The lists a design from means reads: the one-way design's group means, a factorial design's
// cell means, the group (cell) sizes of a given N, the allocation ratios of an a priori N (each
// design its own, as a one-way design's groups are not a factorial design's cells), the factors'
// levels and a contrast's weights.
enum class ListRole {
    GroupMeans,
    CellMeans,
    GroupSizes,
    GroupRatios,
    CellSizes,
    CellRatios,
    Levels,
    Contrast
};

bool IsRegression(Design design);
bool IsRepeated(Design design);

// How the design takes its effect size: as the regression designs' list chooses (0: f, 1: f², 2:
// R² or an increase's ΔR²), as Mahalanobis' Δ, as a variance ratio, or as f (the designs from
// means, which find f from them).
EffectKind EffectKindOf(Design design, int regressionChoice);

// Whether the design and analysis use the number input, the effect given as `effect`.
bool UsesInput(Input input, Design design, Analysis analysis, EffectKind effect);
// Whether they use the list, a factorial design testing `cell`; and whether they use the choice
// of a factorial design's effect.
bool UsesList(ListRole role, Design design, Analysis analysis, CellEffect cell);
bool UsesCellEffect(Design design);

// Where an input's row stands in the form: the analysis's numbers, the design's lists, the
// effect size, then the design's counts.
int FormPosition(Input input);

} // namespace quotara
