// The power map pictures: every kind drawn on canvases of several sizes with ticks that read their
// values and words inside the picture; the curves of a family told apart by dashes and markers,
// not by colour alone; contour labels standing on their own lines; the analysis's own point.
#include "methods_text.h"
#include "power_graphs.h"
#include "power_map_graphs.h"
#include "recording_canvas.h"
#include "tests/graphs/design_report.h"
#include "tick_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace quotara {
namespace {

using tests::Op;
using tests::RecordingCanvas;

PowerReport Report(Design design) {
    return tests::DesignReport(design, Analysis::APriori);
}

PowerMap Map(const PowerReport& report, const MapPlan& plan) {
    const auto map = ComputePowerMap(report, plan);
    EXPECT_TRUE(map);
    return map ? *map : PowerMap{};
}

// A pixel of a value on an axis read off the picture's own tick labels.
double PixelOf(const std::vector<tests::Tick>& ticks, double value) {
    const tests::Tick& a = ticks.front();
    const tests::Tick& b = ticks.back();
    return a.pixel + (b.pixel - a.pixel) * (value - a.value) / (b.value - a.value);
}

TEST(PowerMapGraphs, EveryKindFillsCanvasesOfEverySize) {
    const struct {
        Design design;
        MapKind kind;
        Input second; // for a contour map: its vertical axis
    } cases[] = {
        {Design::Anova, MapKind::PowerByN, Input::EffectF},
        {Design::Anova, MapKind::PowerByEffect, Input::TotalN},
        {Design::Anova, MapKind::PowerByAlpha, Input::TotalN},
        {Design::Anova, MapKind::Sensitivity, Input::Power},
        {Design::Anova, MapKind::Contour, Input::EffectF},
        {Design::Within, MapKind::Contour, Input::Rho},
        {Design::Interaction, MapKind::PowerByN, Input::Epsilon},
    };
    const std::pair<int, int> sizes[] = {{425, 289}, {320, 200}, {760, 480}, {1500, 1000}};
    for (const auto& c : cases) {
        const PowerReport report = Report(c.design);
        MapPlan plan = DefaultMap(report, c.kind);
        if (plan.second.input != c.second) {
            const MapRange range = DefaultRange(report, c.second);
            plan.second = {c.second, c.kind == MapKind::Contour
                                         ? AxisValues(c.second, range.low, range.high, 60)
                                         : DefaultFamily(report, c.second)};
        }
        const PowerMap map = Map(report, plan);
        for (const auto& [width, height] : sizes) {
            SCOPED_TRACE(PowerMapTitle(plan) + " at " + std::to_string(width) + " by " +
                         std::to_string(height));
            RecordingCanvas canvas(width, height);
            DrawPowerMap(canvas, map, '.');
            const tests::AxisTicks ticks = tests::ReadTicks(canvas);
            EXPECT_TRUE(tests::ReadTheirValues(ticks.x, false));
            EXPECT_TRUE(tests::ReadTheirValues(ticks.y, false));
            EXPECT_TRUE(canvas.FindText(PowerMapTitle(plan)));
            EXPECT_TRUE(canvas.FindText(MapInputSymbol(plan.across.input)));
            for (const Op& op : canvas.Of(Op::Text)) {
                EXPECT_GE(op.x1, 0) << op.text;
                EXPECT_LE(op.x1 + canvas.TextWidth(op.text), width) << op.text;
                EXPECT_LE(op.y1 + RecordingCanvas::kCellHeight, height) << op.text;
                for (const char* wrong : {"nan", "NAN", "inf", "INF"})
                    EXPECT_EQ(op.text.find(wrong), std::string::npos) << op.text;
            }
            // Every line inside the blue area.
            for (const Op& op : canvas.Of(Op::Line)) {
                EXPECT_TRUE(std::min(op.x1, op.x2) >= 20 && std::max(op.x1, op.x2) <= width - 20 &&
                            std::min(op.y1, op.y2) >= 19 && std::max(op.y1, op.y2) <= height - 16)
                    << op.x1 << "," << op.y1 << " to " << op.x2 << "," << op.y2;
            }
            if (c.kind == MapKind::Contour) {
                for (const double level : kContourLevels)
                    EXPECT_TRUE(canvas.FindText("power = " + StyleBounded(level, 2, '.'))) << level;
            } else {
                for (const MapCurve& curve : map.curves)
                    EXPECT_TRUE(canvas.FindText(MapInputSymbol(plan.second.input) + " = " +
                                                MapValueText(plan.second.input, curve.value, '.')))
                        << curve.value;
            }
        }
    }
}

// Six horizontal curves, one a row, from power .10 to .85.
PowerMap SixRows() {
    PowerMap map;
    map.plan.kind = MapKind::PowerByN;
    map.plan.across = {Input::TotalN, {10, 400}};
    map.plan.second = {Input::EffectF, {0.1, 0.15, 0.2, 0.25, 0.3, 0.4}};
    map.x = NiceAxis(10, 400, 5);
    map.y = NiceAxis(0, 1, 5);
    for (std::size_t i = 0; i < kLargestFamily; ++i) {
        const double power = 0.1 + 0.15 * static_cast<double>(i);
        map.curves.push_back({map.plan.second.values[i], {{{10, power}, {400, power}}}});
    }
    return map;
}

// Runs of drawn pixels along a row, from the pen-width-2 lines that lie on it: (start, length).
std::vector<std::pair<int, int>> DrawnRuns(const std::vector<Op>& lines, int row) {
    std::set<int> drawn;
    for (const Op& op : lines)
        if (op.penWidth == 2 && op.y1 == row && op.y2 == row)
            for (int x = std::min(op.x1, op.x2); x < std::max(op.x1, op.x2); ++x)
                drawn.insert(x);
    std::vector<std::pair<int, int>> runs;
    for (const int x : drawn) {
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.push_back({x, 1});
    }
    return runs;
}

// The ops of a marker drawn alone at (0, 0), colour left aside.
std::vector<std::tuple<int, int, int, int, int>> MarkerShape(Marker marker) {
    RecordingCanvas alone;
    DrawMarker(alone, 0, 0, marker, kWhite, kBlue);
    std::vector<std::tuple<int, int, int, int, int>> shape;
    for (const Op& op : alone.ops)
        shape.emplace_back(op.kind, op.x1, op.y1, op.x2, op.y2);
    return shape;
}

// Whether the marker's whole shape is drawn somewhere on the row.
bool MarkerOnRow(const RecordingCanvas& canvas, Marker marker, int row) {
    const auto shape = MarkerShape(marker);
    std::set<std::tuple<int, int, int, int, int>> ops;
    for (const Op& op : canvas.ops)
        if (op.penWidth == 1 || op.kind == Op::Fill)
            ops.emplace(op.kind, op.x1, op.y1, op.x2, op.y2);
    for (int x = 0; x < 425; ++x)
        if (std::all_of(shape.begin(), shape.end(), [&](const auto& s) {
                const auto [kind, x1, y1, x2, y2] = s;
                return ops.count({kind, x1 + x, y1 + row, x2 + x, y2 + row}) > 0;
            }))
            return true;
    return false;
}

TEST(PowerMapGraphs, FamiliesDifferInDashesAndMarkersNotOnlyInColour) {
    std::set<std::pair<std::vector<int>, Marker>> styles;
    for (std::size_t i = 0; i < kLargestFamily; ++i)
        styles.insert({FamilyStyle(i).dashes, FamilyStyle(i).marker});
    EXPECT_EQ(styles.size(), kLargestFamily) << "two curves of a family look alike in grey";

    const PowerMap map = SixRows();
    RecordingCanvas canvas;
    DrawPowerMap(canvas, map, '.');
    const tests::AxisTicks ticks = tests::ReadTicks(canvas);
    ASSERT_TRUE(tests::ReadTheirValues(ticks.y, false));
    const auto lines = canvas.Of(Op::Line);
    for (std::size_t i = 0; i < kLargestFamily; ++i) {
        const LineStyle style = FamilyStyle(i);
        SCOPED_TRACE(i);
        const int row =
            static_cast<int>(std::lround(PixelOf(ticks.y, map.curves[i].pieces[0][0].y)));
        const auto runs = DrawnRuns(lines, row);
        ASSERT_FALSE(runs.empty());
        if (style.dashes.empty()) {
            EXPECT_EQ(runs.size(), 1u) << "a solid line in one piece";
        } else {
            // Every gap between dashes is one of the style's gaps (to a pixel of rounding), and
            // every dash inside the line one of its dashes.
            std::set<int> dashes, gaps;
            for (std::size_t k = 0; k < style.dashes.size(); ++k)
                (k % 2 ? gaps : dashes).insert(style.dashes[k]);
            const auto near = [](const std::set<int>& lengths, int length) {
                return std::any_of(lengths.begin(), lengths.end(),
                                   [&](int l) { return std::abs(l - length) <= 1; });
            };
            ASSERT_GT(runs.size(), 10u);
            for (std::size_t k = 1; k + 1 < runs.size(); ++k) {
                EXPECT_TRUE(near(dashes, runs[k].second)) << "dash of " << runs[k].second;
                const int gap = runs[k].first - (runs[k - 1].first + runs[k - 1].second);
                EXPECT_TRUE(near(gaps, gap)) << "gap of " << gap;
            }
        }
        EXPECT_TRUE(MarkerOnRow(canvas, style.marker, row));
    }
}

TEST(PowerMapGraphs, ContourLabelsStandOnTheirLines) {
    for (const Design design : {Design::Anova, Design::Within}) {
        const PowerReport report = Report(design);
        const PowerMap map = Map(report, DefaultMap(report, MapKind::Contour));
        for (const auto& [width, height] : {std::pair{425, 289}, std::pair{900, 600}}) {
            RecordingCanvas canvas(width, height);
            DrawPowerMap(canvas, map, ',');
            const tests::AxisTicks ticks = tests::ReadTicks(canvas);
            ASSERT_TRUE(tests::ReadTheirValues(ticks.x, false));
            ASSERT_TRUE(tests::ReadTheirValues(ticks.y, false));
            for (const ContourLine& line : map.contours) {
                ASSERT_FALSE(line.paths.empty()) << line.level;
                const std::string label = StyleBounded(line.level, 2, ',');
                ASSERT_EQ(label.front(), ',') << "no leading zero";
                int labels = 0;
                for (const Op& op : canvas.Of(Op::Text)) {
                    if (op.text != label) continue;
                    ++labels;
                    const double cx = op.x1 + canvas.TextWidth(label) / 2.0;
                    const double cy = op.y1 + RecordingCanvas::kCellHeight / 2.0;
                    // The nearest point of the level's line, on the picture's own scale.
                    double nearest = std::numeric_limits<double>::infinity();
                    for (const auto& path : line.paths)
                        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                            const double ax = PixelOf(ticks.x, path[k].x);
                            const double ay = PixelOf(ticks.y, path[k].y);
                            const double bx = PixelOf(ticks.x, path[k + 1].x);
                            const double by = PixelOf(ticks.y, path[k + 1].y);
                            const double dx = bx - ax, dy = by - ay;
                            const double length2 = dx * dx + dy * dy;
                            const double t =
                                length2 > 0
                                    ? std::clamp(((cx - ax) * dx + (cy - ay) * dy) / length2, 0.0,
                                                 1.0)
                                    : 0.0;
                            nearest =
                                std::min(nearest, std::hypot(cx - ax - t * dx, cy - ay - t * dy));
                        }
                    EXPECT_LE(nearest, 2.0) << label << " at " << op.x1 << "," << op.y1;
                }
                EXPECT_GE(labels, 1) << label << " on a " << width << " by " << height << " map";
            }
        }
    }
}

// The analysis's own point: red, where its N and power are, named in the legend; a map whose
// range leaves it out neither draws nor names it, and says so in a note.
TEST(PowerMapGraphs, TheAnalysisPointIsMarkedWhereItLies) {
    const PowerReport report = Report(Design::Anova);
    MapPlan plan = DefaultMap(report, MapKind::PowerByN);
    const PowerMap shown = Map(report, plan);
    ASSERT_TRUE(shown.analysisShown);
    RecordingCanvas canvas;
    DrawPowerMap(canvas, shown, '.');
    const tests::AxisTicks ticks = tests::ReadTicks(canvas);
    const double x = PixelOf(ticks.x, report.result.n);
    const double y = PixelOf(ticks.y, report.result.power);
    const auto fills = canvas.Of(Op::Fill);
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(),
                            [&](const Op& op) {
                                return op.brush == kRed && op.x1 <= x && x < op.x2 && op.y1 <= y &&
                                       y < op.y2;
                            }))
        << x << "," << y;
    EXPECT_TRUE(canvas.FindText("this analysis"));

    plan.across.values = AxisValues(Input::TotalN, 2 * report.result.n, 4 * report.result.n);
    const PowerMap beside = Map(report, plan);
    ASSERT_FALSE(beside.analysisShown);
    RecordingCanvas without;
    DrawPowerMap(without, beside, '.');
    EXPECT_FALSE(without.FindText("this analysis"));
    for (const Op& op : without.Of(Op::Fill))
        EXPECT_NE(op.brush, kRed);
    EXPECT_TRUE(without.FindText("this analysis (N = " + PowerCountText(report.result.n, 10, '.') +
                                 ") lies beyond the axes"));
    EXPECT_FALSE(canvas.FindText("this analysis (N = " + PowerCountText(report.result.n, 10, '.') +
                                 ") lies beyond the axes"));
}

TEST(PowerMapGraphs, ValuesAreWrittenAsTheirInputs) {
    const struct {
        Input input;
        double value;
        char separator;
        const char* text;
    } cases[] = {
        {Input::TotalN, 128, '.', "128"},     {Input::EffectF, 0.25, ',', "0,25"},
        {Input::EffectF2, 0.15, '.', "0.15"}, {Input::Alpha, 0.05, '.', ".05"},
        {Input::Power, 0.8, ',', ",80"},      {Input::Rho, -0.2, '.', "−.20"},
        {Input::Epsilon, 0.625, '.', ".625"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapValueText(c.input, c.value, c.separator), c.text);
}

} // namespace
} // namespace quotara
