#pragma once

// One calculation, from the texts the user typed to the result the window shows: made once by the
// calculate command (or the command line) and handed, as it is, to the result field, the result
// details and the graphs.
#include <cstdint>
#include <string>

namespace quotara {

struct Calculation {
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
    double ftest = 0;
    // The cumulative probability in percent, and as the result field shows it: its text and the
    // number that text stands for, one decimal.
    double percent = 0;
    std::string resultText;
    double shownPercent = 0;
    // The fields as typed; the pictures print them as they stand.
    std::string numeratorText;
    std::string denominatorText;
    std::string ftestText;
};

// The calculation for whole degrees of freedom and a read F-test value (0 or more), its result
// written with the separator.
Calculation Calculate(std::int32_t numerator, std::int32_t denominator, double ftest,
                      const std::string& numeratorText, const std::string& denominatorText,
                      const std::string& ftestText, char separator);

// What the window shows when it opens: an example already worked, 1 and 10 degrees of freedom at
// 4.11, whose 93 % a user can check against a printed table; nothing is calculated for it.
Calculation StartExample();

} // namespace quotara
