// The effect and table commands: what their reports return, worded by argument and option.
#include "run_cli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace quotara::cli {
namespace {

// One-sided intervals have no upper limit of their own: the bounded measures keep their bound 1,
// Cohen's f has none and is null.
TEST(EffectCommand, OneSidedUpperLimitsAreOneForTheBoundedMeasuresAndNullForF) {
    const Ran r = RunWith({"effect", "15.572", "1", "54", "--one-sided", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto answer = nlohmann::json::parse(r.out);
    for (const char* bounded :
         {"eta2_partial_high", "omega2_partial_high", "epsilon2_partial_high"})
        EXPECT_EQ(answer[bounded], 1) << bounded;
    EXPECT_TRUE(answer["cohens_f_high"].is_null());
    EXPECT_EQ(answer["one_sided"], true);
    // The text form writes the missing limit as inf.
    const Ran text = RunWith({"effect", "15.572", "1", "54", "--one-sided"});
    EXPECT_NE(text.out.find("cohens_f_high: inf\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("eta2_partial_high: 1\n"), std::string::npos) << text.out;
}

TEST(EffectCommand, RefusalsNameTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    for (const Case& k : {
             Case{{"effect", "1e8", "1", "54"},
                  "DF1 times F must be at most 10000000 for the intervals, not 1 times 1e8"},
             {{"effect", "3", "0", "54"}, "DF1 must be a number of 0.2 or more, not '0'"},
             {{"effect", "3", "0.1", "54"}, "DF1 must be a number of 0.2 or more, not '0.1'"},
             {{"effect", "3", "1", "-54"}, "DF2 must be a number of 0.2 or more, not '-54'"},
             {{"effect", "3", "1", "54", "--level", "95"},
              "--level must be a number between 0 and 1, both excluded, not '95'"},
             {{"effect", "-3", "1", "54"}, "the F-test value must be 0 or more, not '-3'"},
             {{"effect", "abc", "1", "54"}, "F must be a number, not 'abc'"},
             {{"effect", "3", "1", "x"}, "DF2 must be a number, not 'x'"},
         }) {
        const Ran r = RunWith(k.args);
        EXPECT_EQ(r.status, 2) << k.says;
        EXPECT_EQ(r.err, "quotara-cli: " + k.says + "\n");
        EXPECT_EQ(r.out, "");
    }
}

// The window and the command line cap a table alike; a larger one is refused before anything is
// built, however long the lists.
TEST(TableCommand, ATableHoldsAtMostTenThousandCells) {
    const std::string says = "quotara-cli: a table holds at most 10000 cells, numerators times "
                             "denominators; shorten --num or --den\n";
    for (const auto& [num, den] :
         {std::pair{"1-10001", "1-10001"}, {"1-2000000000", "1"}, {"1-101", "1-100"}}) {
        const Ran r = RunWith({"table", "0.05", "--num", num, "--den", den});
        EXPECT_EQ(r.status, 2) << num;
        EXPECT_EQ(r.err, says) << num;
    }
    const Ran largest = RunWith({"table", "0.05", "--num", "1-100", "--den", "1-100"});
    ASSERT_EQ(largest.status, 0) << largest.err;
    EXPECT_EQ(std::count(largest.out.begin(), largest.out.end(), '\n'), 101);
}

TEST(TableCommand, ListRefusalsNameTheOptionAndQuoteIt) {
    EXPECT_EQ(RunWith({"table", "0.05", "--den", "0,3"}).err,
              "quotara-cli: --den must be a list like 1-10,12,15,inf of numbers above 0, not "
              "'0,3'\n");
    EXPECT_EQ(RunWith({"table", "0.05", "--num", "1-"}).err,
              "quotara-cli: --num must be a list like 1-10,12,15,inf of numbers above 0, not "
              "'1-'\n");
}

} // namespace
} // namespace quotara::cli
