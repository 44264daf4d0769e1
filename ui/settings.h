#pragma once

// Everything Quotara keeps between runs, declared once: each setting's key, type, default and
// bounds. A value read back is always one its field can hold: out of bounds it is clamped, and
// unreadable it is the default. Values saved under an older key are read once and moved.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace quotara {

struct RealSetting {
    const char* key;
    double fallback;
    double low;
    double high;
    const char* oldKey = nullptr; // where an older version kept it
};

struct WholeSetting {
    const char* key;
    std::int64_t fallback;
    std::int64_t low;
    std::int64_t high;
    const char* oldKey = nullptr;
};

// One of a fixed list of words.
struct ChoiceSetting {
    const char* key;
    const char* const* choices;
    int count;
    int fallback;                      // an index into choices
    const char* oldIndexKey = nullptr; // an older version kept the index, not the word
};

struct TextSetting {
    const char* key;
    const char* fallback;
    const char* oldKey = nullptr;
};

namespace settings {

// The folder the last file was saved to, so that the next save dialog opens there.
inline constexpr TextSetting kSaveFolder{"files/lastFolder", "", "pictures/lastFolder"};

// The effect size window's inputs, as typed when they last gave results.
inline constexpr TextSetting kEffectFtest{"effect/ftest", ""};
inline constexpr TextSetting kEffectNumerator{"effect/df1", ""};
inline constexpr TextSetting kEffectDenominator{"effect/df2", ""};
inline constexpr TextSetting kEffectLevel{"effect/level", "95 %"};
inline constexpr WholeSetting kEffectOneSided{"effect/oneSided", 0, 0, 1};

// The power window's inputs; each field takes the bounds of its setting.
inline constexpr const char* kPowerDesigns[] = {
    "anova", "special", "regression", "increase",   "within",     "between",  "interaction",
    "means", "cells",   "ancova",     "hotelling1", "hotelling2", "variances"};
inline constexpr const char* kPowerAnalyses[] = {"n", "power", "effect", "alpha", "compromise"};
// How a regression's effect size is given: f, f², or R² (an increase: ΔR² with the full R²).
inline constexpr const char* kPowerEffectKinds[] = {"f", "f2", "r2"};
inline constexpr ChoiceSetting kPowerDesign{"power/design", kPowerDesigns, 13, 0};
inline constexpr ChoiceSetting kPowerAnalysis{"power/solve", kPowerAnalyses, 5, 0,
                                              "power/analysis"};
inline constexpr ChoiceSetting kPowerEffectKind{"power/effectAs", kPowerEffectKinds, 3, 0};
inline constexpr RealSetting kPowerAlpha{"power/alpha", 0.05, 1e-6, 0.999999, "power/Alpha"};
inline constexpr RealSetting kPowerPower{"power/power", 0.8, 1e-6, 0.999999, "power/Power"};
inline constexpr WholeSetting kPowerN{"power/n", 128, 2, 1'000'000'000,
                                      "power/Total sample size N"};
inline constexpr RealSetting kPowerF{"power/f", 0.25, 0.0001, 100, "power/Effect size f"};
inline constexpr RealSetting kPowerF2{"power/f2", 0.0625, 0.0001, 10000};
inline constexpr RealSetting kPowerR2{"power/r2", 0.1, 0.0001, 0.9999};
inline constexpr RealSetting kPowerR2Change{"power/r2Change", 0.05, 0.0001, 0.9999};
inline constexpr RealSetting kPowerR2Full{"power/r2Full", 0.2, 0.0001, 0.9999};
inline constexpr RealSetting kPowerRatio{"power/ratio", 1, 0.0001, 10000,
                                         "power/Beta / alpha ratio"};
inline constexpr WholeSetting kPowerGroups{"power/groups", 4, 1, 1'000'000, "power/Groups"};
inline constexpr WholeSetting kPowerEffectDf{"power/df1", 1, 1, 1'000'000,
                                             "power/Numerator degrees of freedom"};
inline constexpr WholeSetting kPowerPredictors{"power/predictors", 5, 1, 1'000'000,
                                               "power/Predictors"};
inline constexpr WholeSetting kPowerTested{"power/tested", 2, 1, 1'000'000,
                                           "power/Tested predictors"};
inline constexpr WholeSetting kPowerMeasurements{"power/measurements", 2, 1, 1'000'000,
                                                 "power/Measurements"};
inline constexpr RealSetting kPowerRho{"power/rho", 0.5, -0.999, 0.999,
                                       "power/Correlation among measurements"};
inline constexpr RealSetting kPowerEpsilon{"power/epsilon", 1, 0.001, 1,
                                           "power/Nonsphericity correction epsilon"};

// The designs from group or cell means: the means as typed (numbers apart by spaces or
// semicolons), their SD, the sizes of a given N or the ratios of an a priori one, a factorial
// design's levels, its tested effect or the weights of a planned contrast.
inline constexpr TextSetting kPowerMeans{"power/means", "10 12 14 16"};
inline constexpr TextSetting kPowerCellMeans{"power/cellMeans", "10 12 14 11 13 18"};
inline constexpr RealSetting kPowerSd{"power/sd", 5, 1e-6, 1e9};
inline constexpr TextSetting kPowerSizes{"power/sizes", "20 20 20 20"};
inline constexpr TextSetting kPowerRatios{"power/ratios", ""};
inline constexpr TextSetting kPowerCellSizes{"power/cellSizes", "10"};
inline constexpr TextSetting kPowerCellRatios{"power/cellRatios", ""};
inline constexpr TextSetting kPowerLevels{"power/levels", "2x3"};
inline constexpr const char* kPowerCellEffects[] = {"A",   "B",   "C",     "AxB",
                                                    "AxC", "BxC", "AxBxC", "contrast"};
inline constexpr ChoiceSetting kPowerCellEffect{"power/cellEffect", kPowerCellEffects, 8, 0};
inline constexpr TextSetting kPowerContrast{"power/contrast", "-1 0 1 -1 0 1"};
inline constexpr WholeSetting kPowerCovariates{"power/covariates", 1, 0, 1'000'000};
inline constexpr WholeSetting kPowerVariables{"power/variables", 2, 1, 1'000'000};
inline constexpr RealSetting kPowerDelta{"power/delta", 0.5, 0.0001, 100};
inline constexpr RealSetting kPowerVarianceRatio{"power/varianceRatio", 2, 0.0001, 10000};
inline constexpr WholeSetting kPowerOneSided{"power/oneSided", 0, 0, 1};
} // namespace settings

// The settings store of the running program (QSettings under the application's names).
class Settings {
public:
    static double Read(const RealSetting& setting);
    static std::int64_t Read(const WholeSetting& setting);
    static int Read(const ChoiceSetting& setting); // the index of the word kept
    static QString Read(const TextSetting& setting);

    static void Write(const RealSetting& setting, double value);
    static void Write(const WholeSetting& setting, std::int64_t value);
    static void Write(const ChoiceSetting& setting, int index);
    static void Write(const TextSetting& setting, const QString& value);
};

} // namespace quotara
