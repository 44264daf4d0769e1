#include "result_details.h"

#include "f_distribution.h"
#include "parity_rule.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quotara {
namespace {

// A number to `digits` significant digits, plain or scientific as %g chooses, without the C
// locale and with the window's separator.
std::string Significant(double value, int digits, char separator) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("?");
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

} // namespace

std::string ResultDetails(const Calculation& calculation, char separator) {
    const std::int32_t num = calculation.numerator;
    const std::int32_t den = calculation.denominator;
    const double F = calculation.ftest;
    const std::string& shown = calculation.resultText;
    const ExactFDistribution exact = ExactFDistribution::Make(num, den).value();
    const double lower = exact.LowerTail(F);
    const double upper = exact.UpperTail(F);

    std::string lowerText = Significant(100 * lower, 10, separator);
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
        text += Significant(upper, 6, separator);
    else
        text += "below " + Significant(std::numeric_limits<double>::min(), 2, separator) +
                ", beyond the range of double precision";
    text += "\nCritical F:";
    for (const auto& [alpha, label] : {std::pair{0.10, "10 %"}, {0.05, "5 %"}, {0.01, "1 %"}}) {
        const double critical = exact.Critical(alpha).value();
        text += (alpha == 0.10 ? std::string(" ") : ListSeparator(separator)) + label + " → " +
                Significant(critical, 6, separator);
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
