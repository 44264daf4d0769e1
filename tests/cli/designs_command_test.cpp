// quotara-cli's f command and the power designs from means, cells, covariates, Hotelling's T^2
// and two variances: values against worked examples or hand formulas, the JSON keys of each,
// refusals in one line naming the option, and rows of standard input.
// Sources of the expected values: hand arithmetic of each conversion's formula; the G*Power 2
// reference manual's two-sample t test (d = 0.5, power 0.9: N = 172), which is Hotelling's
// two-group T^2 with one variable; the G*Power 3 user guide's variance test (ratio 1.5, power
// 0.8: 193 a group); K. Wuensch's handout on 3-way factorial power with G*Power (2 x 2 x 3,
// f = 0.25, a 1-df effect: N 128, 132 in equal cells); tests/support/designs_reference.py (25
// digits with mpmath, the unequal cells' lambda by projection).
#include "run_cli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quotara::cli {
namespace {

// Parses the whole of a run's standard output. Malformed or empty output makes parse throw, which
// fails the test, so callers check the exit status first to get the error text instead. The
// ordered type keeps the keys in the order they were printed, which Keys relies on.
nlohmann::ordered_json Json(const Ran& r) {
    return nlohmann::ordered_json::parse(r.out);
}

// Collects only the top-level names, in printed order, and does not descend into nested objects.
// Comparing the result with an expected vector therefore catches a moved key as well as a missing
// or extra one.
std::vector<std::string> Keys(const nlohmann::ordered_json& json) {
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    return keys;
}

// Takes the arguments by value and extends the copy, so a test can run the same list once as JSON
// and once more unchanged as text.
std::vector<std::string> WithJson(std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "json"});
    return args;
}

TEST(FCommand, ConvertsEachSourceToFAndItsSquare) {
    // Only the expected f squared is stored, because the other two printed values follow from it.
    // For d = 0.5 it is 0.5^2 / 4 = 0.0625, which gives f = 0.25 and a partial eta squared of
    // 0.0625 / 1.0625 = 0.0588. The sign of d is lost in the squaring, so -0.8 gives 0.16.
    const struct {
        std::vector<std::string> args;
        double f2;
    } cases[] = {
        // Equal groups: sum (m - 2)^2 / 3 = 2/3, over s^2 = 4.
        {{"f", "from-means", "1,2,3", "--sd", "2"}, 2.0 / 3 / 4},
        // Weighted by n: the weighted mean is 2, (10 + 0 + 10) / 40 over 4.
        {{"f", "from-means", "1,2,3", "--sd", "2", "--n", "10,20,10"}, 0.5 / 4},
        {{"f", "from-eta2", "0.06"}, 0.06 / 0.94},
        {{"f", "from-r2", "0.2"}, 0.25},
        {{"f", "from-delta-r2", "0.05", "--r2-full", "0.25"}, 0.05 / 0.75},
        {{"f", "from-d", "0.5"}, 0.0625},
        {{"f", "from-d", "-0.8"}, 0.16},
        {{"f", "from-f", "15.572", "1", "54"}, 15.572 / 54},
    };
    for (const auto& c : cases) {
        // The label reads the second and third arguments, so every case needs at least three.
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        const Ran r = RunWith(WithJson(c.args));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto json = Json(r);
        EXPECT_EQ(Keys(json), (std::vector<std::string>{"f", "f2", "eta2_partial"}));
        // The tolerance is relative for f squared, a few units in the last place, and absolute for
        // the two values below. Some rounding slack is needed because the expected values here are
        // computed in doubles too, perhaps in another order of operations.
        EXPECT_NEAR(json["f2"].get<double>(), c.f2, 1e-15 * c.f2);
        EXPECT_NEAR(json["f"].get<double>(), std::sqrt(c.f2), 1e-15);
        EXPECT_NEAR(json["eta2_partial"].get<double>(), c.f2 / (1 + c.f2), 1e-15);
        // The second run leaves out --format, so the text layout is checked on the same inputs.
        const Ran text = RunWith(c.args);
        ASSERT_EQ(text.status, 0) << text.err;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test. The f2 check below begins with a newline for a like reason: the label
        // must open a line of its own.
        EXPECT_EQ(text.out.rfind("f: ", 0), 0u) << text.out;
        EXPECT_NE(text.out.find("\nf2: "), std::string::npos) << text.out;
    }
}

// A package's partial eta^2 of a repeated-measures effect and the f the within design expects:
// f^2 (m - 1)(1 - rho) / m, here 0.25 * 2 * 0.5 / 3.
TEST(FCommand, RepeatedMeasuresGiveTheDesignsF) {
    // An eta squared of 0.2 gives f squared = 0.2 / 0.8 = 0.25. With three measurements and rho
    // 0.5 the factor (3 - 1)(1 - 0.5) is 1, so the design's value is just 0.25 / 3.
    const Ran r = RunWith(WithJson(
        {"f", "from-eta2", "0.2", "--design", "within", "--measurements", "3", "--rho", "0.5"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = Json(r);
    EXPECT_NEAR(json["f2"].get<double>(), 0.25, 1e-15);
    EXPECT_NEAR(json["f2_design"].get<double>(), 0.25 / 3, 1e-15);
}

// Each reading of the package's eta^2 with the a priori N it gives: the design's f reaches the
// power at its N and misses it one subject fewer (post hoc, another route); the package's f taken
// as the design's f asks for fewer subjects; the other conventions are those power --conventions
// gives for the package's f.
TEST(FCommand, RepeatedMeasuresGiveTheNOfEachReading) {
    // Shared by all three kinds of run below. The N values are comparable only if the measurements
    // and rho are the same in each.
    const std::vector<std::string> design = {"--measurements", "3", "--rho", "0.5"};
    std::vector<std::string> args = {"f",       "from-eta2", "0.06",    "--design", "within",
                                     "--alpha", "0.01",      "--power", "0.9"};
    args.insert(args.end(), design.begin(), design.end());
    const Ran r = RunWith(WithJson(args));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = Json(r);
    // Pins the full key order for a conversion that also plans N: the effect sizes first, then the
    // design's f, the error rates asked for, and last the four N values.
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"f", "f2", "eta2_partial", "f_design",
                                                    "f2_design", "alpha", "power", "n_design",
                                                    "n_package_f", "n_cohen", "n_error_df"}));
    const double n = json["n_design"].get<double>();
    // Runs the post hoc calculation for a given total N and f and returns its power. The total is
    // cast to int because to_string on a double would write six decimals. The status check inside
    // is an EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // lambda that returns a double.
    const auto powerAt = [&](double total, const std::string& f) {
        std::vector<std::string> post = {
            "power",   "within", "--solve", "power",
            "--alpha", "0.01",   "--n",     std::to_string(static_cast<int>(total)),
            "--f",     f};
        post.insert(post.end(), design.begin(), design.end());
        const Ran p = RunWith(WithJson(post));
        EXPECT_EQ(p.status, 0) << p.err;
        return Json(p)["power"].get<double>();
    };
    // Passes f on as the JSON text of the number, whose digits read back as the same double. A
    // rounded f could shift the power just enough to upset the two comparisons below.
    const std::string fDesign = json["f_design"].dump();
    // Together these two lines show that N is the smallest that works: the target of 0.9 is met at
    // N and missed at N - 1. Checking only the first would let an N that is too large pass.
    EXPECT_GE(powerAt(n, fDesign), 0.9);
    EXPECT_LT(powerAt(n - 1, fDesign), 0.9);
    // Here the design's f squared is a third of the package's, by the factor (3 - 1)(1 - 0.5) / 3.
    // Reading the larger package f as the design's own overstates the effect, so it must ask for
    // fewer subjects.
    EXPECT_LT(json["n_package_f"].get<double>(), n);

    // This run gets the package's f, not f_design, because --conventions applies each reading to
    // the f it is given. Its plain n must then equal n_package_f from the conversion.
    std::vector<std::string> conventions = {"power",   "within",         "--solve",      "n",
                                            "--alpha", "0.01",           "--power",      "0.9",
                                            "--f",     json["f"].dump(), "--conventions"};
    conventions.insert(conventions.end(), design.begin(), design.end());
    const Ran c = RunWith(WithJson(conventions));
    ASSERT_EQ(c.status, 0) << c.err;
    const auto other = Json(c);
    EXPECT_EQ(json["n_package_f"], other["n"]);
    EXPECT_EQ(json["n_cohen"], other["n_cohen"]);
    EXPECT_EQ(json["n_error_df"], other["n_error_df"]);
}

// One refused command line with a piece of the message it must produce. The piece may be only the
// start of the message or just an option's name, and it must not be empty.
struct Refused {
    std::vector<std::string> args;
    std::string says;
};

// Checks the contract for a refusal: exit status 2, nothing on standard output, and exactly one
// line of error text that contains the expected piece.
void ExpectRefusals(const std::vector<Refused>& cases) {
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.says);
        const Ran r = RunWith(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // The first newline must also be the last character, so the message is one terminated
        // line. With no error text at all both sides wrap to npos and agree, so it is the search
        // on the next line that catches a silent refusal.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(FCommand, RefusesInOneLineNamingTheArgument) {
    // The cases cover range limits, missing companions, options that do not belong to the source,
    // and text that is not a number. An eta squared of 1 is excluded because f squared divides by
    // 1 - eta squared. For the overflow cases, d = 1e200 gives f squared = 2.5e399, while the
    // largest double is about 1.8e308.
    ExpectRefusals({
        {{"f", "from-eta2", "1"}, "ETA2 must lie from 0 up to 1, 1 excluded, not '1'"},
        {{"f", "from-r2", "-0.1"}, "R2 must lie from 0 up to 1"},
        {{"f", "from-delta-r2", "0.3", "--r2-full", "0.2"}, "DELTA must be at most --r2-full"},
        {{"f", "from-delta-r2", "0.1"}, "--r2-full is needed by f from-delta-r2"},
        {{"f", "from-means", "1", "--sd", "2"}, "must list at least two means"},
        {{"f", "from-means", "1,2,3"}, "--sd is needed by f from-means"},
        {{"f", "from-means", "1,2,3", "--sd", "0"}, "--sd"},
        {{"f", "from-means", "1,2,3", "--sd", "2", "--n", "10,20"},
         "--n must list one size a mean"},
        {{"f", "from-d", "0.5", "--sd", "2"}, "--sd is not used by f from-d"},
        {{"f", "from-f", "3", "1"}, "f from-f takes F DF1 DF2"},
        {{"f", "from-f", "3", "1", "0"}, "DF2"},
        {{"f", "from-x", "3"}, "f takes from-means, from-eta2"},
        {{"f", "from-eta2", "0.1", "--rho", "0.5"}, "--rho goes with --design"},
        {{"f", "from-eta2", "0.1", "--alpha", "0.01"}, "--alpha goes with --design"},
        {{"f", "from-eta2", "0.1", "--design", "within", "--measurements", "3", "--rho", "0.5",
          "--power", "1"},
         "--power must lie between 0 and 1, both excluded, not '1'"},
        {{"f", "from-eta2", "0.1", "--design", "between", "--measurements", "3", "--rho", "0.5",
          "--groups", "1"},
         "--groups must be a whole number from 2"},
        {{"f", "from-eta2", "0.1", "--design", "within", "--measurements", "3", "--rho", "0.5",
          "--groups", "2"},
         "--groups goes with --design between or interaction"},
        {{"f", "from-eta2", "abc"}, "ETA2 must be a number, not 'abc'"},
        {{"f", "from-f", "3", "1", "x"}, "DF2 must be a number, not 'x'"},
        // Finite values whose f^2 lies beyond the doubles: once printed as inf and NaN.
        {{"f", "from-d", "1e200"}, "f from D would be too large to compute"},
        {{"f", "from-means", "0,1", "--sd", "1e-300"}, "would be too large to compute"},
    });
}

TEST(FCommand, RowsOfStandardInputAnswerLineForLine) {
    // The four input lines are a good row, a blank one, an out-of-range R2 and another good row.
    // The bad row makes the final status 2 but does not stop the row after it from being answered.
    const Ran r = RunWith({"f", "-"}, "from-d 0.5\n\nfrom-r2 2\nfrom-r2 0.2\n");
    EXPECT_EQ(r.status, 2);
    // Each answered row holds f, f squared and partial eta squared, separated by tabs. The blank
    // row and the refused row both give an empty line, so output line k belongs to input line k.
    // The last row is 0.2 / 0.8 = 0.25, with f = 0.5.
    EXPECT_EQ(r.out, "0.25\t0.0625\t0.058823529411764705\n\n\n0.5\t0.25\t0.2\n");
    // The blank line counts in the numbering, so the message can be matched to the input as it was
    // written.
    EXPECT_NE(r.err.find("line 3: R2 must lie from 0 up to 1"), std::string::npos) << r.err;
    // In JSON mode a row becomes one compact object on a line of its own, compared here byte for
    // byte.
    const Ran json = RunWith({"f", "-", "--format", "json"}, "from-d 0.5\n");
    EXPECT_EQ(json.out, "{\"f\":0.25,\"f2\":0.0625,\"eta2_partial\":0.058823529411764705}\n");
}

TEST(DesignsCommand, EveryDesignPrintsTheCommonKeysAndItsOwn) {
    // These keys open the output of each design in this order. A design's own keys follow, and the
    // inputs and version close it.
    const std::vector<std::string> common = {"design", "solve", "n",   "power",  "alpha",     "f",
                                             "f2",     "df1",   "df2", "lambda", "critical_f"};
    // The cases also vary what is solved for (power, effect, alpha and compromise), so the key
    // list is shown not to depend on the question asked. The ancova case adds no keys of its own.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> own;
    } cases[] = {
        {{"means", "--solve", "power", "--means", "1,2,3", "--sd", "2", "--n", "10,20,10"},
         {"group_sizes"}},
        {{"cells", "--solve", "power", "--levels", "2x3", "--means", "10,12,14,13,13,17", "--sd",
          "4", "--n", "8,12,10,9,11,14", "--effect", "AxB"},
         {"effect", "cells", "cell_sizes"}},
        {{"ancova", "--solve", "effect", "--df1", "2", "--groups", "3", "--covariates", "1", "--n",
          "90", "--power", "0.8"},
         {}},
        {{"hotelling", "--solve", "alpha", "--groups", "1", "--variables", "3", "--delta", "0.5",
          "--n", "50", "--power", "0.9"},
         {"delta"}},
        {{"variances", "--solve", "compromise", "--variance-ratio", "2", "--n", "60", "--ratio",
          "1"},
         {"variance_ratio", "critical_f_low"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // The case lists leave out the leading power command so that the design's name comes first
        // and can label the trace. The lambda puts the command back in front.
        const Ran r = RunWith(WithJson([&] {
            std::vector<std::string> args = {"power"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            return args;
        }()));
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> expected = common;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        expected.insert(expected.end(), {"inputs", "version"});
        EXPECT_EQ(Keys(Json(r)), expected) << r.out;
    }
}

// One run and one value to read from its JSON. The tolerance is relative to the expected value,
// and 0 asks for equality, which suits whole numbers such as N.
struct DesignCase {
    std::vector<std::string> args;
    const char* key;
    double expected, tolerance; // tolerance 0: exactly
};

TEST(DesignsCommand, AnswersMatchWorkedExamplesAndTheReference) {
    // The 386 is two groups of 193. In the 2x2x3 design the first six means are 0.25 and the last
    // six -0.25, so only the first factor differs and with an SD of 1 f is 0.25. Its unrounded N
    // of 128 is not a multiple of the 12 cells: 128 / 12 = 10.67 rounds up to 11 a cell, hence
    // 132. The ancova without covariates has the same f, groups and numerator df, so it must also
    // reach 128.
    const DesignCase cases[] = {
        {{"hotelling", "--solve", "n", "--groups", "2", "--variables", "1", "--delta", "0.5",
          "--power", "0.9"},
         "n",
         172,
         0},
        {{"variances", "--solve", "n", "--variance-ratio", "1.5", "--power", "0.8"}, "n", 386, 0},
        {{"variances", "--solve", "n", "--variance-ratio", "1.5", "--power", "0.8"},
         "critical_f_low",
         0.752964,
         5e-7},
        {{"cells", "--solve", "n", "--levels", "2x2x3", "--means",
          "0.25,0.25,0.25,0.25,0.25,0.25,-0.25,-0.25,-0.25,-0.25,-0.25,-0.25", "--sd", "1",
          "--power", "0.8"},
         "n",
         132,
         0},
        {{"cells", "--solve", "n", "--levels", "2x2x3", "--means",
          "0.25,0.25,0.25,0.25,0.25,0.25,-0.25,-0.25,-0.25,-0.25,-0.25,-0.25", "--sd", "1",
          "--power", "0.8"},
         "n_minimum",
         128,
         0},
        {{"ancova", "--solve", "n", "--df1", "1", "--groups", "12", "--covariates", "0", "--f",
          "0.25", "--power", "0.8"},
         "n",
         128,
         0},
        {{"means", "--solve", "power", "--means", "1,2,3", "--sd", "2", "--n", "10,20,10"},
         "power",
         0.470067957102,
         1e-9},
        {{"cells", "--solve", "power", "--levels", "2x3", "--means", "10,12,14,13,13,17", "--sd",
          "4", "--n", "8,12,10,9,11,14", "--effect", "B"},
         "lambda",
         11.4011325334,
         1e-9},
        {{"hotelling", "--solve", "power", "--groups", "2", "--variables", "5", "--delta", "0.8",
          "--n", "80"},
         "power",
         0.763978749205,
         1e-9},
        {{"variances", "--solve", "power", "--variance-ratio", "0.5", "--n", "40", "--one-sided"},
         "power",
         0.431043025306,
         1e-9},
    };
    for (const DesignCase& c : cases) {
        // Some designs appear more than once with different keys, so the label needs both parts.
        SCOPED_TRACE(c.args[0] + " " + c.key);
        std::vector<std::string> args = {"power"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Ran r = RunWith(WithJson(args));
        ASSERT_EQ(r.status, 0) << r.err;
        const double actual = Json(r)[c.key].get<double>();
        // The zero case is split off for an exact comparison. In the other branch the allowance is
        // scaled by the expected size, so lambda near 11.4 and a power near 0.47 are held to the
        // same number of digits.
        if (c.tolerance == 0)
            EXPECT_EQ(actual, c.expected);
        else
            EXPECT_NEAR(actual, c.expected, c.tolerance * std::fabs(c.expected)) << r.out;
    }
}

// A priori N of the means design keeps the ratios in whole groups: 1:2:1 gives a multiple of 4.
TEST(DesignsCommand, APrioriMeansKeepTheRatios) {
    // The middle group gets twice the others' weight. Rounding each group up separately could
    // break the 1:2:1 shape, so the test looks at the sizes as well as the power.
    const Ran r = RunWith({"power", "means", "--solve", "n", "--means", "1,2,3", "--sd", "2",
                           "--ratios", "1,2,1", "--power", "0.8", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = Json(r);
    const double n = json["n"].get<double>();
    // The sizes are computed as doubles, and the JSON library compares numbers by value whatever
    // their type. If N were not a multiple of 4, n / 4 would have a fraction and could not equal a
    // whole group size. An N of 40, for instance, would have to split into 10, 20 and 10.
    EXPECT_EQ(json["group_sizes"], (nlohmann::ordered_json{n / 4, n / 2, n / 4}));
    EXPECT_GE(json["power"].get<double>(), 0.8);
}

// The variance test has no f and no noncentrality: null in JSON, none in text; a one-sided test
// of a ratio below 1 has no upper critical F.
TEST(DesignsCommand, VarianceTestNamesWhatItLacks) {
    // With a variance ratio of 0.5 the one-sided test rejects for small F, so its only critical
    // value is the lower one. The same arguments serve both output formats.
    const std::vector<std::string> args = {
        "power", "variances", "--solve", "power",      "--variance-ratio",
        "0.5",   "--n",       "40",      "--one-sided"};
    const Ran json = RunWith(WithJson(args));
    ASSERT_EQ(json.status, 0) << json.err;
    // The parsed object is const, and the library's const lookup requires the key to exist. The
    // four keys must therefore be printed with a null value, not left out.
    const auto parsed = Json(json);
    for (const char* key : {"f", "f2", "lambda", "critical_f"})
        EXPECT_TRUE(parsed[key].is_null()) << key;
    const Ran text = RunWith(args);
    // The newlines on both sides make this match a complete line, so a number or further text
    // after the word would fail.
    EXPECT_NE(text.out.find("\nlambda: none\n"), std::string::npos) << text.out;
}

TEST(DesignsCommand, RefusesInOneLineNamingTheOption) {
    // Some cases differ only in why a value is refused: C is a valid effect name that a 2x3 design
    // has no factor for, while Q is no effect name at all. For two groups and 60 variables the
    // error df is N - 60 - 1, so 62 is the smallest N that leaves one. The contrast 1,1,1,1 adds
    // up to 4, and equal means give an f of 0.
    ExpectRefusals({
        {{"power", "means", "--solve", "power", "--means", "1,2,3", "--n", "10,20,10"},
         "--sd is needed with --means"},
        {{"power", "means", "--solve", "power", "--means", "1,2,3", "--sd", "2", "--n", "10,20"},
         "--n must list 3 values, not '10,20'"},
        {{"power", "means", "--solve", "effect", "--power", "0.8", "--n", "20"},
         "--n must list each group's size (at least 2 groups) when no --means are given, not "
         "'20'"},
        {{"power", "means", "--solve", "power", "--means", "1,2", "--sd", "1e-300", "--n", "10"},
         "--means and --sd give an effect too large to compute"},
        {{"power", "means", "--solve", "power", "--means", "1,1,1", "--sd", "2", "--n", "10"},
         "--means show no effect to detect"},
        {{"power", "means", "--solve", "power", "--means", "1,2,3", "--sd", "2", "--n", "10", "--f",
          "0.25"},
         "--f is not used by the means design, whose effect size is given by --means with --sd"},
        {{"power", "means", "--solve", "power", "--means", "1,2,3", "--sd", "2", "--n", "10",
          "--ratios", "1,2,1"},
         "--ratios is used only with --solve n"},
        {{"power", "means", "--solve", "n", "--means", "1,2", "--sd", "2", "--power", "0.8",
          "--ratios", "1,x"},
         "--ratios must list numbers with a point"},
        {{"power", "cells", "--solve", "power", "--levels", "2x3", "--means", "1,2,3,4,5,6", "--sd",
          "1", "--n", "5", "--effect", "C"},
         "--effect names a factor the design lacks"},
        {{"power", "cells", "--solve", "power", "--levels", "2x3", "--means", "1,2,3,4,5", "--sd",
          "1", "--n", "5"},
         "--means must list 6 values"},
        {{"power", "cells", "--solve", "power", "--levels", "2", "--means", "1,2", "--sd", "1",
          "--n", "5"},
         "--levels must name two or three factors' levels"},
        {{"power", "cells", "--solve", "power", "--levels", "2x2", "--means", "1,2,3,4", "--sd",
          "1", "--n", "5", "--contrast", "1,1,1,1"},
         "--contrast must have weights that add up to 0"},
        {{"power", "cells", "--solve", "power", "--levels", "2x2", "--means", "1,2,3,4", "--sd",
          "1", "--n", "5", "--effect", "Q"},
         "--effect is A, B, C, AxB, AxC, BxC or AxBxC, not 'Q'"},
        {{"power", "hotelling", "--solve", "power", "--groups", "3", "--variables", "2", "--delta",
          "0.5", "--n", "50"},
         "--groups must be 1 or 2 for the hotelling design, not '3'"},
        {{"power", "hotelling", "--solve", "power", "--groups", "2", "--variables", "2", "--delta",
          "0.5", "--n", "51"},
         "--n must be even: two groups of N/2, not '51'"},
        {{"power", "hotelling", "--solve", "power", "--groups", "2", "--variables", "60", "--delta",
          "0.5", "--n", "50"},
         "--n must be a whole number from 62"},
        {{"power", "variances", "--solve", "power", "--variance-ratio", "1", "--n", "40"},
         "--variance-ratio must differ from 1"},
        {{"power", "variances", "--solve", "power", "--f", "0.2", "--n", "40"},
         "--f is not used by the variances design"},
        {{"power", "anova", "--solve", "power", "--groups", "3", "--f", "0.25", "--n", "60",
          "--one-sided"},
         "--one-sided is used only by the variances design"},
        {{"power", "ancova", "--solve", "power", "--df1", "2", "--groups", "3", "--f", "0.25",
          "--n", "60"},
         "--covariates is needed by the ancova design"},
        {{"power", "ancova", "--solve", "power", "--df1", "2", "--groups", "3", "--covariates", "1",
          "--f", "0.25", "--n", "60", "--delta", "0.3"},
         "--delta is not used by the ancova design, whose effect size is given by --f or --f2"},
    });
}

TEST(DesignsCommand, RowsOfStandardInputAnswerLineForLine) {
    // The question to solve is given once on the command line, while each row names its design and
    // that design's options. The input has a good row, a blank one, a variance ratio of 1 and a
    // row with --n given twice.
    const Ran r = RunWith({"power", "-", "--solve", "power"},
                          "ancova --df1 1 --groups 12 --covariates 0 --f 0.25 --n 128\n\n"
                          "variances --variance-ratio 1 --n 60\nhotelling --groups 1 --variables 3 "
                          "--delta 0.5 --n 50 --n 60\n");
    EXPECT_EQ(r.status, 2);
    // Cuts out the first row so the next check concerns that answer alone. The tab after 128 in
    // the expected prefix stops a longer number such as 1280 from matching.
    const auto first = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(first.rfind("ancova\tpower\t128\t", 0), 0u) << r.out;
    // One line out for each line in, refused rows left empty.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << r.out;
    EXPECT_NE(r.err.find("line 3: --variance-ratio must differ from 1"), std::string::npos)
        << r.err;
    // A repeated option is refused, not settled by taking the first or the last value, so a row
    // cannot be answered for an N its writer did not intend.
    EXPECT_NE(r.err.find("line 4: --n is given twice in the row"), std::string::npos) << r.err;
    // Commas inside a row's value still make a list, so --n 10,20,10 gives the three group sizes,
    // which come back in the same order.
    const Ran json = RunWith({"power", "-", "--solve", "power", "--format", "json"},
                             "means --means 1,2,3 --sd 2 --n 10,20,10\n");
    ASSERT_EQ(json.status, 0) << json.err;
    // Both sides use the plain json type here, since only one array is compared and the order of
    // the keys does not matter. Three bare numbers in braces build a JSON array.
    EXPECT_EQ(nlohmann::json::parse(json.out)["group_sizes"], (nlohmann::json{10, 20, 10}));
}

} // namespace
} // namespace quotara::cli
