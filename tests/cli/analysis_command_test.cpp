// The command line an analysis shows (AnalysisOf): run, it prints the analysis's own answer and
// inputs, for every design and analysis and for inputs no short decimal holds; and the analysis
// file made from it (as the window saves it) reruns with --from to the same bytes.
#include "analysis_command.h"
#include "quotara_version.h"
#include "run_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace quotara::cli {
namespace {

PowerInputs Inputs(Design design, Analysis analysis) {
    PowerInputs in;
    in.design.design = design;
    in.design.groups = design == Design::Within ? 1 : 3;
    in.design.numeratorDf = 2;
    in.design.predictors = 6;
    in.design.tested = 2;
    in.design.measurements = 4;
    in.design.rho = 0.35;
    in.design.epsilon = 0.7;
    in.analysis = analysis;
    // Neither is a short decimal: the command must carry every digit.
    in.alpha = 0.1 / 3;
    in.power = 0.1 + 0.7;
    in.n = 96;
    in.effect = {EffectKind::F, 0.1 + 0.2, 0};
    in.ratio = 1.5;
    if (design == Design::Regression) in.effect = {EffectKind::R2, 0.12, 0};
    if (design == Design::Increase) in.effect = {EffectKind::R2Change, 0.05, 0.3};
    in.design.covariates = 2;
    in.design.variables = 2;
    in.design.sd = 3;
    if (design == Design::HotellingOne || design == Design::HotellingTwo)
        in.effect = {EffectKind::Delta, 0.4, 0};
    if (design == Design::Variances) {
        in.effect = {EffectKind::VarianceRatio, 1.7, 0};
        in.design.oneSided = true;
    }
    if (design == Design::Means) {
        in.design.means = {10, 12.5, 11};
        // Sizes of a given N, ratios of an a priori one, as the window and the command take them.
        in.design.allocation = analysis == Analysis::APriori ? std::vector<double>{1, 2, 1}
                                                             : std::vector<double>{20, 40, 36};
    }
    if (design == Design::Cells) {
        in.design.levels = {2, 3};
        in.design.means = {1, 2, 3, 2, 2, 4};
        in.design.effect = CellEffect::Contrast;
        in.design.contrast = {1, 0, -1, 1, 0, -1};
        if (analysis != Analysis::APriori) in.design.allocation = {8, 12, 10, 9, 11, 14};
    }
    return in;
}

TEST(AnalysisCommand, PrintsTheAnalysisItCameFrom) {
    const Design designs[] = {Design::Anova,       Design::Special,      Design::Regression,
                              Design::Increase,    Design::Within,       Design::Between,
                              Design::Interaction, Design::Means,        Design::Cells,
                              Design::Ancova,      Design::HotellingOne, Design::HotellingTwo,
                              Design::Variances};
    const Analysis analyses[] = {Analysis::APriori, Analysis::PostHoc, Analysis::Sensitivity,
                                 Analysis::Criterion, Analysis::Compromise};
    const auto path = std::filesystem::temp_directory_path() /
                      ("quotara-command-" + std::to_string(::getpid()) + ".json");
    for (const Design design : designs) {
        for (const Analysis analysis : analyses) {
            PowerInputs in = Inputs(design, analysis);
            // The means designs' N is their sizes' sum.
            if (UsesMeans(design) && analysis != Analysis::APriori) in.n = TotalOfSizes(in.design);
            const auto report = MakePowerReport(in, ReportSamples::None);
            ASSERT_TRUE(report) << DesignCommandName(design) << ' '
                                << AnalysisCommandName(analysis);
            const SavedAnalysis saved = AnalysisOf(in);
            std::vector<std::string> args = AnalysisArguments(saved);
            SCOPED_TRACE(AnalysisCommandLine(saved));
            args.insert(args.end(), {"--format", "json"});
            const Ran r = RunWith(args);
            EXPECT_EQ(r.status, 0) << r.err;
            const std::string file = AnalysisObject(*report, saved, QUOTARA_VERSION).dump() + "\n";
            EXPECT_EQ(r.out, file);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
            const Ran again = RunWith({"power", "--from", path.string(), "--format", "json"});
            EXPECT_EQ(again.out, file) << again.err;
        }
    }
    std::filesystem::remove(path);
}

TEST(AnalysisCommand, IsOneShellLine) {
    PowerInputs in = Inputs(Design::Within, Analysis::PostHoc);
    in.alpha = 0.05;
    in.effect = {EffectKind::F, 0.25, 0};
    EXPECT_EQ(AnalysisCommandLine(AnalysisOf(in)),
              "quotara-cli power within --solve power --alpha 0.05 --n 96 --f 0.25 --groups 1 "
              "--measurements 4 --rho 0.35 --epsilon 0.7");
}

} // namespace
} // namespace quotara::cli
