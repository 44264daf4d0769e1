#include "arguments.h"
#include "cli.h"
#include "exact.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace quotara::cli {
namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result RunArgs(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = Run(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Cli, ProbPrintsFullPrecisionAndTheFieldText) {
    EXPECT_EQ(RunArgs({"prob", "1", "10", "4.11"}).out, "92.988137166894091\t93.0\n");
    EXPECT_EQ(RunArgs({"prob", "1", "10", "4,11"}).out, "92.988137166894091\t93.0\n");
    EXPECT_EQ(RunArgs({"prob", "2", "10", "0.1"}).out.substr(0, 2), "9.");
    EXPECT_NE(RunArgs({"prob", "2", "10", "0.1"}).out.find("\t 9.4\n"), std::string::npos);
}

TEST(Cli, SeriesPrintsOneForm) {
    const Result o = RunArgs({"series", "O", "1", "10", "4.1"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.substr(0, 6), "92.959");
    EXPECT_EQ(RunArgs({"series", "E", "1", "1", "0"}).out.substr(0, 8), "36.25000");
}

TEST(Cli, QuantilesPrintTheTableOfAGraphCommand) {
    const Result r = RunArgs({"quantiles", "10", "10"});
    ASSERT_EQ(r.status, 0);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 999u);
    EXPECT_EQ(lines[499], "500\t0.5\t1.0000999999999063");
    EXPECT_EQ(lines[0].substr(0, 12), "1\t0.001\t0.11");
}

TEST(Cli, DensityPrintsTheGridOnAFreshState) {
    const Result r = RunArgs({"density", "10", "10", "1.5"});
    ASSERT_EQ(r.status, 0);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 999u);
    EXPECT_EQ(lines[0], "1\t0\t0.10000000000000001\t0");
    EXPECT_EQ(lines[98].substr(0, 14), "99\t1.5\t73.3432");
    EXPECT_EQ(lines[998].substr(lines[998].size() - 5), "\t99\t0");
}

TEST(Cli, BadArgumentsExitWithStatusTwoAndOneLine) {
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"frobnicate"},
        {"prob", "1", "10"},
        {"prob", "abc", "10", "1"},
        {"prob", "2.5", "10", "1"},
        {"prob", "0", "10", "1"},
        {"prob", "2147483648", "10", "1"},
        {"prob", "1", "10", "-1"},
        {"prob", "1", "10", "1e400"},
        {"series", "X", "1", "10", "1"},
        {"density", "10", "10", "0"},
    };
    for (const auto& call : calls) {
        const Result r = RunArgs(call);
        EXPECT_EQ(r.status, 2) << (call.empty() ? "" : call[0]);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    }
    EXPECT_NE(RunArgs({"prob", "1", "10", "abc"}).err.find("F must be a number, not 'abc'"),
              std::string::npos);
}

// --- Exact values
// ---------------------------------------------------------------------------------- Reference
// values: Boost.Math at 50 digits (as in tests/engine/f_distribution_test.cpp), printed F tables;
// the printing is the shortest text that reads back to the same double.

TEST(Cli, ExactValuesMatchTheReference) {
    struct Row {
        std::vector<std::string> args;
        double expected;
    };
    const std::vector<Row> rows = {
        {{"cdf", "10", "10", "1.5"}, 0.73343232},
        {{"cdf", "4", "170", "30"}, 1}, // 1 - 7e-19 is 1 in double
        {{"pvalue", "4", "170", "30"}, 6.961550630182034256e-19},
        {{"pvalue", "2", "inf", "690"}, 2.1717382813898272e-300}, // e^-690
        {{"critical", "1", "1", "0.05"}, 161.4476387975884777},
        {{"critical", "1.38", "12.42", "0,05"}, 4.284071943261754084},
        {{"critical", "inf", "inf", "0.05"}, 1},
        {{"cdf", "2147483647", "2147483647", "1"}, 0.5},
        {{"critical", "4", "170", "1e-300"}, 151508.24781296286},
        {{"critical", "3", "7", "0.999999"}, 7.551020880432815637e-05},
        // Huge degrees of freedom (tests/support/large_df_reference.py): these hung, or read 0
        // for a value near 0.94.
        {{"critical", "1e30", "1e30", "0.05"}, 1.0000000000000033},
        {{"pvalue", "1e300", "1e300", "1"}, 0.5},
        {{"cdf", "1e25", "1e25", "1.000000000001"}, 0.94309291553722808},
        {{"critical", "1e3", "1e12", "1e-100"}, 2.2731360553034364},
        {{"critical", "1e300", "inf", "0.05"}, 1},
        {{"critical", "inf", "1e300", "0.95"}, 1},
    };
    for (const Row& r : rows) {
        const Result result = RunArgs(r.args);
        ASSERT_EQ(result.status, 0) << r.args[0] << " " << result.err;
        const double printed = std::stod(result.out);
        EXPECT_NEAR(printed, r.expected, 1e-12 * r.expected) << r.args[0] << " " << result.out;
    }
    // A critical value beyond the largest double.
    EXPECT_EQ(RunArgs({"critical", "0.5", "0.7", "1e-200"}).out, "inf\n");
}

TEST(Cli, NumbersPrintAsTheShortestTextThatReadsBack) {
    struct Row {
        double value;
        std::string text;
    };
    for (const Row& r : {Row{0.1, "0.1"}, Row{1, "1"}, Row{1e-300, "1e-300"},
                         Row{6.96155063018204e-19, "6.96155063018204e-19"},
                         Row{161.4476387975885, "161.4476387975885"}, Row{1e21, "1e+21"},
                         Row{123456.5, "123456.5"}}) {
        EXPECT_EQ(Shortest(r.value), r.text);
        EXPECT_EQ(std::stod(r.text), r.value);
    }
}

TEST(Cli, TableIsTheClassicPrintedTableByDefault) {
    const Result r = RunArgs({"table", "0.05"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u + 34); // header, denominators 1-30, 40, 60, 120, inf
    EXPECT_EQ(lines[0],
              "den\\num\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t12\t15\t20\t24\t30\t40\t60\t120\tinf");
    EXPECT_EQ(lines[1].substr(0, 28), "1\t161.4476\t199.5000\t215.7073");
    EXPECT_EQ(lines[10].substr(0, 23), "10\t4.9646\t4.1028\t3.7083");
    EXPECT_EQ(lines[34], "inf\t3.8415\t2.9957\t2.6049\t2.3719\t2.2141\t2.0986\t2.0096\t1.9384\t"
                         "1.8799\t1.8307\t1.7522\t1.6664\t1.5705\t1.5173\t1.4591\t1.3940\t"
                         "1.3180\t1.2214\t1.0000");
}

TEST(Cli, TableTakesListsDigitsAndFormats) {
    const Result csv = RunArgs(
        {"table", "0,01", "--num", "1,2.5", "--den", "3-4", "--digits", "2", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, "den\\num,1,2.5\n3,34.12,30.02\n4,21.20,17.24\n");
    const Result md =
        RunArgs({"table", "0.05", "--num", "1", "--den", "inf", "--format", "markdown"});
    EXPECT_EQ(md.out, "| den\\num | 1 |\n| ---: | ---: |\n| inf | 3.8415 |\n");
}

TEST(Cli, ExactCommandsRefuseBadArgumentsWithOneLineNamingIt) {
    struct Bad {
        std::vector<std::string> args;
        std::string names;
    };
    const std::vector<Bad> calls = {
        {{"cdf", "0", "1", "1"}, "NUM"},
        {{"pvalue", "1", "-2", "1"}, "DEN"},
        {{"pvalue", "1", "abc", "1"}, "DEN"},
        // Below the smallest degrees of freedom the distributions take.
        {{"cdf", "4.9e-324", "10", "1.5"}, "NUM"},
        {{"critical", "0.000001", "98", "0.05"}, "NUM"},
        {{"pvalue", "10", "0.19", "1.5"}, "DEN"},
        {{"table", "0.05", "--num", "0.1,2"}, "--num"},
        {{"cdf", "1", "1", "-1"}, "F-test value"},
        {{"critical", "1", "1", "0"}, "ALPHA"},
        {{"critical", "1", "1", "1"}, "ALPHA"},
        {{"critical", "1", "1", "-0.5"}, "ALPHA"},
        {{"critical", "1", "1", "five"}, "ALPHA"},
        {{"critical", "1", "1"}, "takes 3"},
        {{"table"}, "ALPHA"},
        {{"table", "2"}, "ALPHA"},
        {{"table", "0.05", "--num", "1-"}, "--num"},
        {{"table", "0.05", "--den", "0,3"}, "--den"},
        {{"table", "0.05", "--num", "5-2"}, "--num"},
        {{"table", "0.05", "--digits", "x"}, "--digits"},
        {{"table", "0.05", "--format", "xml"}, "--format"},
        {{"table", "0.05", "--colour", "red"}, "--colour"},
        {{"table", "0.05", "--num"}, "--num"},
    };
    for (const Bad& b : calls) {
        const Result r = RunArgs(b.args);
        EXPECT_EQ(r.status, 2) << b.names;
        EXPECT_TRUE(r.out.empty()) << b.names;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(b.names), std::string::npos) << r.err;
    }
}

TEST(Cli, TableCellsTooSmallOrLargeForFixedDigitsUseExponentForm) {
    const Result r = RunArgs({"table", "1e-300", "--num", "1,2", "--den", "1,2"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& line : Lines(r.out))
        EXPECT_LT(line.size(), 60u) << line;
    EXPECT_EQ(Lines(r.out)[2], "2\t1.0000e+300\t1.0000e+300");
    struct Row {
        double value;
        int digits;
        std::string text;
    };
    for (const Row& row :
         {Row{0.00004, 4, "4.0000e-05"}, Row{0.0001, 4, "0.0001"}, Row{0.5, 0, "5e-01"},
          Row{1.5, 2, "1.50"}, Row{999999999999999.9, 0, "1000000000000000"}, Row{1e15, 0, "1e+15"},
          Row{1e15, 2, "1.00e+15"}, Row{0, 4, "0.0000"}})
        EXPECT_EQ(TableCell(row.value, row.digits), row.text) << row.value;
}

TEST(Cli, InfinityIsReadInAnyLetterCaseWhereTheExactFunctionsTakeIt) {
    struct Row {
        std::vector<std::string> args;
        std::string out;
    };
    for (const Row& row :
         {Row{{"cdf", "10", "10", "inf"}, "1\n"}, Row{{"pvalue", "10", "10", "INF"}, "0\n"},
          Row{{"cdf", "10", "10", "Inf"}, "1\n"}, Row{{"critical", "Inf", "INF", "0.05"}, "1\n"},
          Row{{"table", "0.05", "--num", "Inf", "--den", "INF"}, "den\\num\tinf\ninf\t1.0000\n"}}) {
        const Result r = RunArgs(row.args);
        EXPECT_EQ(r.status, 0) << row.args[3] << r.err;
        EXPECT_EQ(r.out, row.out) << row.args[0] << " " << row.args[3];
    }
    // The window's own probability has no infinite F.
    EXPECT_EQ(RunArgs({"prob", "10", "10", "inf"}).status, 2);
}

TEST(Cli, UnknownOptionsAndWordsAreNamedAsUnknown) {
    struct Bad {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Bad> calls = {
        {{"table", "0.05", "--bogus"}, "unknown option '--bogus'"},
        {{"table", "0.05", "extra"}, "'extra' is unknown"},
        {{"cdf", "1", "2", "3", "extra"}, "'extra' is one too many"},
        {{"prob", "1", "2", "3", "--fast"}, "unknown option '--fast'"},
        {{"table", "0.05", "--num"}, "--num needs a value"},
    };
    for (const Bad& b : calls) {
        const Result r = RunArgs(b.args);
        EXPECT_EQ(r.status, 2) << b.says;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
    }
}

TEST(Cli, VectorFilesRefuseAScale) {
    const std::string file = ::testing::TempDir() + "scaled.svg";
    std::remove(file.c_str());
    const Result r = RunArgs({"render", "prob", "10", "10", "1", "-o", file, "--scale", "2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--scale applies to PNG files only"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A value pasted with its line break is quoted with an escape: the error stays one line.
TEST(Cli, ErrorsQuoteControlCharactersAsEscapes) {
    const Result r = RunArgs({"prob", "10", "10", "1.5\n"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quotara-cli: F must be a number, not '1.5\\n'\n");
    EXPECT_EQ(Escaped("a\tb\r\x01"), "a\\tb\\r\\x01");
}

TEST(Cli, RowsFromStandardInputGiveOneResultPerRow) {
    std::istringstream in("10 10 1.5\n\n1\t1 x\n2 inf 4\n");
    std::ostringstream out, err;
    const int status = cli::Run({"cdf", "-"}, in, out, err);
    EXPECT_EQ(status, 2); // one row was refused
    // Output line N answers input line N: the blank row and the refused one get empty lines.
    EXPECT_EQ(out.str(), RunArgs({"cdf", "10", "10", "1.5"}).out + "\n\n" +
                             RunArgs({"cdf", "2", "inf", "4"}).out);
    EXPECT_EQ(err.str(), "quotara-cli: line 3: F must be a number, not 'x'\n");

    std::istringstream rows("1 1 0.05\n3 7 0.01\n");
    std::ostringstream critical, quiet;
    EXPECT_EQ(cli::Run({"critical", "-"}, rows, critical, quiet), 0);
    EXPECT_EQ(critical.str(), RunArgs({"critical", "1", "1", "0.05"}).out +
                                  RunArgs({"critical", "3", "7", "0.01"}).out);
}

// The researcher's commands print what the engine computes, whose references are in
// tests/engine; here, their forms, keys and refusals.
TEST(Cli, NoncentralPowerAndEffectCommands) {
    EXPECT_EQ(RunArgs({"ncf", "cdf", "1", "100", "100", "0.1"}).out.substr(0, 10), "1.79259405");
    EXPECT_EQ(RunArgs({"ncf", "pvalue", "3", "20", "0", "2"}).out,
              RunArgs({"pvalue", "3", "20", "2"}).out);
    // Far out the larger tail is 1 to the last digit, not short of it by the weights a sum left.
    EXPECT_EQ(RunArgs({"ncf", "pvalue", "5", "50", "100000", "2"}).out, "1\n");
    const Result power = RunArgs({"power", "anova", "--solve", "n", "--groups", "10", "--f", "0.25",
                                  "--power", "0.95", "--format", "json"});
    ASSERT_EQ(power.status, 0) << power.err;
    const auto answer = nlohmann::json::parse(power.out);
    EXPECT_EQ(answer["design"], "anova");
    EXPECT_EQ(answer["n"], 390);
    EXPECT_EQ(answer["n_minimum"], 386);
    EXPECT_NEAR(answer["power"].get<double>(), 0.952363, 1e-6);
    EXPECT_EQ(answer["alpha"], 0.05);
    EXPECT_EQ(answer["f"], 0.25);
    EXPECT_EQ(answer["df1"], 9);
    EXPECT_EQ(answer["df2"], 380);
    EXPECT_EQ(answer["lambda"], 24.375);
    EXPECT_NEAR(answer["critical_f"].get<double>(), 1.904538, 1e-6);
    const Result text = RunArgs({"power", "within", "--solve", "n", "--measurements", "2", "--rho",
                                 "0.5", "--f", "0.1", "--power", "0.8"});
    EXPECT_NE(text.out.find("n: 199\n"), std::string::npos) << text.out;

    const Result effect = RunArgs({"effect", "15.572", "1", "54", "--format", "json"});
    ASSERT_EQ(effect.status, 0) << effect.err;
    const auto sizes = nlohmann::json::parse(effect.out);
    for (const char* key : {"eta2_partial", "cohens_f", "omega2_partial", "epsilon2_partial"})
        for (const char* end : {"", "_low", "_high"})
            EXPECT_TRUE(sizes[std::string(key) + end].is_number()) << key << end;
    EXPECT_NEAR(sizes["eta2_partial_low"].get<double>(), 0.0586, 5e-5);
    const Result oneSided =
        RunArgs({"effect", "15.572", "1", "54", "--one-sided", "--format", "json"});
    EXPECT_TRUE(nlohmann::json::parse(oneSided.out)["cohens_f_high"].is_null()) << oneSided.out;

    // Rows carry the whole of ncf's values, the function first.
    std::istringstream ncfRows("cdf 1 100 100 0.1\ncritical 3 20 10 0.05\n");
    std::ostringstream ncfOut, ncfErr;
    EXPECT_EQ(cli::Run({"ncf", "-"}, ncfRows, ncfOut, ncfErr), 0) << ncfErr.str();
    EXPECT_EQ(ncfOut.str(), RunArgs({"ncf", "cdf", "1", "100", "100", "0.1"}).out +
                                RunArgs({"ncf", "critical", "3", "20", "10", "0.05"}).out);
    // Or the function once, before the "-", and rows of the numbers; a short row is named.
    std::istringstream pvalueRows("1 100 100 0.1\n3 20\n\n3 20 10 2\n");
    std::ostringstream pvalueOut, pvalueErr;
    EXPECT_EQ(cli::Run({"ncf", "pvalue", "-"}, pvalueRows, pvalueOut, pvalueErr), 2);
    EXPECT_EQ(pvalueOut.str(), RunArgs({"ncf", "pvalue", "1", "100", "100", "0.1"}).out + "\n\n" +
                                   RunArgs({"ncf", "pvalue", "3", "20", "10", "2"}).out);
    EXPECT_EQ(pvalueErr.str().rfind("quotara-cli: line 2: ", 0), 0u) << pvalueErr.str();
}

TEST(Cli, PowerAndEffectRefuseBadInputNamingTheArgument) {
    struct Bad {
        std::vector<std::string> args;
        std::string names;
    };
    const std::vector<Bad> calls = {
        {{"power", "anova", "--solve", "power", "--groups", "3", "--n", "30", "--f", "0"}, "--f"},
        {{"power", "anova", "--solve", "n", "--groups", "3", "--f", "0.2", "--power", "0.01"},
         "--power"},
        {{"power", "anova", "--solve", "n", "--groups", "3", "--f", "0.2", "--power", "1"},
         "--power"},
        {{"power", "anova", "--solve", "power", "--groups", "3", "--n", "3", "--f", "0.2"}, "--n"},
        {{"power", "within", "--solve", "power", "--measurements", "3", "--rho", "1", "--n", "30",
          "--f", "0.2"},
         "--rho"},
        {{"power", "within", "--solve", "power", "--measurements", "3", "--rho", "0.3", "--epsilon",
          "0.2", "--n", "30", "--f", "0.2"},
         "--epsilon"},
        {{"power", "anova", "--solve", "power", "--groups", "3", "--f", "0.2"}, "--n"},
        {{"power", "pie", "--solve", "n"}, "DESIGN"},
        {{"power", "anova", "--groups", "3"}, "--solve"},
        {{"effect", "-1", "1", "54"}, "F-test value"},
        {{"effect", "3", "0", "54"}, "DF1"},
        {{"effect", "3", "1", "54", "--level", "2"}, "--level"},
        {{"ncf", "cdf", "1", "2", "-1", "3"}, "LAMBDA"},
        {{"ncf", "cdf", "5", "20", "99999999999999999999", "3"}, "LAMBDA"},
        {{"ncf", "density", "5", "20", "99999999999999999999", "3"}, "LAMBDA"},
        {{"ncf", "critical", "5", "20", "99999999999999999999", "0.05"}, "LAMBDA"},
        {{"ncf", "pvalue", "2", "17", "1e16", "5e15"}, "LAMBDA"},
        {{"ncf", "cdf", "4.9e-324", "20", "10", "3"}, "DF1"},
        {{"ncf", "pvalue", "1e-90", "20", "10", "3"}, "DF1"},
        {{"ncf", "critical", "5", "0.1", "10", "0.05"}, "DF2"},
    };
    for (const Bad& b : calls) {
        const Result r = RunArgs(b.args);
        EXPECT_EQ(r.status, 2) << b.names;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(b.names), std::string::npos) << r.err;
    }
}

// Refusals at the edges of the doubles and of the designs name the input that is at fault, in
// words that hold for the value typed.
TEST(Cli, RefusalsAtTheEdgesBlameTheRightInput) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        // 1e-300 is above 0; it is f² that leaves the doubles.
        {{"power", "anova", "--groups", "3", "--solve", "power", "--n", "30", "--f", "1e-300"},
         "--f must be 1.4916681462400413e-154 or more, not '1e-300'"},
        {{"power", "hotelling", "--groups", "2", "--variables", "2", "--solve", "power", "--n",
          "30", "--delta", "1e-300"},
         "--delta must be 2.983336292480083e-154 or more, not '1e-300'"},
        {{"f", "from-eta2", "0.06", "--design", "within", "--measurements", "3", "--rho", "0.5",
          "--power", "1e-5"},
         "--power must lie above --alpha, not '1e-5'"},
        {{"f", "from-eta2", "0.06", "--design", "within", "--measurements", "3", "--rho", "0.5",
          "--alpha", "0.9"},
         "--alpha must lie below the power of 0.8, not '0.9'"},
        {{"f", "from-eta2", "0.06", "--design", "between", "--measurements", "3", "--rho", "0.5",
          "--epsilon", "0.7"},
         "--epsilon is not used by --design between"},
        {{"f", "from-means", "1,2,3", "--sd", "2", "--n", "10,1.5,10"},
         "--n must list whole group sizes from 1 to 1000000000, not '10,1.5,10'"},
        {{"power", "special", "--solve", "power", "--df1", "2.5", "--groups", "4", "--n", "40",
          "--f", "0.25"},
         "--df1 must be a whole number from 1 to 1000000, not '2.5'"},
        {{"power", "ancova", "--solve", "power", "--df1", "0.5", "--groups", "4", "--covariates",
          "1", "--n", "40", "--f", "0.25"},
         "--df1 must be a whole number from 1 to 1000000, not '0.5'"},
        // alpha would round to 1: a test that always rejects, with power below it.
        {{"power", "anova", "--groups", "3", "--solve", "compromise", "--n", "30", "--f", "0.25",
          "--ratio", "1e-300"},
         "no alpha and power within the doubles meet --ratio 1e-300"},
        {{"density", "10", "10", "1e308"},
         "the density needs an F-test value of at most 1.7797162035136926e+307"},
    };
    for (const auto& c : cases) {
        const Result r = RunArgs(c.args);
        EXPECT_EQ(r.status, 2) << c.says << "\n" << r.out;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// What the edge cases above allow still answers: a whole --df1, sizes that are whole, the
// largest F whose density grid stays within the doubles, a tiny contrast as its scale-free self.
TEST(Cli, ValuesJustInsideTheEdgesAnswer) {
    EXPECT_EQ(RunArgs({"power", "special", "--solve", "power", "--df1", "3", "--groups", "4", "--n",
                       "40", "--f", "0.25"})
                  .status,
              0);
    EXPECT_EQ(RunArgs({"f", "from-means", "1,2,3", "--sd", "2", "--n", "10,2,10"}).status, 0);
    const Result density = RunArgs({"density", "10", "10", "1.7797162035136926e+307"});
    ASSERT_EQ(density.status, 0) << density.err;
    EXPECT_EQ(density.out.find("inf"), std::string::npos);
    EXPECT_EQ(density.out.find("nan"), std::string::npos);
    // The effect of a contrast does not depend on the weights' scale.
    const std::vector<std::string> cells = {"power",   "cells",       "--solve",  "n",
                                            "--power", "0.8",         "--levels", "2x3",
                                            "--means", "1,2,3,4,5,6", "--sd",     "2"};
    std::vector<std::string> tiny = cells, plain = cells;
    tiny.insert(tiny.end(), {"--contrast", "1e-300,-1e-300,0,0,0,0"});
    plain.insert(plain.end(), {"--contrast", "1,-1,0,0,0,0"});
    const Result a = RunArgs(tiny);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, RunArgs(plain).out);
    // A subnormal alpha has its critical value, in the command and in the table's cells.
    EXPECT_EQ(RunArgs({"critical", "3", "10", "5e-324"}).out.substr(0, 12), "1.8647493642");
    const auto table = Lines(RunArgs({"table", "5e-324", "--num", "3", "--den", "10"}).out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_NE(table[1].find("1.8647"), std::string::npos) << table[1];
}

// Width and height from the IHDR chunk of a PNG file, or {0, 0}.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    const auto be = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {be(16), be(20)};
}

TEST(Cli, RenderWritesEachPictureAndRefusesWhatTheWindowRefuses) {
    const auto dir = std::filesystem::temp_directory_path() / "quotara-render-test";
    std::filesystem::create_directories(dir);
    for (const char* kind : {"waiting", "prob", "ftest", "density"}) {
        const std::string file = (dir / (std::string(kind) + ".png")).string();
        std::filesystem::remove(file);
        const Result r = RunArgs({"render", kind, "10", "10", "1.5", "-o", file});
        EXPECT_EQ(r.status, 0) << kind << ": " << r.err;
        EXPECT_EQ(PngSize(file), std::make_pair(425, 289)) << kind;
    }
    struct Refusal {
        const char* kind;
        const char* F;
        const char* message;
    };
    for (const Refusal& refusal :
         {Refusal{"prob", "20.01", "Sorry, graph cannot be made for F-test values > 20"},
          Refusal{"ftest", "25", "Sorry, graph cannot be made for F-test values > 20"},
          Refusal{"density", "10.01",
                  "Sorry, the density graph cannot be made for F-test values > 10"},
          Refusal{"density", "0",
                  "Sorry, the density graph cannot be made for F-test values of 0 or less"}}) {
        const std::string file = (dir / "refused.png").string();
        std::filesystem::remove(file);
        const Result r = RunArgs({"render", refusal.kind, "10", "10", refusal.F, "-o", file});
        EXPECT_EQ(r.status, 2) << refusal.kind << " " << refusal.F;
        EXPECT_NE(r.err.find(refusal.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(
        RunArgs({"render", "prob", "10", "10", "20", "-o", (dir / "twenty.png").string()}).status,
        0);
    EXPECT_EQ(RunArgs({"render", "pie", "10", "10", "1", "-o", (dir / "x.png").string()}).status,
              2);
    EXPECT_EQ(RunArgs({"render", "prob", "10", "10", "1"}).status, 2);
    std::filesystem::remove_all(dir);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Cli, RenderWritesTheFormatOfTheExtensionAtTheScale) {
    const auto dir = std::filesystem::temp_directory_path() / "quotara-render-formats";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto path = [&](const char* name) { return (dir / name).string(); };
    for (const auto& [scale, size] : {std::pair{"1", std::make_pair(425, 289)},
                                      {"2", std::make_pair(850, 578)},
                                      {"4", std::make_pair(1700, 1156)}}) {
        const Result r = RunArgs(
            {"render", "density", "10", "10", "1.5", "-o", path("d.png"), "--scale", scale});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(PngSize(path("d.png")), size) << scale;
    }
    const std::string footer = "F-test calculator at https://quotara.example.org";
    ASSERT_EQ(RunArgs({"render", "ftest", "10", "10", "1.5", "-o", path("f.svg")}).status, 0);
    const std::string svg = FileText(path("f.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find(footer), std::string::npos);
    ASSERT_EQ(RunArgs({"render", "prob", "10", "10", "1.5", "-o", path("p.pdf")}).status, 0);
    EXPECT_EQ(FileText(path("p.pdf")).substr(0, 5), "%PDF-");

    // Refused: one line naming the trouble, exit 2, and no file left behind.
    struct Bad {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Bad> bad = {
        {{"render", "prob", "10", "10", "1", "-o", path("x.gif")}, ".png, .svg or .pdf"},
        {{"render", "prob", "10", "10", "1", "-o", path("x.png"), "--scale", "5"}, "--scale"},
        {{"render", "prob", "10", "10", "1", "-o", path("x.png"), "--scale", "0.5"}, "--scale"},
        {{"render", "prob", "10", "10", "1", "-o", path("x.png"), "--scale", "big"}, "--scale"},
        {{"render", "prob", "10", "10", "1", "-o", path("no/x.png")}, "cannot write"},
        {{"render", "prob", "10", "10", "1", "-o", path("no/x.svg")}, "cannot write"},
    };
    for (const Bad& b : bad) {
        const Result r = RunArgs(b.args);
        EXPECT_EQ(r.status, 2) << b.says;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 3u); // d.png, f.svg, p.pdf
    std::filesystem::remove_all(dir);
}

TEST(Cli, HelpListsTheCommands) {
    const Result r = RunArgs({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* command :
         {"prob", "series", "quantiles", "density", "cdf", "pvalue", "critical", "table"})
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

// The real program prints with a point whatever the locale and reads both separators.
TEST(CliProgram, RunsAsAProcess) {
    const std::string command =
        std::string("LC_ALL=de_DE.UTF-8 ") + QUOTARA_CLI_PATH + " prob 10 10 1,5";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(output.substr(0, 6), "73.343");
    EXPECT_EQ(output.substr(output.size() - 6), "\t73.3\n");

    const std::string bad = std::string(QUOTARA_CLI_PATH) + " prob 1 10 x 2>/dev/null";
    const int badStatus = std::system(bad.c_str());
    EXPECT_TRUE(WIFEXITED(badStatus) && WEXITSTATUS(badStatus) == 2);
}

// Without a desktop session (no XDG_RUNTIME_DIR, no display) render prints nothing at all.
TEST(CliProgram, RenderPrintsNothingButWhatWasAskedFor) {
    const std::string file = ::testing::TempDir() + "quiet.png";
    const std::string command = std::string("env -u XDG_RUNTIME_DIR -u DISPLAY ") +
                                QUOTARA_CLI_PATH + " render density 10 10 1.5 -o " + file + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(output, "");
    EXPECT_EQ(PngSize(file), std::make_pair(425, 289));
    std::remove(file.c_str());
}

} // namespace
} // namespace quotara::cli
