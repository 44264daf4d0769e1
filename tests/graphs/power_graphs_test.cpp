// The power pictures from a report: ticks at nice steps labelled with their values, the power
// curve through the analysis's own point, and an F axis that shows both densities and the
// critical F, saying what it cuts off.
#include "noncentral_f.h"
#include "numbers.h"
#include "power_graphs.h"
#include "power_report.h"
#include "recording_canvas.h"
#include "tests/graphs/design_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

TEST(NiceAxis, StepsAreOneTwoTwoAndAHalfOrFiveTimesAPowerOfTen) {
    const struct {
        double low, high;
        double step, first, last;
        int decimals;
    } cases[] = {
        {0, 8, 2, 0, 8, 0},
        {0, 1, 0.2, 0, 1, 1},
        {0, 12.3, 2.5, 0, 12.5, 1},
        {0.98, 1.16, 0.05, 0.95, 1.2, 2},
        {0, 780, 200, 0, 800, 0},
        {0, 1e9, 2e8, 0, 1e9, 0},
        {0, 0.0013, 0.0005, 0, 0.0015, 4},
        {0, 0.012, 0.0025, 0, 0.0125, 4},
    };
    for (const auto& c : cases) {
        const Axis axis = NiceAxis(c.low, c.high, 5);
        SCOPED_TRACE(c.high);
        EXPECT_DOUBLE_EQ(axis.step, c.step);
        EXPECT_DOUBLE_EQ(axis.ticks.front(), c.first);
        EXPECT_DOUBLE_EQ(axis.ticks.back(), c.last);
        EXPECT_EQ(axis.decimals, c.decimals);
    }
}

// Every tick label is its tick's value, at the decimals of the step.
TEST(PowerGraphs, TickLabelsReadTheirValues) {
    const PowerReport report = tests::DesignReport(Design::Anova, Analysis::APriori);
    for (const auto draw : {DrawPowerDensities, DrawPowerCurve}) {
        tests::RecordingCanvas canvas;
        draw(canvas, report, ',');
        const bool densities = draw == DrawPowerDensities;
        const Axis& x = densities ? report.densities.x : report.curve.x;
        for (const double tick : x.ticks) {
            const std::string label = Format(0, x.decimals, tick, ',');
            const auto texts = canvas.Of(tests::Op::Text);
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const tests::Op& op) {
                return op.text == label;
            })) << label;
        }
    }
}

// The curve passes through the analysis's own (N, power) for every design and analysis.
TEST(PowerGraphs, CurvePassesThroughTheAnalysisPoint) {
    for (const Design design :
         {Design::Anova, Design::Special, Design::Regression, Design::Increase, Design::Within,
          Design::Between, Design::Interaction})
        for (const Analysis analysis : {Analysis::APriori, Analysis::PostHoc, Analysis::Sensitivity,
                                        Analysis::Criterion, Analysis::Compromise}) {
            const PowerReport r = tests::DesignReport(design, analysis);
            const auto& n = r.curve.n;
            const auto at = std::find(n.begin(), n.end(), r.result.n);
            ASSERT_NE(at, n.end()) << static_cast<int>(design) << static_cast<int>(analysis);
            EXPECT_EQ(r.curve.power[static_cast<std::size_t>(at - n.begin())], r.result.power);
            EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
        }
}

// A post hoc analysis; rho 0.5 for the repeated-measures designs.
Result<PowerReport> PostHocReport(Design design, double groups, double n, double f,
                                  double numeratorDf = 0, double measurements = 0) {
    PowerInputs in;
    in.design.design = design;
    in.design.groups = groups;
    in.design.numeratorDf = numeratorDf;
    in.design.measurements = measurements;
    in.design.rho = 0.5;
    in.analysis = Analysis::PostHoc;
    in.n = n;
    in.effect = {EffectKind::F, f, 0};
    return MakePowerReport(in);
}

// With one denominator degree of freedom both densities have heavy tails: the axis keeps their
// bulk in view and says how much lies beyond it.
TEST(PowerGraphs, DensityAxisKeepsBothCurvesAndSaysWhatItCuts) {
    const auto r = PostHocReport(Design::Anova, 3, 4, 1);
    ASSERT_TRUE(r);
    const DensitySamples& s = r->densities;
    EXPECT_LT(s.x.high, 1000) << "not a needle at the left of a 30,000-wide axis";
    EXPECT_GT(s.centralBeyond, 0.01);
    tests::RecordingCanvas canvas;
    DrawPowerDensities(canvas, *r, '.');
    const auto texts = canvas.Of(tests::Op::Text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const tests::Op& op) {
        return op.text.find("of central F beyond") != std::string::npos;
    }));
    // The legend names both curves; the noncentral one is drawn wider.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const tests::Op& op) {
        return op.text.find("noncentral F (H1)") != std::string::npos;
    }));
    const auto lines = canvas.Of(tests::Op::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const tests::Op& op) {
        return op.pen == kYellow && op.penWidth == 2;
    }));
}

struct SeenCase {
    const char* name;
    Design design;
    double groups, numeratorDf, measurements, n, f;
};

// The highest a curve is drawn, from F on: a density with df1 below 2 rises to infinity at 0.
double DrawnPeak(const DensitySamples& s, const std::vector<double>& density, double from) {
    double peak = 0;
    for (std::size_t i = 0; i < s.f.size(); ++i)
        if (s.f[i] >= from) peak = std::max(peak, std::min(density[i], s.y.high));
    return peak;
}

// Both densities rise to at least a fifth of the plot's height, a narrow one far from the other
// included; a curve whose peak lies above the top is said to be cut there.
TEST(PowerGraphs, BothDensitiesRiseToAVisibleHeight) {
    const SeenCase cases[] = {
        {"one-way, 4 groups, N 180", Design::Anova, 4, 0, 0, 180, 0.25},
        {"special, df1 1", Design::Special, 4, 1, 0, 128, 0.25},
        {"within, df1 1, lambda 32", Design::Within, 4, 0, 2, 128, 0.25},
        {"one-way, N 10^6: a needle at 1 beside a curve at 20000", Design::Anova, 4, 0, 0, 1e6,
         0.25},
        {"99,999 groups", Design::Anova, 99999, 0, 0, 200000, 1},
        {"df2 = 1", Design::Anova, 3, 0, 0, 4, 1},
    };
    for (const SeenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = PostHocReport(c.design, c.groups, c.n, c.f, c.numeratorDf, c.measurements);
        ASSERT_TRUE(r);
        const DensitySamples& s = r->densities;
        const PowerResult& p = r->result;
        const auto from = [&](double lambda) {
            return p.df1 < 2
                       ? NoncentralFDistribution::Make(p.df1, p.df2, lambda)->LowerQuantile(0.05)
                       : 0.0;
        };
        const double central = DrawnPeak(s, s.central, from(0));
        const double noncentral = DrawnPeak(s, s.noncentral, from(p.lambda));
        EXPECT_GE(central, 0.2 * s.y.high) << central << " of " << s.y.high;
        EXPECT_GE(noncentral, 0.2 * s.y.high) << noncentral << " of " << s.y.high;
        tests::RecordingCanvas canvas;
        DrawPowerDensities(canvas, *r, '.');
        const auto texts = canvas.Of(tests::Op::Text);
        const auto says = [&](const std::string& words) {
            return std::any_of(texts.begin(), texts.end(), [&](const tests::Op& op) {
                return op.text.find(words) != std::string::npos;
            });
        };
        EXPECT_EQ(says("central F's peak cut off"), s.centralCut);
        EXPECT_EQ(says("noncentral F's peak cut off"), s.noncentralCut);
    }
}

// At N = 10^9 (f = 0.01, so lambda is 10^5): whole numbers in full, every word inside the
// picture's blue area, and the curve's end put down to the largest N, not to lambda.
// At the power window's smallest picture (320 by 200) a legend line too long for the blue area
// breaks after a comma or colon and the plot moves down under it; nothing is cut, nothing lies on
// the plot; at the usual width the lines stand where they did.
TEST(PowerGraphs, LegendsBreakRatherThanRunOffANarrowPicture) {
    PowerInputs in;
    in.design.design = Design::Anova;
    in.design.groups = 3;
    in.analysis = Analysis::APriori;
    in.alpha = 0.000001;
    in.power = 0.999999;
    in.effect = {EffectKind::F, 0.4, 0};
    const auto r = MakePowerReport(in);
    ASSERT_TRUE(r);
    // The legend's lines: under the title, and none of the notes inside the plot.
    const auto legendWords = [](const tests::Op& op) {
        if (op.y1 < 22 || op.text.find("cut off") != std::string::npos) return false;
        for (const char* part : {"central F (", "critical F", "α =", "β =", "teal", "power at",
                                 "this analysis", "power ="})
            if (op.text.find(part) != std::string::npos) return true;
        return false;
    };
    for (const auto draw : {DrawPowerDensities, DrawPowerCurve}) {
        tests::RecordingCanvas narrow(320, 200);
        draw(narrow, *r, '.');
        int lowest = 0;
        int lines = 0;
        std::string legend;
        for (const tests::Op& op : narrow.Of(tests::Op::Text)) {
            if (!legendWords(op)) continue;
            EXPECT_GE(op.x1, 20) << op.text;
            EXPECT_LE(op.x1 + narrow.TextWidth(op.text), 300 - 4) << op.text;
            lowest = std::max(lowest, op.y1 + tests::RecordingCanvas::kCellHeight);
            legend += op.text + "|";
            ++lines;
        }
        if (draw == DrawPowerDensities) {
            EXPECT_GE(lines, 4) << legend;
            EXPECT_NE(legend.find("β = 0.000001 teal"), std::string::npos) << legend;
        }
        // The vertical axis starts below the legend.
        int axisTop = 1000;
        for (const tests::Op& op : narrow.Of(tests::Op::Line))
            if (op.x1 == op.x2 && op.x1 == 64 && std::abs(op.y2 - op.y1) > 50)
                axisTop = std::min({axisTop, op.y1, op.y2});
        EXPECT_GT(axisTop, lowest) << legend;

        tests::RecordingCanvas wide;
        draw(wide, *r, '.');
        const std::string second =
            draw == DrawPowerDensities ? "critical F = " : "this analysis: N = ";
        bool found = false;
        for (const tests::Op& op : wide.Of(tests::Op::Text))
            if (op.text.rfind(second, 0) == 0) {
                EXPECT_EQ(op.x1, 64);
                EXPECT_EQ(op.y1, 19 + 3 + tests::RecordingCanvas::kCellHeight + 2);
                found = true;
            }
        EXPECT_TRUE(found) << "the second line stands whole where it did";
    }
}

TEST(PowerGraphs, TheLargestNReadsInFullInsideThePicture) {
    const auto r = PostHocReport(Design::Anova, 4, 1e9, 0.01);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->curve.end, CurveEnd::LargestN);
    for (const auto draw : {DrawPowerDensities, DrawPowerCurve}) {
        tests::RecordingCanvas canvas;
        draw(canvas, *r, '.');
        for (const tests::Op& op : canvas.Of(tests::Op::Text)) {
            EXPECT_GE(op.x1, 20) << op.text;
            EXPECT_LE(op.x1 + canvas.TextWidth(op.text), 425 - 20) << op.text;
            EXPECT_EQ(op.text.find("e+"), std::string::npos) << op.text;
            EXPECT_EQ(op.text.find("λ reaches"), std::string::npos) << op.text;
        }
        if (draw == DrawPowerCurve) {
            EXPECT_TRUE(canvas.FindText("ends at N = 1000000000, the largest N"));
            EXPECT_TRUE(canvas.FindText("this analysis: N = 1000000000, power = 1.000000"));
        } else {
            EXPECT_TRUE(canvas.FindText("noncentral F (H1), λ = 100000"));
        }
    }
    EXPECT_EQ(PowerCountText(999999996, 8, ','), "999999996");
    EXPECT_EQ(PowerCountText(193.2, 8, ','), "193,2");
    EXPECT_EQ(PowerCountText(16.419374999999995, 8, '.'), "16.419375");
}

} // namespace
} // namespace quotara
