#include "calculation.h"

#include "numbers.h"
#include "parity_rule.h"

namespace quotara {

Calculation Calculate(std::int32_t numerator, std::int32_t denominator, double ftest,
                      const std::string& numeratorText, const std::string& denominatorText,
                      const std::string& ftestText, char separator) {
    Calculation c;
    c.numerator = numerator;
    c.denominator = denominator;
    c.ftest = ftest;
    c.percent = ParityProbability(numerator, denominator, ftest);
    c.resultText = ResultText(c.percent, separator);
    c.shownPercent = RoundedToDecimals(c.percent, kResultDecimals);
    c.numeratorText = numeratorText;
    c.denominatorText = denominatorText;
    c.ftestText = ftestText;
    return c;
}

Calculation StartExample() {
    // Whole, as a printed table would give it; the calculation itself shows 93.0.
    return {.numerator = 1,
            .denominator = 10,
            .ftest = 4.11,
            .percent = 93,
            .resultText = std::string("93"),
            .shownPercent = 93,
            .numeratorText = std::string("1"),
            .denominatorText = std::string("10"),
            .ftestText = std::string("4.11")};
}

} // namespace quotara
