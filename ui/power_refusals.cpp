#include "power_refusals.h"

#include "numbers.h"

namespace quotara {
namespace {

// A bound as a field would show it: up to six decimals without trailing zeros (0.000001, 0.5,
// 1000000), or in exponent form where six decimals would read 0.
QString Number(double value, char separator) {
    std::string text = Format(0, 6, value, separator);
    if (value != 0 && text.find_first_not_of("-0.,") == std::string::npos)
        return QString::fromStdString(SignificantText(value, 6, separator));
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == separator) text.pop_back();
    return QString::fromStdString(text);
}

} // namespace

QString FieldName(Input input, Design design) {
    switch (input) {
    case Input::Alpha:
        return "Alpha";
    case Input::Power:
        return "Power";
    case Input::TotalN:
        return "Total sample size N";
    case Input::EffectF:
        return "Effect size f";
    case Input::EffectF2:
        return "Effect size f²";
    case Input::EffectR2:
        return "R²";
    case Input::EffectR2Change:
        return "R² increase ΔR²";
    case Input::EffectR2Full:
        return "R² of the full model";
    case Input::Ratio:
        return "Beta / alpha";
    case Input::Groups:
        return design == Design::Special ? "Cells" : "Groups";
    case Input::EffectDf:
        return "Numerator df";
    case Input::Predictors:
        return "Predictors";
    case Input::Tested:
        return "Tested predictors";
    case Input::Measurements:
        return "Measurements";
    case Input::Rho:
        return "Correlation ρ";
    case Input::Epsilon:
        return "Epsilon ε";
    case Input::Covariates:
        return "Covariates";
    case Input::Variables:
        return "Response variables";
    case Input::EffectDelta:
        return "Mahalanobis distance Δ";
    case Input::VarianceRatio:
        return "Variance ratio";
    case Input::Means:
        return "Means";
    case Input::Sd:
        return "Standard deviation";
    case Input::Allocation:
        return design == Design::Cells ? "Cell sizes" : "Group sizes";
    case Input::Levels:
        return "Levels";
    case Input::CellEffect:
        return "Effect";
    case Input::Contrast:
        return "Contrast";
    default:
        return "This value";
    }
}

QString RefusalMessage(const Refusal& r, const PowerInputs& inputs, char separator) {
    QString name = FieldName(r.input, inputs.design.design);
    if (r.input == Input::Allocation && inputs.analysis == Analysis::APriori)
        name = "Allocation ratios";
    if (r.input == Input::Means && inputs.design.design == Design::Cells) name = "Cell means";
    const QString low = Number(r.low, separator);
    const QString high = Number(r.high, separator);
    switch (r.rule) {
    case Rule::Missing:
    case Rule::NotANumber:
        return name + " must be a number.";
    case Rule::Whole:
        if (r.input == Input::TotalN)
            return QString("%1 must be a whole number from %2 to %3 for this design.")
                .arg(name, low, high);
        if (r.input == Input::Tested)
            return QString("%1 must be a whole number from 1 to the number of predictors (%2).")
                .arg(name, high);
        return QString("%1 must be a whole number from %2 to %3.").arg(name, low, high);
    case Rule::Between:
        return QString("%1 must lie between %2 and %3, both excluded.").arg(name, low, high);
    case Rule::Range:
        if (r.input == Input::Epsilon)
            return QString("%1 must lie from 1/(measurements − 1) = %2 to 1.").arg(name, low);
        return QString("%1 must lie from %2 to %3.").arg(name, low, high);
    case Rule::Above:
        return QString("%1 must be above %2.").arg(name, low);
    case Rule::AtMost:
        if (r.input == Input::EffectR2Change)
            return QString("%1 must be at most the full model's R² (%2).").arg(name, high);
        if (r.input == Input::Levels)
            return QString("%1 must make at most %2 cells.").arg(name, high);
        return QString("%1 must be at most %2.").arg(name, high);
    case Rule::AboveInput:
        return QString("%1 must lie above %2 (%3).")
            .arg(name, FieldName(r.other, inputs.design.design).toLower(), low);
    case Rule::TooLarge:
        return name + " is too large a number.";
    case Rule::Unreachable:
        if (r.input == Input::TotalN) return "No N up to 1000000000 reaches that power.";
        if (r.input == Input::Ratio) return "No alpha and power meet that beta / alpha ratio.";
        return "No alpha gives that power for these values.";
    case Rule::BeyondLimit: {
        const QString why = "The answer would need a noncentrality λ beyond 10^6, the largest "
                            "Quotara computes: ";
        switch (inputs.analysis) {
        case Analysis::APriori:
            return why + "the effect is too large for the design's smallest N, or the power out "
                         "of reach at this alpha.";
        case Analysis::Sensitivity:
            return why + "no effect size reaches that power at this alpha and N.";
        default:
            return why + "lower N or the effect size.";
        }
    }
    case Rule::CriticalBeyondDoubles:
        return name + " is so small that the critical F lies beyond the largest number.";
    case Rule::NotUsed:
        return name + " is not used by this design.";
    case Rule::Count:
        if (r.input == Input::Levels)
            return name + " must name two or three factors, like 2x3 or 2x2x3.";
        if (r.low == r.high) return QString("%1 must list %2 values.").arg(name, low);
        if (r.high < kLargestCount)
            return QString("%1 must list from %2 to %3 values.").arg(name, low, high);
        return QString("%1 must list at least %2 values.").arg(name, low);
    case Rule::Multiple:
        return QString("%1 must be even: two groups of N/2.").arg(name);
    case Rule::NoEffect:
        return name + ": no effect to detect.";
    case Rule::SumZero:
        return name + ": the weights must add up to 0.";
    case Rule::Malformed:
        if (r.input == Input::Levels)
            return name + " must read like 2x3 or 2x2x3: each factor's number of levels.";
        if (r.input == Input::Allocation)
            return name + " must stand in the proportions of whole numbers, such as 1 1.5 2.";
        if (r.input == Input::CellEffect)
            return "The tested effect names a factor the levels do not have.";
        break;
    case Rule::AtLeast:
    case Rule::Below:
        break;
    }
    return "No result for these inputs.";
}

} // namespace quotara
