// One calculation from typed texts to the shown result.
#include "calculation.h"

#include <gtest/gtest.h>

namespace quotara {
namespace {

TEST(Calculation, ShowsTheResultAtOneDecimalAndKeepsTheTextsAsTyped) {
    struct Case {
        std::int32_t n, d;
        double F;
        char separator;
        const char* resultText;
        double shownPercent;
    };
    // F(2, 10) at 4.10 is 1 - 1.82^-5 = 94.99 %; F(10, 10) at 1.5 and 0.3 is I(x; 5, 5) at
    // x = 0.6 and 3/13, 73.34 % and 3.54 %; below 10 % the text is padded to four characters.
    for (const Case& c : {Case{2, 10, 4.10, '.', "95.0", 95.0},
                          {10, 10, 1.5, ',', "73,3", 73.3},
                          {10, 10, 0.3, '.', " 3.5", 3.5}}) {
        const Calculation calc = Calculate(c.n, c.d, c.F, " 2", "10", "4,10", c.separator);
        EXPECT_EQ(calc.resultText, c.resultText) << c.n << "/" << c.d << " at " << c.F;
        EXPECT_EQ(calc.shownPercent, c.shownPercent);
        EXPECT_NEAR(calc.percent, c.shownPercent, 0.05);
        EXPECT_EQ(calc.numeratorText, " 2");
        EXPECT_EQ(calc.ftestText, "4,10");
    }
}

TEST(Calculation, TheStartExampleIsOneAndTenAtFourPointOneOne) {
    const Calculation start = StartExample();
    EXPECT_EQ(start.numerator, 1);
    EXPECT_EQ(start.denominator, 10);
    EXPECT_EQ(start.ftest, 4.11);
    EXPECT_EQ(start.resultText, "93");
    // The example's percent is the calculation's, rounded to whole percent.
    EXPECT_EQ(Calculate(1, 10, 4.11, "1", "10", "4.11", '.').resultText, "93.0");
}

} // namespace
} // namespace quotara
