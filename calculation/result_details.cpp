#include "result_details.h"

#include "effect_size.h"
#include "f_distribution.h"
#include "numbers.h"
#include "parity_rule.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quotara {

std::string ResultDetails(const Calculation& calculation, char separator) {
    const std::int32_t num = calculation.numerator;
    const std::int32_t den = calculation.denominator;
    const double F = calculation.ftest;
    const std::string& shown = calculation.resultText;
    const ExactFDistribution exact = ExactFDistribution::Make(num, den).value();
    const double lower = exact.LowerTail(F);
    const double upper = exact.UpperTail(F);

    std::string lowerText = SignificantText(100 * lower, 10, separator);
    if (lower == 1 || lowerText == "100") lowerText = upper > 0 ? "just below 100" : "100";
    std::string text;
    // Two odd degrees of freedom are the one case the series cannot give exactly.
    if (!IsEven(num) && !IsEven(den)) {
        text += "Shown: " + shown +
                " %, by the approximation for two odd degrees of freedom\n"
                "Exact cumulative probability: " +
                lowerText + " %\n";
    } else {
        text += "Exact cumulative probability: " + lowerText + " %\n";
    }

    text += "p-value P(X > F): ";
    // For a finite F the tail is never 0; below the normal doubles it has no digits left to show.
    if (upper >= std::numeric_limits<double>::min())
        text += SignificantText(upper, 6, separator);
    else
        text += "below " + SignificantText(std::numeric_limits<double>::min(), 2, separator) +
                ", beyond the range of double precision";
    text += "\nCritical F:";
    for (const auto& [alpha, label] : {std::pair{0.10, "10 %"}, {0.05, "5 %"}, {0.01, "1 %"}}) {
        const double critical = exact.Critical(alpha).value();
        text += (alpha == 0.10 ? std::string(" ") : ListSeparator(separator)) + label + " → " +
                SignificantText(critical, 6, separator);
    }
    // The customary 90 % interval for partial eta squared: it matches the F-test at 5 %.
    if (const auto effect = EffectSizesFor(F, num, den, 0.90, false)) {
        const auto fixed = [separator](double v) { return Format(0, 4, v, separator); };
        text += "\nEffect size: partial η² " + fixed(effect->eta2.estimate) + ", 90 % interval [" +
                fixed(effect->eta2.low) + ListSeparator(separator) + fixed(effect->eta2.high) +
                "]" + ListSeparator(separator) + "Cohen's f " + fixed(effect->cohensF.estimate);
    }
    return text;
}

std::string StatusLine(const Calculation& calculation, char separator) {
    const ExactFDistribution exact =
        ExactFDistribution::Make(calculation.numerator, calculation.denominator).value();
    const double lower = exact.LowerTail(calculation.ftest);
    const double upper = exact.UpperTail(calculation.ftest);
    std::string lowerText = SignificantText(100 * lower, 7, separator);
    if (lower == 1 || lowerText == "100") lowerText = upper > 0 ? "just below 100" : "100";
    const std::string list = ListSeparator(separator);
    std::string text = "Exact: cumulative probability " + lowerText + " %" + list + "p-value " +
                       SignificantText(upper, 6, separator) + list + "critical F at 5 % " +
                       SignificantText(exact.Critical(0.05).value(), 6, separator);
    if (!IsEven(calculation.numerator) && !IsEven(calculation.denominator)) {
        const double apart = calculation.shownPercent - 100 * lower;
        const std::string points = Format(0, 2, std::fabs(apart), separator);
        const std::string& shown = calculation.resultText;
        text += list + "the shown " + shown.substr(shown.find_first_not_of(' ')) + " % is " +
                (points == Format(0, 2, 0, separator)
                     ? std::string("within 0") + separator + "005 points of it"
                     : points + " points " + (apart > 0 ? "above" : "below") + " it");
    }
    return text;
}

std::string DetailsHeading(const Calculation& shown) {
    return "F-test value " + shown.ftestText + " with " + std::to_string(shown.numerator) +
           " and " + std::to_string(shown.denominator) +
           " degrees of freedom (numerator and denominator)";
}

std::string ListSeparator(char separator) {
    return separator == ',' ? "; " : ", ";
}

} // namespace quotara
