// quotara-cli power --grid and analysis files: the grid's header and each row against the single
// command at the row's values, digit for digit; the sensitivity curve; what a grid refuses; the
// inputs object of --format json, and --from rerunning it to the same bytes, while a broken or a
// newer file is refused with nothing printed.
#include "power_grid_table.h"
#include "quotara_version.h"
#include "run_cli.h"
#include "tests/support/hostile_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace quotara::cli {
namespace {

std::vector<std::string> Power(std::vector<std::string> args) {
    args.insert(args.begin(), "power");
    return args;
}

std::vector<std::vector<std::string>> Rows(const std::string& csv, char between = ',') {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        rows.emplace_back(1);
        for (const char c : line) {
            if (c == between)
                rows.back().emplace_back();
            else
                rows.back().back() += c;
        }
    }
    return rows;
}

// The single analysis's answer, as its JSON prints it, for comparing text with text.
nlohmann::ordered_json Single(std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "json"});
    const Ran r = RunWith(Power(args));
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::ordered_json::parse(r.out);
}

std::string Text(const nlohmann::ordered_json& value) {
    return value.dump();
}

// Each row of a two-input grid is the single post hoc command at its values, digit for digit.
TEST(PowerGridCommand, RowsAreTheSingleCommandsDigitForDigit) {
    const Ran grid =
        RunWith(Power({"between", "--solve", "power", "--groups", "3", "--measurements", "4",
                       "--rho", "0.5", "--grid", "f=0.1,0.25,0.4", "--grid", "n=20:60:10"}));
    ASSERT_EQ(grid.status, 0) << grid.err;
    const auto rows = Rows(grid.out);
    ASSERT_EQ(rows.size(), 1u + 3 * 5);
    const std::vector<std::string> header = {"f", "n",   "n",   "power",  "alpha",
                                             "f", "df1", "df2", "lambda", "critical_f"};
    EXPECT_EQ(rows[0], header);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto single =
            Single({"between", "--solve", "power", "--groups", "3", "--measurements", "4", "--rho",
                    "0.5", "--f", rows[r][0], "--n", rows[r][1]});
        for (std::size_t k = 2; k < header.size(); ++k)
            EXPECT_EQ(rows[r][k], Text(single[header[k]])) << header[k] << " in row " << r;
    }
    EXPECT_EQ(rows[1][0], "0.1");
    EXPECT_EQ(rows[4][1], "50");
}

// --solve effect over N: the smallest f at each N, each the sensitivity analysis's own.
TEST(PowerGridCommand, SolvingForTheEffectOverNGivesTheSensitivityCurve) {
    const Ran curve = RunWith(Power({"anova", "--solve", "effect", "--groups", "4", "--power",
                                     "0.8", "--grid", "n=20:200:45", "--format", "tsv"}));
    ASSERT_EQ(curve.status, 0) << curve.err;
    const auto rows = Rows(curve.out, '\t');
    ASSERT_EQ(rows.size(), 6u);
    // The gridded n comes first, so the result's f is the first "f" after it.
    const auto fAt = std::find(rows[0].begin(), rows[0].end(), "f") - rows[0].begin();
    ASSERT_EQ(fAt, 4) << curve.out;
    double last = 1e9;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto single = Single(
            {"anova", "--solve", "effect", "--groups", "4", "--power", "0.8", "--n", rows[r][0]});
        EXPECT_EQ(rows[r][fAt], Text(single["f"]));
        const double f = std::stod(rows[r][fAt]);
        EXPECT_LT(f, last) << "a larger N detects a smaller effect";
        last = f;
    }
}

TEST(PowerGridCommand, JsonHoldsTheInputsAndARowPerLine) {
    const Ran r = RunWith(Power({"anova", "--solve", "power", "--groups", "4", "--grid", "f=0.25",
                                 "--grid", "n=4,8", "--format", "json"}));
    EXPECT_EQ(r.status, 2) << "N = 4 has no result";
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << r.out;
    const auto json = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(json["inputs"].dump(),
              R"({"design":"anova","solve":"power","groups":4,"grid":["f=0.25","n=4,8"]})");
    EXPECT_EQ(json["version"], QUOTARA_VERSION);
    ASSERT_EQ(json["rows"].size(), 2u);
    EXPECT_EQ(json["rows"][0]["grid"].dump(), R"({"f":0.25,"n":4})");
    EXPECT_TRUE(json["rows"][0]["power"].is_null());
    EXPECT_EQ(json["rows"][1]["df2"], 4);
    EXPECT_EQ(r.err, "quotara-cli: 1 of 2 points have no result; the first, at f=0.25, n=4: --n "
                     "must be a whole number from 5 to 1000000000 for this design, not '4'\n");
}

TEST(PowerGridCommand, RefusesInOneLine) {
    const std::vector<std::string> anova = {"anova", "--solve", "power", "--groups", "4"};
    const struct {
        std::vector<std::string> more;
        std::string says;
    } cases[] = {
        {{"--f", "0.25", "--grid", "groups=3,4"},
         "--grid takes INPUT=FROM:TO:STEP or INPUT=V1,V2,… with INPUT one of n, f, f2, alpha, "
         "rho, epsilon, power, not 'groups=3,4'"},
        {{"--f", "0.25", "--grid", "n=10:20"}, "--grid n=10:20: a range is FROM:TO:STEP"},
        {{"--f", "0.25", "--grid", "n=10:20:0"}, "STEP must be above 0 and TO at least FROM"},
        {{"--f", "0.25", "--grid", "n=20:10:1"}, "STEP must be above 0 and TO at least FROM"},
        {{"--f", "0.25", "--grid", "n=10,x"}, "--grid n=10,x: 'x' is not a number"},
        {{"--f", "0.25", "--grid", "n=10:1e9:1"}, "at most 250000 points in all"},
        {{"--grid", "n=10:1000:1", "--grid", "f=0.001:1:0.001"},
         "--grid: at most 250000 points in all, not 991000"},
        {{"--grid", "n=10,20", "--grid", "n=30"}, "--grid n is given twice"},
        {{"--grid", "n=10", "--grid", "f=0.1", "--grid", "alpha=0.05"}, "at most twice"},
        {{"--n", "20", "--grid", "n=10,20", "--f", "0.25"},
         "--grid n and --n are both given: give one of them"},
        {{"--n", "20", "--grid", "power=0.8,0.9", "--f", "0.25"},
         "--grid power: --power is not used with --solve power: it is what the analysis finds"},
        {{"--n", "20", "--grid", "rho=0.5", "--f", "0.25"},
         "--grid rho: --rho is not used by the anova design"},
        {{"--n", "20", "--grid", "f=0.1", "--f2", "0.25"}, "give the effect size once"},
        {{"--grid", "n=10,20", "--f", "0.25", "--format", "text"},
         "--format text prints one analysis: a grid prints as csv, tsv or json"},
        {{"--n", "20", "--f", "0.25", "--format", "csv"},
         "--format csv prints a grid: give --grid too"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = anova;
        args.insert(args.end(), c.more.begin(), c.more.end());
        const Ran r = RunWith(Power(args));
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// The variance test's rows say what its single analysis says: no f and no noncentrality (null,
// an empty cell), the variance ratio and both critical values, the lower one null for a ratio
// above 1 tested one-sided.
TEST(PowerGridCommand, VarianceRowsSayWhatTheSingleAnalysisSays) {
    for (const bool oneSided : {false, true}) {
        std::vector<std::string> common = {"variances", "--solve", "power", "--variance-ratio",
                                           oneSided ? "0.5" : "1.5"};
        if (oneSided) common.push_back("--one-sided");
        std::vector<std::string> gridded = common;
        gridded.insert(gridded.end(), {"--grid", "n=100,230", "--format", "json"});
        const Ran grid = RunWith(Power(gridded));
        ASSERT_EQ(grid.status, 0) << grid.err;
        const auto rows = nlohmann::ordered_json::parse(grid.out)["rows"];
        ASSERT_EQ(rows.size(), 2u);
        for (const auto& row : rows) {
            std::vector<std::string> single = common;
            single.insert(single.end(),
                          {"--n", std::to_string(row["n"].get<int>()), "--format", "json"});
            const auto answer = nlohmann::ordered_json::parse(RunWith(Power(single)).out);
            std::size_t compared = 0;
            for (const auto& [key, value] : row.items()) {
                if (key == "grid") continue;
                ASSERT_TRUE(answer.contains(key)) << key;
                EXPECT_EQ(value, answer[key]) << key << (oneSided ? " one-sided" : "");
                ++compared;
            }
            EXPECT_EQ(compared, 10u);
            EXPECT_TRUE(row["f"].is_null());
            EXPECT_TRUE(row["lambda"].is_null());
            EXPECT_TRUE(row["critical_f_low"].is_number());
        }
    }
    const Ran csv = RunWith(
        Power({"variances", "--solve", "power", "--variance-ratio", "1.5", "--grid", "n=100"}));
    const auto table = Rows(csv.out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0],
              (std::vector<std::string>{"n", "n", "power", "alpha", "f", "df1", "df2", "lambda",
                                        "critical_f", "variance_ratio", "critical_f_low"}));
    EXPECT_EQ(table[1][4], "");
    EXPECT_EQ(table[1][7], "");
    EXPECT_EQ(table[1][9], "1.5");
}

// Counts what had been written at each flush: rows that are flushed before the grid ends show
// that they went out as their part of the grid was done.
class FlushLog : public std::stringbuf {
public:
    std::vector<std::size_t> sizes;

protected:
    int sync() override {
        sizes.push_back(str().size());
        return 0;
    }
};

// A grid of many slices writes each slice's rows as it is done, and the rows are the same as the
// single commands' in the same order; standard error is no terminal here, and hears nothing.
TEST(PowerGridCommand, LongGridsWriteTheirRowsAsTheyAreDone) {
    FlushLog log;
    std::ostream out(&log);
    std::ostringstream err;
    std::istringstream in;
    const int status = cli::Run(Power({"anova", "--solve", "power", "--groups", "3", "--f", "0.25",
                                       "--grid", "n=6:20005:1"}),
                                in, out, err);
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string text = log.str();
    const auto rows = Rows(text);
    ASSERT_EQ(rows.size(), 20001u);
    // Every flush but the last left whole rows behind it, and there were several before the end.
    std::size_t partial = 0;
    for (const std::size_t size : log.sizes) {
        if (size == 0 || size == text.size()) continue;
        EXPECT_EQ(text[size - 1], '\n');
        ++partial;
    }
    EXPECT_GE(partial, 3u);
    for (const std::size_t k : {1u, 4096u, 4097u, 20000u}) {
        const Ran single = RunWith(Power({"anova", "--solve", "power", "--groups", "3", "--f",
                                          "0.25", "--n", rows[k][0], "--format", "json"}));
        const auto answer = nlohmann::ordered_json::parse(single.out);
        EXPECT_EQ(rows[k][2], GridNumber(answer["power"].get<double>(), '.')) << rows[k][0];
    }
}

class AnalysisFileCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quotara-analysis-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path folder_;
};

// The answer's inputs hold design, solve and every option given, named without dashes; the
// answer saved is a file that reruns to the same bytes, and to the same text answer.
TEST_F(AnalysisFileCommand, SavedJsonRerunsToTheSameAnswer) {
    const std::vector<std::vector<std::string>> commands = {
        {"anova", "--solve", "n", "--groups", "10", "--f", "0.25", "--power", "0.95"},
        {"increase", "--solve", "power", "--predictors", "5", "--tested", "2", "--r2-change",
         "0.07", "--r2-full", "0.3", "--n", "100", "--alpha", "0,01"},
        {"between", "--solve", "alpha", "--groups", "3", "--measurements", "4", "--rho", "-0.2",
         "--n", "60", "--f", "0.25", "--power", "0.8"},
        {"interaction", "--solve", "compromise", "--groups", "2", "--measurements", "3", "--rho",
         "0.5", "--epsilon", "0.75", "--n", "40", "--f", "0.2", "--ratio", "2"},
        {"anova", "--solve", "power", "--groups", "4", "--grid", "f=0.1,0.25", "--grid", "n=8:40:8",
         "--format", "csv"},
    };
    for (const auto& command : commands) {
        std::vector<std::string> json = command;
        if (json.back() == "csv") json.resize(json.size() - 2);
        json.insert(json.end(), {"--format", "json"});
        const Ran saved = RunWith(Power(json));
        ASSERT_EQ(saved.status, 0) << saved.err;
        const auto inputs = nlohmann::ordered_json::parse(saved.out)["inputs"];
        EXPECT_EQ(inputs["design"], command[0]);
        EXPECT_EQ(inputs["solve"], command[2]);
        for (std::size_t k = 3; k + 1 < command.size(); k += 2) {
            if (command[k] != "--format") {
                EXPECT_TRUE(inputs.contains(command[k].substr(2))) << command[k];
            }
        }
        const std::string file = Write("a.json", saved.out);
        const Ran again = RunWith(Power({"--from", file, "--format", "json"}));
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, saved.out);
        const Ran text = RunWith(Power({"--from", file}));
        const Ran direct = RunWith(Power(command));
        EXPECT_EQ(text.out, direct.out);
        EXPECT_EQ(text.status, direct.status);
    }
}

TEST_F(AnalysisFileCommand, BrokenNewerOrMisusedFilesAreRefusedWithNothingPrinted) {
    const std::string good = RunWith(Power({"anova", "--solve", "power", "--groups", "4", "--n",
                                            "80", "--f", "0.28", "--format", "json"}))
                                 .out;
    std::string newer = good;
    newer.replace(newer.find(QUOTARA_VERSION), std::string(QUOTARA_VERSION).size(), "99.0.0");
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--from", Write("cut.json", good.substr(0, 40))},
         "cannot be rerun: it stops being JSON at line 1"},
        {{"--from", Write("newer.json", newer)},
         "cannot be rerun: it was saved by the newer version 99.0.0"},
        {{"--from", Write("plain.json", R"({"version":"0.1.0"})")}, "it has no inputs object"},
        {{"--from", (folder_ / "missing.json").string()}, "cannot read '"},
        {{"--from", folder_.string()}, "Is a directory"},
        {{"--from", Write("good.json", good), "--n", "20"},
         "power --from FILE takes no DESIGN and no option but --format"},
        {{"anova", "--from", Write("good2.json", good)}, "takes no DESIGN"},
        {{"--from", Write("bad-value.json",
                          R"({"version":"0.1.0","inputs":{"design":"anova","solve":"power",)"
                          R"("groups":4,"n":80,"f":-1}})")},
         "--f must be a number above 0, not '-1'"},
        {{"--from", Write("unknown.json", R"({"version":"0.1.0","inputs":{"design":"anova",)"
                                          R"("solve":"power","groups":4,"n":80,"f":0.2,"x":1}})")},
         "its input 'x' is no option of quotara-cli power"},
        // A switch takes no value, and an option's value is no switch.
        {{"--from", Write("switch-value.json", R"({"version":"0.1.0","inputs":{"design":)"
                                               R"("variances","solve":"power","n":40,)"
                                               R"("variance-ratio":2,"one-sided":3}})")},
         "its input 'one-sided' is a switch, true or false, not '3'"},
        // The program's own switches are no input of an analysis.
        {{"--from", Write("version.json", R"({"version":"0.1.0","inputs":{"design":"anova",)"
                                          R"("solve":"power","groups":4,"n":80,"version":true}})")},
         "its input 'version' is no option of quotara-cli power"},
        // Values from a file stay values, and its design is a word: neither can ask for help.
        {{"--from",
          Write("help-value.json", R"({"version":"0.1.0","inputs":{"design":"anova",)"
                                   R"("solve":"power","groups":4,"n":"--help","f":0.2}})")},
         "--n must be a number, not '--help'"},
        {{"--from", Write("help-design.json", R"({"version":"0.1.0","inputs":{"design":"--help",)"
                                              R"("solve":"power","groups":4,"n":80,"f":0.2}})")},
         "its design is not a word"},
    };
    for (const auto& c : cases) {
        const Ran r = RunWith(Power(c.args));
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Files from anywhere: each is refused in one short line that names what is wrong, before any of
// it runs; none crashes, none is read whole, none asks for help.
TEST_F(AnalysisFileCommand, HostileFilesAreRefusedInOneShortLine) {
    for (const tests::HostileFile& file : tests::WriteHostileFiles(folder_)) {
        const Ran r = RunWith(Power({"--from", file.path}));
        const std::string& reason = file.cliReason.empty() ? file.reason : file.cliReason;
        EXPECT_EQ(r.status, 2) << file.name << ": " << r.err;
        EXPECT_EQ(r.out, "") << file.name;
        EXPECT_NE(r.err.find("cannot be rerun: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(reason), std::string::npos) << file.name << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << file.name;
        EXPECT_LT(r.err.size(), 240u) << file.name << ": " << r.err;
    }
}

// A value quoted in a refusal is cut to a short piece, whichever check refuses it.
TEST_F(AnalysisFileCommand, LongValuesAreQuotedInPart) {
    const std::string value(3000, '9');
    const std::string file =
        Write("long-number.json", R"({"version":"0.1.0","inputs":{"design":"anova","solve":)"
                                  R"("power","groups":4,"n":80,"f":")" +
                                      value + "x\"}}");
    const Ran r = RunWith(Power({"--from", file}));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--f must be a number, not '" + value.substr(0, 40) + "\u2026'"),
              std::string::npos)
        << r.err;
    EXPECT_LT(r.err.size(), 160u) << r.err;
}

} // namespace
} // namespace quotara::cli
