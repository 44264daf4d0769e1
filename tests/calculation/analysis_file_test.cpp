// Analysis files: options kept as the command line gives them (numbers as numbers that read back
// to the same double, lists as text, a repeated option as an array), files that are refused with
// the reason (broken JSON with its place, a newer version, missing or mistyped inputs), and the
// command line they rerun as.
#include "analysis_command.h"
#include "analysis_file.h"
#include "analysis_inputs.h"
#include "tests/support/power_designs.h"

#include <gtest/gtest.h>

namespace quotara {
namespace {

SavedAnalysis Example() {
    return {"anova",
            "power",
            {{"groups", {"4"}},
             {"alpha", {"0,05"}},
             {"n", {"1e3"}},
             {"f", {"0.1"}},
             {"grid", {"f=0.1,0.25", "n=8:40:8"}},
             {"r2-change", {"0.30000000000000004"}}}};
}

TEST(AnalysisFile, InputsKeepNumbersAsNumbersAndTextAsText) {
    const Json inputs = InputsObject(Example());
    EXPECT_EQ(inputs.dump(), R"({"design":"anova","solve":"power","groups":4,"alpha":0.05,)"
                             R"("n":1000,"f":0.1,"grid":["f=0.1,0.25","n=8:40:8"],)"
                             R"("r2-change":0.30000000000000004})");
}

TEST(AnalysisFile, ReadsBackWhatItWrote) {
    Json file;
    file["n"] = 180;
    file["inputs"] = InputsObject(Example());
    file["version"] = "0.1.0";
    const auto read = ReadAnalysisFile(file.dump(2), "0.1.0");
    ASSERT_TRUE(read) << ProblemWords(read.error());
    EXPECT_EQ(read->design, "anova");
    EXPECT_EQ(read->solve, "power");
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"groups", {"4"}},
        {"alpha", {"0.05"}},
        {"n", {"1000"}},
        {"f", {"0.1"}},
        {"grid", {"f=0.1,0.25", "n=8:40:8"}},
        {"r2-change", {"0.30000000000000004"}}};
    ASSERT_EQ(read->options.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(read->options[k].name, expected[k].first);
        EXPECT_EQ(read->options[k].values, expected[k].second);
    }
    // An older version's file opens; so does one of the same version with more parts.
    EXPECT_TRUE(
        ReadAnalysisFile(R"({"version":"0.0.9","inputs":{"design":"a","solve":"n"}})", "0.1.0"));
    EXPECT_TRUE(
        ReadAnalysisFile(R"({"version":"0.1.0.0","inputs":{"design":"a","solve":"n"}})", "0.1"));
}

TEST(AnalysisFile, RefusesWhatIsNoAnalysisOfThisVersion) {
    const struct {
        const char* text;
        FileProblem::Kind kind;
        const char* words;
    } cases[] = {
        {"", FileProblem::Kind::NotJson, "it stops being JSON at line 1, column 1"},
        {"{\n  \"version\": \"0.1.0\",\n  \"inputs\": {\"design\": anova}\n}",
         FileProblem::Kind::NotJson, "it stops being JSON at line 3, column 24"},
        {"[1, 2]", FileProblem::Kind::NotAnAnalysis, "it is not a JSON object"},
        {R"({"inputs":{"design":"anova","solve":"n"}})", FileProblem::Kind::NotAnAnalysis,
         "it has no version"},
        {R"({"version":"one","inputs":{}})", FileProblem::Kind::NotAnAnalysis,
         "its version is no version number"},
        {R"({"version":"0.2.0","inputs":{"design":"anova","solve":"n"}})", FileProblem::Kind::Newer,
         "it was saved by the newer version 0.2.0, whose inputs this version may not know"},
        {R"({"version":"1.0","inputs":"none"})", FileProblem::Kind::Newer, nullptr},
        {R"({"version":"0.1.0"})", FileProblem::Kind::NotAnAnalysis, "it has no inputs object"},
        {R"({"version":"0.1.0","inputs":{"solve":"n"}})", FileProblem::Kind::NotAnAnalysis,
         "its inputs name no design"},
        {R"({"version":"0.1.0","inputs":{"design":"anova"}})", FileProblem::Kind::NotAnAnalysis,
         "its inputs name no analysis (solve)"},
        {R"({"version":"0.1.0","inputs":{"design":4,"solve":"n"}})",
         FileProblem::Kind::NotAnAnalysis, "its design is not a word"},
        {R"({"version":"0.1.0","inputs":{"design":"anova","solve":"n","f":{"a":1}}})",
         FileProblem::Kind::NotAnAnalysis, "its input 'f' is no number or text"},
        {R"({"version":"0.1.0","inputs":{"design":"anova","solve":"n","f":[]}})",
         FileProblem::Kind::NotAnAnalysis, "its input 'f' is empty"},
        {R"({"version":"0.1.0","inputs":{"design":"anova","solve":"n","from":"a.json"}})",
         FileProblem::Kind::NotAnAnalysis, "its input 'from' is no option of an analysis"},
        {R"({"version":"0.1.0","inputs":{"design":"anova","solve":"n","--f":1}})",
         FileProblem::Kind::NotAnAnalysis, "its input '--f' is no option of an analysis"},
    };
    for (const auto& c : cases) {
        const auto read = ReadAnalysisFile(c.text, "0.1.0");
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error().kind, c.kind) << c.text;
        if (c.words) {
            EXPECT_EQ(ProblemWords(read.error()), c.words) << c.text;
        }
    }
}

TEST(AnalysisFile, RerunsAsTheCommandLineItCameFrom) {
    SavedAnalysis analysis = Example();
    analysis.options.push_back({"rho", {"-0.5"}});
    analysis.options.push_back({"note", {"it's"}});
    const std::vector<std::string> expected = {
        "power",   "anova",      "--solve", "power",    "--groups",    "4",
        "--alpha", "0,05",       "--n",     "1e3",      "--f",         "0.1",
        "--grid",  "f=0.1,0.25", "--grid",  "n=8:40:8", "--r2-change", "0.30000000000000004",
        "--rho",   "-0.5",       "--note",  "it's"};
    EXPECT_EQ(AnalysisArguments(analysis), expected);
    EXPECT_EQ(AnalysisCommandLine(analysis),
              "quotara-cli power anova --solve power --groups 4 --alpha 0,05 --n 1e3 --f 0.1 "
              "--grid f=0.1,0.25 --grid n=8:40:8 --r2-change 0.30000000000000004 --rho -0.5 "
              "--note 'it'\\''s'");
}

// A switch such as --one-sided is true in the file, given without a value when read back, and
// left out when false; it reruns as the bare option.
TEST(AnalysisFile, SwitchesAreTrueOrLeftOut) {
    const SavedAnalysis analysis{
        "variances", "power", {{"n", {"40"}}, {"variance-ratio", {"0.5"}}, {"one-sided", {}}}};
    Json file;
    file["inputs"] = InputsObject(analysis);
    file["version"] = "0.1.0";
    EXPECT_EQ(file["inputs"].dump(), R"({"design":"variances","solve":"power","n":40,)"
                                     R"("variance-ratio":0.5,"one-sided":true})");
    const auto read = ReadAnalysisFile(file.dump(), "0.1.0");
    ASSERT_TRUE(read) << ProblemWords(read.error());
    ASSERT_EQ(read->options.size(), 3u);
    EXPECT_EQ(read->options[2].name, "one-sided");
    EXPECT_TRUE(read->options[2].values.empty());
    EXPECT_EQ(AnalysisCommandLine(*read),
              "quotara-cli power variances --solve power --n 40 --variance-ratio 0.5 --one-sided");
    file["inputs"]["one-sided"] = false;
    const auto without = ReadAnalysisFile(file.dump(), "0.1.0");
    ASSERT_TRUE(without);
    EXPECT_EQ(without->options.size(), 2u);
}

PowerInputs Inputs(DesignParameters d, Analysis analysis, EffectInput effect) {
    PowerInputs in;
    in.design = std::move(d);
    in.analysis = analysis;
    in.alpha = 0.01;
    in.power = 0.9;
    in.n = 120;
    in.effect = effect;
    in.ratio = 2;
    return in;
}

// What the window saves (AnalysisOf) reads back (InputsOfAnalysis) as an analysis with every
// result identical, for each design and each analysis.
TEST(AnalysisInputs, ReadBackAsTheAnalysisSaved) {
    using tests::Design;
    std::vector<DesignParameters> designs = {
        Design(Design::Anova, 4),
        Design(Design::Special, 12),
        Design(Design::Within, 1, 3, 0.5, 0.75),
        Design(Design::Between, 2, 3, 0.3),
        Design(Design::Interaction, 3, 4, 0.6, 0.5),
        Design(Design::Ancova, 6),
        Design(Design::HotellingOne),
        Design(Design::HotellingTwo),
        Design(Design::Variances),
        Design(Design::Means),
        Design(Design::Cells),
    };
    designs[1].numeratorDf = 2;
    designs[5].numeratorDf = 5;
    designs[5].covariates = 2;
    designs[6].variables = 3;
    designs[7].variables = 2;
    designs[8].oneSided = true;
    designs[9].means = {10, 12.5, 13, 17};
    designs[9].sd = 6;
    designs[9].allocation = {1, 2, 2, 1};
    designs[10].levels = {2, 3};
    designs[10].means = {1, 2, 3, 2, 2, 4};
    designs[10].sd = 2;
    designs[10].effect = CellEffect::Contrast;
    designs[10].contrast = {1, 0, -1, -1, 0, 1};
    for (const DesignParameters& d : designs)
        for (const Analysis a : {Analysis::APriori, Analysis::PostHoc, Analysis::Sensitivity,
                                 Analysis::Criterion, Analysis::Compromise}) {
            const EffectInput effect =
                d.design == Design::HotellingOne || d.design == Design::HotellingTwo
                    ? EffectInput{EffectKind::Delta, 0.6, 0}
                : d.design == Design::Variances ? EffectInput{EffectKind::VarianceRatio, 1.8, 0}
                                                : EffectInput{EffectKind::F, 0.3, 0};
            PowerInputs in = Inputs(d, a, effect);
            // Sizes of a given N are the allocation the command writes as --n.
            if (UsesMeans(d.design) && a != Analysis::APriori) {
                in.design.allocation = GroupSizes(in.design, in.n);
            }
            const std::string line = AnalysisCommandLine(AnalysisOf(in));
            SCOPED_TRACE(line);
            const auto back = InputsOfAnalysis(AnalysisOf(in));
            ASSERT_TRUE(back) << back.error();
            const auto want = MakePowerReport(in, ReportSamples::None);
            const auto got = MakePowerReport(*back, ReportSamples::None);
            ASSERT_EQ(want.has_value(), got.has_value());
            if (!want) continue;
            EXPECT_EQ(got->result.n, want->result.n);
            EXPECT_EQ(got->result.power, want->result.power);
            EXPECT_EQ(got->result.alpha, want->result.alpha);
            EXPECT_EQ(got->result.f2, want->result.f2);
            EXPECT_EQ(got->result.criticalF, want->result.criticalF);
            EXPECT_EQ(got->result.criticalFLow, want->result.criticalFLow);
            EXPECT_EQ(AnalysisCommandLine(AnalysisOf(*back)), line);
        }
}

TEST(AnalysisInputs, RefusesWhatNoAnalysisTakes) {
    const struct {
        SavedAnalysis analysis;
        const char* words;
    } cases[] = {
        {{"anova", "power", {{"f", {"x"}}}}, "its f 'x' is no number"},
        {{"cells", "n", {{"levels", {"2by3"}}}}, "its levels '2by3' is no list of numbers"},
        {{"cells", "n", {{"effect", {"D"}}}},
         "its effect is none of A, B, C, AxB, AxC, BxC and AxBxC"},
        {{"anova", "power", {{"grid", {"n=1:9:1"}}}},
         "its option grid is not one the window has; quotara-cli power --from runs it"},
        {{"anova", "power", {{"f", {"0.1", "0.2"}}}}, "its f holds 2 values, not one"},
        {{"manova", "power", {}}, "its design 'manova' is not one Quotara knows"},
        {{"anova", "everything", {}}, "its solve 'everything' is not one Quotara knows"},
    };
    for (const auto& c : cases) {
        const auto read = InputsOfAnalysis(c.analysis);
        ASSERT_FALSE(read) << c.words;
        EXPECT_EQ(read.error(), c.words);
    }
}

} // namespace
} // namespace quotara
