/*
 * Draws the waiting screen and the three graphs onto a recording canvas and checks the recorded
 * operations rather than pixels. A graph test builds a quantile or density table, makes the
 * matching calculation with Shown, calls the draw function and then reads the texts, fills and
 * lines back by kind. Several checks count from the end of the line list, because the marker or
 * peak line comes last, after the curve and its plateau or tail; a new drawing order breaks them
 * even if the picture looks the same. The expected coordinates rest on one plot area, x from 50 to
 * 370 and y from 230 at the bottom up to 50.
 */
#include "density_table.h"
#include "graphs.h"
#include "numbers.h"
#include "plot_frame.h"
#include "quantile_table.h"
#include "recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quotara {
namespace {

using tests::Op;
using tests::RecordingCanvas;

// Width of one recorded character, so a label of n characters right-aligned at x = 44 starts at 44
// - n * W.
constexpr int W = RecordingCanvas::kCharWidth;

using Graphs = ::testing::Test;

// One expected text: its exact wording, the point where it starts, its font colour, the brush
// behind it and the font size.
struct TextAt {
    std::string text;
    int x, y;
    Color font;
    Color brush;
    int size;
};

// Looks each text up by wording and position together, so a right text in a wrong place counts as
// missing. Texts drawn beyond the expected ones go unnoticed. A failed ASSERT_NE leaves this
// helper but not the calling test, which goes on with its later checks.
void ExpectTexts(const RecordingCanvas& canvas, const std::vector<TextAt>& expected) {
    for (const TextAt& t : expected) {
        const Op* op = canvas.FindTextAt(t.text, t.x, t.y);
        ASSERT_NE(op, nullptr) << "no text '" << t.text << "' at (" << t.x << ", " << t.y << ")";
        EXPECT_EQ(op->fontColor, t.font) << t.text;
        EXPECT_EQ(op->brush, t.brush) << t.text;
        EXPECT_EQ(op->fontSize, t.size) << t.text;
    }
}

// Matches the end points in drawing order: a line drawn from the other end does not count, though
// it would cover nearly the same pixels.
bool HasLine(const std::vector<Op>& lines, int x1, int y1, int x2, int y2, Color pen) {
    return std::any_of(lines.begin(), lines.end(), [&](const Op& l) {
        return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2 && l.pen == pen;
    });
}

// A calculation as the window makes it from these texts: the numbers read from them, the result
// text as shown.
Calculation Shown(const std::string& num, const std::string& den, const std::string& ftest,
                  const std::string& result, char separator = '.') {
    // The separator has to be the one used in ftest and result, since both are read back into
    // numbers with it.
    Calculation c;
    c.numerator = ParseInteger(num);
    c.denominator = ParseInteger(den);
    c.ftest = StringToFloat(ftest, separator);
    c.resultText = result;
    // Both percentages come from the shown text, so "73.3" gives 73.3 and the graphs write it as
    // the probability 0.733.
    c.percent = c.shownPercent = StringToFloat(result, separator);
    c.numeratorText = num;
    c.denominatorText = den;
    c.ftestText = ftest;
    return c;
}

// --- ScreenX / ScreenY --------------------------------------------------------------------------

TEST_F(Graphs, ValuesMapToPixelsWithRoundingToEven) {
    // F-test frame: probability 0 to 1 across 320 pixels, F 0 to 20 over 180. So 0.733 * 320 =
    // 234.56 rounds to 235, and 1.5 / 20 * 180 = 13.5 goes to the even 14.
    const PlotFrame ftest{0, 1, 0, 20, 10, 5, 1, 1};
    EXPECT_EQ(ScreenX(ftest, 0.733), 285); // RoundEven(234.56) + 50
    EXPECT_EQ(ScreenY(ftest, 1.5), 216);   // 230 - RoundEven(13.5)
    EXPECT_EQ(ScreenX(ftest, 0.998), 369);
    // Density frame: 0 to 5 across the same 320 pixels, so one unit of F is 64 pixels and 1.5
    // lands at 50 + 96 = 146.
    const PlotFrame dens{0, 5, 0, 83, 5, 1, 0, 0};
    EXPECT_EQ(ScreenX(dens, 1.5), 146);
    EXPECT_EQ(ScreenY(dens, 1e300), 230 - (1 << 15)); // held, not undefined
}

// --- Waiting screen -----------------------------------------------------------------------------

TEST_F(Graphs, WaitingScreenDrawsItsFrameHelpBoxAndAxes) {
    RecordingCanvas canvas;
    DrawWaitingScreen(canvas, '.');
    const auto fills = canvas.Of(Op::Fill);
    // Stops the test on a wrong count, because the loop below uses the index of a fill to read
    // expectedFills.
    ASSERT_EQ(fills.size(), 4u);
    // Listed in drawing order, which matters as later fills cover earlier ones: the silver panel
    // hides the white ground, then come the blue plot area and the help box.
    const std::vector<std::pair<Rect, Color>> expectedFills = {{{0, 0, 425, 289}, kWhite},
                                                               {{0, 0, 425, 295}, kSilver},
                                                               {{20, 19, 405, 273}, kBlue},
                                                               {{82, 82, 368, 178}, kPaleGreen}};
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const auto& [r, colour] = expectedFills[i];
        EXPECT_EQ(fills[i].x1, r.left);
        EXPECT_EQ(fills[i].y1, r.top);
        EXPECT_EQ(fills[i].x2, r.right);
        EXPECT_EQ(fills[i].y2, r.bottom);
        EXPECT_EQ(fills[i].brush, colour) << i;
    }

    std::vector<TextAt> texts = {
        {"Waiting for graphics instructions", 30, 3, kBlack, kSilver, 8},
        {kFooterText, 20, 275, kBlack, kSilver, 8},
        {" Use the \"See graph\" buttons for graphic inspection.", 90, 100, kBlack, kPaleGreen, 8},
        {" If disabled, the \"See graph\" button will be enabled", 90, 130, kBlack, kPaleGreen, 8},
        {" after using the \"Calculate\" button.", 90, 145, kBlack, kPaleGreen, 8},
    };
    // Vertical labels 1.0 to 0.0, right-aligned at 44 and raised by RoundEven(11 / 2) = 6.
    for (int i = 0; i <= 10; ++i) {
        // Width 3 with one decimal gives three characters from "1.0" to "0.0". Ticks are 180 / 10
        // = 18 pixels apart, so "0.5" (i = 5) starts at y = 50 + 90 - 6 = 134.
        const std::string s = Format(3, 1, 1.0 - i / 10.0, '.');
        texts.push_back({s, 44 - W * 3, 50 + 18 * i - 6, kWhite, kBlue, 8});
    }
    // Horizontal labels start 8 pixels left of their tick; 10.0 is four characters.
    for (int i = 0; i <= 10; ++i)
        texts.push_back({Format(3, 1, i, '.'), 42 + 32 * i, 242, kWhite, kBlue, 8});
    ExpectTexts(canvas, texts);

    const auto lines = canvas.Of(Op::Line);
    // Two axes and eleven ticks on each; the exact count also rules out stray lines that HasLine
    // would not notice.
    ASSERT_EQ(lines.size(), 2u + 11 + 11);
    EXPECT_TRUE(HasLine(lines, 50, 230, 50, 50, kWhite));
    EXPECT_TRUE(HasLine(lines, 50, 230, 370, 230, kWhite));
    for (int i = 0; i <= 10; ++i) {
        // Ticks start on the axis and run 4 pixels outwards, to the left here and downwards in the
        // next check.
        EXPECT_TRUE(HasLine(lines, 50, 50 + 18 * i, 46, 50 + 18 * i, kWhite)) << i;
        EXPECT_TRUE(HasLine(lines, 50 + 32 * i, 230, 50 + 32 * i, 234, kWhite)) << i;
    }
    for (const Op& l : lines)
        EXPECT_TRUE(l.penStyle == PenStyle::Solid && l.penWidth == 1);
}

// --- Cumulative probability graph ---------------------------------------------------------------

TEST_F(Graphs, ProbGraphTenAndTen) {
    const QuantileTable table = BuildQuantileTable(10, 10);
    RecordingCanvas canvas;
    DrawProbabilityGraph(canvas, table, Shown("10", "10", "1.5", "73.3"), '.');
    ExpectTexts(canvas, {
                            {"Calculated cumulative probability for a given F-test value", 30, 3,
                             kBlack, kSilver, 8},
                            {kFooterText, 20, 276, kBlack, kSilver, 7},
                            {"F-test", 345, 255, kWhite, kBlue, 7},
                            {"DF-num = 10  DF-den= 10", 32, 20, kWhite, kBlue, 7},
                            {"Cumulative probability", 50, 35, kWhite, kBlue, 7},
                            {"Given F-value =  1.50", 200, 20, kWhite, kBlue, 7},
                            {"Calculated probability = 0.733", 200, 32, kWhite, kBlue, 7},
                            // The largest table value 8.75 makes XMax = 9.
                            {"0.9", 74, 242, kWhite, kBlue, 7},
                            {"9.0", 362, 242, kWhite, kBlue, 7},
                        });
    const auto lines = canvas.Of(Op::Line);
    // Axes, 11 + 11 ticks, 998 curve segments, the plateau and the marker.
    ASSERT_EQ(lines.size(), 2u + 22 + 998 + 1 + 1);
    // The plateau continues the curve along the top, y = 50, to the right end of the axis, and is
    // drawn just before the marker.
    const Op& plateau = lines[lines.size() - 2];
    EXPECT_EQ(plateau.y1, 50);
    EXPECT_EQ(plateau.x2, 370);
    EXPECT_EQ(plateau.y2, 50);
    const Op& marker = lines.back();
    // XMax 9 lies above the F at level 0.998: the marker runs to the top, dotted for its level.
    EXPECT_EQ(marker.pen, kRed);
    EXPECT_EQ(marker.penStyle, PenStyle::Dotted);
    // 1.5 / 9 * 320 = 53.3, so the marker stands at 50 + 53 = 103.
    EXPECT_EQ(marker.x1, 103);
    EXPECT_EQ(marker.y1, 230);
    EXPECT_EQ(marker.x2, 103);
    EXPECT_EQ(marker.y2, 50);
}

// The last table value for 1 and 10 degrees of freedom is about 21.04, above the axis end of 20.
// Its point falls at 50 + 21.04 / 20 * 320, about 387, so the curve leaves the plot on the right
// and the plateau runs backwards from there to 370.
TEST_F(Graphs, ProbGraphOneAndTenRunsBeyondTwentyAndBack) {
    const QuantileTable table = BuildQuantileTable(1, 10);
    RecordingCanvas canvas;
    DrawProbabilityGraph(canvas, table, Shown("1", "10", "4.11", "93.0"), '.');
    EXPECT_NE(canvas.FindText("20.0"), nullptr);
    const auto lines = canvas.Of(Op::Line);
    // Third from the end: the plateau and the marker follow the last curve segment.
    const Op& lastSegment = lines[lines.size() - 3];
    EXPECT_EQ(lastSegment.y2, 50);
    EXPECT_NEAR(lastSegment.x2, 387, 1);
    const Op& plateau = lines[lines.size() - 2];
    EXPECT_EQ(plateau.x1, lastSegment.x2);
    EXPECT_EQ(plateau.x2, 370);
    // XMax 20: the marker ends at the table's level, not at the top.
    const Op& marker = lines.back();
    EXPECT_GT(marker.y2, 50);
}

// A synthetic table F = i / 100 for level i / 1000: the first entry at or above the typed value
// sets the marker's level, which sets its style and width.
TEST_F(Graphs, ProbGraphMarkerStyleFollowsTheLevel) {
    // Built by hand so that the level belonging to a typed value can be read off directly, which a
    // real F table would not allow.
    QuantileTable table;
    for (int j = 0; j < kQuantileLevels; ++j) {
        table.f.push_back((j + 1) / 100.0);
        table.cumulativeFraction.push_back((j + 1) * 0.001);
    }
    // What is typed, and the pen style, pen width and upper end (y2) expected of the marker.
    struct Row {
        const char* given;
        PenStyle style;
        int width;
        int top;
    };
    // The typed values lie halfway between two entries, so rounding in i / 100 cannot change which
    // entry is found: 1.995 lies between 1.99 and 2.00 and takes level 0.2. The rows stand on both
    // sides of the style limits 0.2 and 0.1. Neighbouring levels share a top, as 0.2 * 180 = 36
    // and 0.199 * 180 = 35.82 both give 230 - 36 = 194.
    const std::vector<Row> rows = {
        {"1.995", PenStyle::Dotted, 1, 194}, // level 0.2
        {"1.985", PenStyle::Solid, 1, 194},  // 0.199
        {"0.995", PenStyle::Solid, 1, 212},  // 0.1
        {"0.985", PenStyle::Solid, 2, 212},  // 0.099
        {"12", PenStyle::Dotted, 1, 52},     // beyond the table: 0.99, XMax 12
    };
    for (const Row& r : rows) {
        RecordingCanvas canvas;
        // The result text is "50.0" in every row while the expected tops differ: the marker's
        // height comes from the table, not from the shown probability.
        DrawProbabilityGraph(canvas, table, Shown("1", "1", r.given, "50.0"), '.');
        const Op marker = canvas.Of(Op::Line).back();
        EXPECT_EQ(marker.pen, kRed) << r.given;
        EXPECT_EQ(marker.penStyle, r.style) << r.given;
        EXPECT_EQ(marker.penWidth, r.width) << r.given;
        EXPECT_EQ(marker.y2, r.top) << r.given;
    }
    // A table below 5 and a value beyond it: XMax 6 lies above the F at level 0.998, so to the top.
    for (int j = 0; j < kQuantileLevels; ++j)
        table.f[j] = (j + 1) / 200.0;
    RecordingCanvas canvas;
    DrawProbabilityGraph(canvas, table, Shown("1", "1", "5.5", "50.0"), '.');
    EXPECT_NE(canvas.FindText("6.0"), nullptr);
    EXPECT_EQ(canvas.Of(Op::Line).back().y2, 50);
}

// The typed texts use the comma too, as Shown must read them with the same separator. The
// horizontal ticks are multiples of 0.9 here, so "0,5" can come only from the probability axis,
// and the absence of "0.5" shows that its labels follow the separator as well.
TEST_F(Graphs, GraphsWriteTheirNumbersWithTheGivenSeparator) {
    const QuantileTable table = BuildQuantileTable(10, 10);
    RecordingCanvas canvas;
    DrawProbabilityGraph(canvas, table, Shown("10", "10", "1,5", "73,3", ','), ',');
    EXPECT_NE(canvas.FindText("Given F-value =  1,50"), nullptr);
    EXPECT_NE(canvas.FindText("Calculated probability = 0,733"), nullptr);
    EXPECT_NE(canvas.FindText("0,5"), nullptr);
    EXPECT_EQ(canvas.FindText("0.5"), nullptr);

    RecordingCanvas waiting;
    DrawWaitingScreen(waiting, ',');
    EXPECT_NE(waiting.FindText("0,5"), nullptr);
    EXPECT_EQ(waiting.FindText("0.5"), nullptr);
}

// --- F-test graph -------------------------------------------------------------------------------

TEST_F(Graphs, FtestGraphTenAndTen) {
    // The axes are swapped against the probability graph: probability runs across and F upwards,
    // from 0 to 20 in five steps of 4, so the label 4.0 belongs to y = 230 - 36 = 194.
    const QuantileTable table = BuildQuantileTable(10, 10);
    RecordingCanvas canvas;
    DrawFtestGraph(canvas, table, Shown("10", "10", "1.5", "73.3"), '.');
    ExpectTexts(canvas, {
                            {"Calculated F-test value for a given cumulative probability", 30, 3,
                             kBlack, kSilver, 8},
                            {"Probability", 330, 255, kWhite, kBlue, 7},
                            {"F-test value", 50, 40, kWhite, kBlue, 7},
                            {"Given F-test value =  1.50", 80, 80, kWhite, kBlue, 7},
                            {"Calculated probability = 0.733", 80, 95, kWhite, kBlue, 7},
                            {"20.0", 44 - 4 * W, 50 - 6, kWhite, kBlue, 7},
                            {"4.0", 44 - 3 * W, 194 - 6, kWhite, kBlue, 7},
                            {"0.1", 74, 242, kWhite, kBlue, 7},
                        });
    const auto lines = canvas.Of(Op::Line);
    // Axes, 6 + 11 ticks, 998 segments (entry 999 holds the largest value), tail and marker.
    ASSERT_EQ(lines.size(), 2u + 17 + 998 + 1 + 1);
    // The tail rises to the top at level 0.998: 0.998 * 320 = 319.36 gives x = 369, while level
    // 0.999 would give 370.
    const Op& tail = lines[lines.size() - 2];
    EXPECT_EQ(tail.x1, 369);
    EXPECT_EQ(tail.x2, 369);
    EXPECT_EQ(tail.y2, 50);
    EXPECT_EQ(tail.pen, kWhite);
    const Op& marker = lines.back();
    EXPECT_EQ(marker.pen, kRed);
    EXPECT_EQ(marker.penStyle, PenStyle::Solid);
    EXPECT_EQ(marker.x1, 285);
    EXPECT_EQ(marker.y1, 230);
    EXPECT_EQ(marker.y2, 216);
}

// The largest value, about 21.04, is above the axis end of 20, so the curve itself passes the top:
// 21.04 / 20 * 180 = 189.4 gives y = 230 - 189 = 41. With no tail, the last segment stands
// directly before the marker.
TEST_F(Graphs, FtestGraphOneAndTenCutsAtTwentyWithoutTail) {
    const QuantileTable table = BuildQuantileTable(1, 10);
    RecordingCanvas canvas;
    DrawFtestGraph(canvas, table, Shown("1", "10", "4.11", "93.0"), '.');
    EXPECT_NE(canvas.FindText(" 8"), nullptr); // no decimals from 10 upwards
    const auto lines = canvas.Of(Op::Line);
    ASSERT_EQ(lines.size(), 2u + 17 + 998 + 1);
    EXPECT_EQ(lines[lines.size() - 2].y2, 41); // nine pixels above the plot
}

TEST_F(Graphs, FtestGraphReturnsToTheOriginAfterAnUnmetLevel) {
    QuantileTable table = BuildQuantileTable(10, 10);
    table.f.back() = 0; // an unmet level
    RecordingCanvas canvas;
    DrawFtestGraph(canvas, table, Shown("10", "10", "1.5", "73.3"), '.');
    const auto lines = canvas.Of(Op::Line);
    // Level 0.998 now holds the largest value and starts no segment, so there is no tail either;
    // the last level draws past the table, to the origin.
    const Op& last = lines[lines.size() - 2];
    // Level 0.999 gives 50 + 320 = 370, and its F of 0 lies on the axis at y = 230.
    EXPECT_EQ(last.x1, 370);
    EXPECT_EQ(last.y1, 230);
    EXPECT_EQ(last.x2, 50);
    EXPECT_EQ(last.y2, 230);
}

// --- Density graph ------------------------------------------------------------------------------

int TealRight(const RecordingCanvas& canvas) {
    // Right edge of the shading, taken over all teal fills whatever their order; 0 if nothing is
    // shaded.
    int right = 0;
    for (const Op& f : canvas.Of(Op::Fill))
        if (f.brush == kTeal) right = std::max(right, f.x2);
    return right;
}

// One unit of F is 64 pixels, so the shading must end at 50 + 1.5 * 64 = 146. The density peaks at
// F = 0.8 * 10 / 12 = 0.667, which puts the start of the dotted peak line at x = 93; from there it
// runs left to the axis at its label's height.
TEST_F(Graphs, DensGraphTenAndTenAtOnePointFive) {
    const DensityTable table = MakeDensityTable(10, 10, 1.5);
    RecordingCanvas canvas;
    DrawDensityGraph(canvas, table, Shown("10", "10", "1.5", "73.3"), '.');
    ExpectTexts(
        canvas,
        {
            {"F-distribution density", 50, 38, kWhite, kBlue, 7},
            {"Given F-test = 1.5", 200, 20, kWhite, kBlue, 7},
            {"Calculated probability = 0.733", 200, 32, kWhite, kBlue, 7},
            {"(Green area)", 200, 44, kWhite, kBlue, 7},
            {" 0", 42, 242, kWhite, kBlue, 7},
            {" 5", 362, 242, kWhite, kBlue, 7},
            // YMax 83 puts the peak 75.23 at y = 67; the label reads 0.32 six pixels above it.
            {" 0.32", 44 - 5 * W, 61, kWhite, kBlue, 7},
            {" 0.00", 44 - 5 * W, 224, kWhite, kBlue, 7},
        });
    EXPECT_EQ(TealRight(canvas), 146);
    const auto fills = canvas.Of(Op::Fill);
    const auto firstTeal =
        std::find_if(fills.begin(), fills.end(), [](const Op& f) { return f.brush == kTeal; });
    // Must hold before firstTeal is dereferenced below.
    ASSERT_NE(firstTeal, fills.end());
    EXPECT_EQ(firstTeal->x1, 50);
    EXPECT_EQ(firstTeal->x2, 52);
    const auto lines = canvas.Of(Op::Line);
    // Two unlabelled vertical ticks.
    EXPECT_TRUE(HasLine(lines, 50, 50, 46, 50, kWhite));
    EXPECT_TRUE(HasLine(lines, 50, 230, 46, 230, kWhite));
    const Op& peak = lines.back();
    EXPECT_EQ(peak.penStyle, PenStyle::Dotted);
    EXPECT_EQ(peak.brush, kTeal); // its gaps
    EXPECT_EQ(peak.x1, 93);
    EXPECT_EQ(peak.y1, 67);
    EXPECT_EQ(peak.x2, 50);
    EXPECT_EQ(peak.y2, 67);
}

// F = 8 would lie at x = 562, far outside the picture. The drawing stops soon after the axis end
// at 370 instead: the curve at 371, the shading at 376.
TEST_F(Graphs, DensGraphLoopEndsOneGridPointBeyondTheAxis) {
    const DensityTable table = MakeDensityTable(10, 10, 8);
    RecordingCanvas canvas;
    DrawDensityGraph(canvas, table, Shown("10", "10", "8", "99.5"), '.');
    const auto lines = canvas.Of(Op::Line);
    // The peak line is drawn last, so the end of the curve is the line before it.
    const Op& lastCurve = lines[lines.size() - 2];
    EXPECT_EQ(lastCurve.x2, 371);
    EXPECT_EQ(TealRight(canvas), 376);
}

// With F = 0.3 the grid ends well inside the plot, and the last curve line leads back to the
// origin at (50, 230).
TEST_F(Graphs, DensGraphWholeGridBelowTheAxisEndReturnsAlongTheAxis) {
    const DensityTable table = MakeDensityTable(10, 10, 0.3);
    RecordingCanvas canvas;
    DrawDensityGraph(canvas, table, Shown("10", "10", "0.3", " 0.1"), '.');
    const auto lines = canvas.Of(Op::Line);
    const Op& lastCurve = lines[lines.size() - 2];
    EXPECT_EQ(lastCurve.x2, 50);
    EXPECT_EQ(lastCurve.y2, 230);
}

// Near zero this density falls with the fourth power of F, so at 1e-300 it underflows to 0 and
// leaves no peak to scale by. The texts must then hold no infinity or NaN.
TEST_F(Graphs, DensGraphWithoutAnyDensityDrawsAFlatCurveAndNoPeakLabel) {
    const DensityTable table = MakeDensityTable(10, 10, 1e-300);
    RecordingCanvas canvas;
    DrawDensityGraph(canvas, table, Shown("10", "10", "1e-300", " 0.0"), '.');
    for (const Op& t : canvas.Of(Op::Text)) {
        EXPECT_EQ(t.text.find("INF"), std::string::npos);
        EXPECT_EQ(t.text.find("NAN"), std::string::npos);
    }
    EXPECT_NE(canvas.FindText(" 0.00"), nullptr);
    // Right-aligned at x = 44 there is only the zero label.
    for (const Op& t : canvas.Of(Op::Text))
        if (t.x1 + W * static_cast<int>(t.text.size()) == 44) {
            // A peak label would be right-aligned at 44 too, so any other text found here fails.
            EXPECT_EQ(t.text, " 0.00");
        }
    for (const Op& l : canvas.Of(Op::Line))
        EXPECT_LE(l.y2, 234);
}

} // namespace
} // namespace quotara
