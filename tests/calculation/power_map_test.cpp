// Power maps: contour lines where power crosses their level (on a linear field, exactly on its
// level lines; on a real map, on every grid edge whose two ends lie either side of the level and
// on no other), families that are the grid's own points, and the analysis's own point on its map.
#include "power_map.h"
#include "tests/support/close_relative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace quotara {
namespace {

using tests::CloseRelative;

PowerGrid FieldGrid(const std::vector<double>& xs, const std::vector<double>& ys,
                    double (*power)(double, double)) {
    PowerGrid grid;
    grid.axes = {{Input::TotalN, xs}, {Input::EffectF, ys}};
    for (const double x : xs)
        for (const double y : ys) {
            PowerResult r;
            r.power = power(x, y);
            grid.points.push_back({x, y, r});
        }
    return grid;
}

std::vector<double> Steps(double from, double to, double step) {
    std::vector<double> values;
    for (double v = from; v <= to + 1e-9; v += step)
        values.push_back(v);
    return values;
}

// On a plane, interpolation along an edge is exact: every contour point lies on the level's line
// and on a grid line, and each path runs from one side of the map to another.
TEST(PowerMap, ContoursOfAPlaneLieOnItsLevelLines) {
    const std::vector<double> xs = Steps(0, 10, 1);
    const std::vector<double> ys = Steps(0, 5, 0.5);
    const PowerGrid grid = FieldGrid(xs, ys, [](double x, double y) { return (x + 2 * y) / 20; });
    const auto lines = Contours(grid, {0.2, 0.5, 0.8});
    ASSERT_EQ(lines.size(), 3u);
    for (const ContourLine& line : lines) {
        ASSERT_EQ(line.paths.size(), 1u) << line.level;
        EXPECT_GT(line.paths[0].size(), 5u);
        for (const MapPoint& p : line.paths[0]) {
            EXPECT_NEAR(p.x + 2 * p.y, 20 * line.level, 1e-12);
            const bool onGrid = std::fabs(p.x - std::round(p.x)) < 1e-12 ||
                                std::fabs(2 * p.y - std::round(2 * p.y)) < 1e-12;
            EXPECT_TRUE(onGrid) << p.x << ", " << p.y;
        }
    }
}

// A saddle: two high corners across from each other. The cell's mean decides whether the high
// corners join (the mean above the level) or are cut off one by one.
TEST(PowerMap, SaddleCellsFollowTheirMean) {
    const struct {
        double level;
        bool highCornersCutOff;
    } cases[] = {{0.4, false}, {0.6, true}};
    for (const auto& c : cases) {
        PowerGrid grid = FieldGrid({0, 1}, {0, 1}, [](double x, double y) {
            return x == y ? 1.0 : 0.0; // (0, 0) and (1, 1) high
        });
        const auto lines = Contours(grid, {c.level});
        ASSERT_EQ(lines[0].paths.size(), 2u);
        for (const auto& path : lines[0].paths) {
            ASSERT_EQ(path.size(), 2u);
            // A path that cuts off corner (0, 0) or (1, 1), a high one, runs from the bottom or
            // top edge to the side that meets it there.
            const double sx = path[0].x + path[1].x;
            const double sy = path[0].y + path[1].y;
            const bool aroundHigh = (sx < 1 && sy < 1) || (sx > 1 && sy > 1);
            EXPECT_EQ(aroundHigh, c.highCornersCutOff) << c.level;
        }
    }
}

PowerReport Report(PowerInputs in) {
    const auto report = MakePowerReport(in);
    EXPECT_TRUE(report);
    return *report;
}

PowerInputs Anova(Analysis analysis) {
    PowerInputs in;
    in.design.design = Design::Anova;
    in.design.groups = 4;
    in.analysis = analysis;
    in.alpha = 0.05;
    in.power = 0.8;
    in.n = 80;
    in.effect = {EffectKind::F, 0.25, 0};
    in.ratio = 1;
    return in;
}

// Each contour point lies on a grid edge whose ends lie either side of its level, within that
// edge; each such edge carries one point of the level's lines.
TEST(PowerMap, ContourLinesCrossTheGridWherePowerCrossesTheirLevel) {
    const PowerReport report = Report(Anova(Analysis::PostHoc));
    MapPlan plan = DefaultMap(report, MapKind::Contour);
    plan.across.values = AxisValues(Input::TotalN, 2, 400, 50); // from N = 2, refused below 5
    plan.second.values = AxisValues(Input::EffectF, 0, 0.6, 40);
    const auto map = ComputePowerMap(report, plan);
    ASSERT_TRUE(map);
    const std::vector<double>& xs = map->grid.axes[0].values;
    const std::vector<double>& ys = map->grid.axes[1].values;
    const auto power = [&](std::size_t i, std::size_t j) {
        const auto& r = map->grid.At(i, j).result;
        return r ? r->power : std::nan("");
    };
    // Edges as (i, j, vertical), those of cells whose four corners have a result.
    std::set<std::tuple<std::size_t, std::size_t, bool>> usable;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j)
            if (!std::isnan(power(i, j) + power(i + 1, j) + power(i, j + 1) + power(i + 1, j + 1)))
                for (const auto& edge : {std::tuple{i, j, false}, std::tuple{i, j, true},
                                         std::tuple{i + 1, j, true}, std::tuple{i, j + 1, false}})
                    usable.insert(edge);
    ASSERT_EQ(map->contours.size(), std::size(kContourLevels));
    for (const ContourLine& line : map->contours) {
        std::map<std::tuple<std::size_t, std::size_t, bool>, int> crossed;
        for (const auto& path : line.paths)
            for (std::size_t k = 0; k < path.size(); ++k) {
                // A closed path ends where it began.
                if (k + 1 == path.size() && path.size() > 2 && path[k].x == path[0].x &&
                    path[k].y == path[0].y)
                    continue;
                const MapPoint& p = path[k];
                const auto xi = std::find(xs.begin(), xs.end(), p.x);
                const auto yj = std::find(ys.begin(), ys.end(), p.y);
                bool found = false;
                if (yj != ys.end()) { // on a horizontal edge
                    const std::size_t j = yj - ys.begin();
                    for (std::size_t i = 0; i + 1 < xs.size() && !found; ++i)
                        if (p.x >= xs[i] && p.x <= xs[i + 1] &&
                            (power(i, j) >= line.level) != (power(i + 1, j) >= line.level)) {
                            ++crossed[{i, j, false}];
                            found = true;
                        }
                }
                if (!found && xi != xs.end()) {
                    const std::size_t i = xi - xs.begin();
                    for (std::size_t j = 0; j + 1 < ys.size() && !found; ++j)
                        if (p.y >= ys[j] && p.y <= ys[j + 1] &&
                            (power(i, j) >= line.level) != (power(i, j + 1) >= line.level)) {
                            ++crossed[{i, j, true}];
                            found = true;
                        }
                }
                EXPECT_TRUE(found) << line.level << " at " << p.x << ", " << p.y;
            }
        std::size_t expected = 0;
        for (const auto& [i, j, vertical] : usable) {
            const double a = power(i, j);
            const double b = vertical ? power(i, j + 1) : power(i + 1, j);
            if ((a >= line.level) == (b >= line.level)) continue;
            ++expected;
            EXPECT_EQ((crossed[{i, j, vertical}]), 1) << line.level << " edge " << i << ", " << j;
        }
        EXPECT_GT(expected, 10u) << line.level;
        EXPECT_EQ(crossed.size(), expected) << line.level;
    }
}

// The analysis's own curve passes through its own point: exactly where the map's analysis is the
// analysis's own (a priori, post hoc), to the solvers' tolerance where it was found.
TEST(PowerMap, TheAnalysisLiesOnItsOwnCurve) {
    const struct {
        Analysis analysis;
        MapKind kind;
        bool exact;
    } cases[] = {
        {Analysis::PostHoc, MapKind::PowerByN, true},
        {Analysis::APriori, MapKind::PowerByN, true},
        {Analysis::PostHoc, MapKind::PowerByEffect, true},
        {Analysis::PostHoc, MapKind::PowerByAlpha, true},
        {Analysis::Criterion, MapKind::PowerByN, false},
        {Analysis::Compromise, MapKind::PowerByEffect, false},
        {Analysis::Sensitivity, MapKind::PowerByN, false},
        {Analysis::Sensitivity, MapKind::Sensitivity, false},
        {Analysis::APriori, MapKind::Sensitivity, false},
    };
    for (const auto& c : cases) {
        const PowerReport report = Report(Anova(c.analysis));
        MapPlan plan = DefaultMap(report, c.kind);
        // The analysis's own value across, whatever the axis's steps.
        plan.across.values = {AnalysisValue(report, plan.across.input)};
        const auto map = ComputePowerMap(report, plan);
        ASSERT_TRUE(map);
        const double own = AnalysisValue(report, plan.second.input);
        const auto curve = std::find_if(map->curves.begin(), map->curves.end(),
                                        [&](const MapCurve& k) { return k.value == own; });
        ASSERT_NE(curve, map->curves.end()) << "the family holds the analysis's own value";
        ASSERT_EQ(curve->pieces.size(), 1u);
        const double shown = curve->pieces[0][0].y;
        const double expected =
            c.kind == MapKind::Sensitivity && c.analysis == Analysis::Sensitivity
                ? report.f
                : report.result.power;
        if (c.analysis == Analysis::APriori && c.kind == MapKind::Sensitivity) {
            // N found for power 0.8 at f: the effect that N detects with 0.8 is at most f.
            EXPECT_LE(shown, report.f);
            EXPECT_GT(shown, 0.95 * report.f);
        } else if (c.exact) {
            EXPECT_EQ(shown, expected);
        } else {
            EXPECT_TRUE(CloseRelative(shown, expected, 1e-9));
        }
        EXPECT_TRUE(map->analysisShown);
        EXPECT_EQ(map->analysis.x, plan.across.values[0]);
    }
}

DesignParameters DesignFor(Design design) {
    DesignParameters d;
    d.design = design;
    d.groups = design == Design::Within ? 1 : design == Design::Special ? 12 : 3;
    d.numeratorDf = 6;
    d.predictors = 5;
    d.tested = 2;
    d.measurements = 4;
    d.rho = 0.5;
    d.epsilon = 0.75;
    d.covariates = 2;
    d.variables = 3;
    d.sd = 4;
    if (design == Design::Means) d.means = {10, 12, 15};
    if (design == Design::Cells) {
        d.levels = {2, 3};
        d.means = {10, 12, 14, 13, 13, 17};
        d.effect = CellEffect::AxB;
    }
    return d;
}

// Every kind of map for every design and analysis: the second input is never the one across, a
// family has at most six curves with the analysis's own among them, axes run forward, and the map
// has curves or contour lines.
TEST(PowerMap, EveryDesignAndAnalysisHasEveryMapItOffers) {
    const Design designs[] = {Design::Anova,       Design::Special,      Design::Regression,
                              Design::Increase,    Design::Within,       Design::Between,
                              Design::Interaction, Design::Means,        Design::Cells,
                              Design::Ancova,      Design::HotellingOne, Design::HotellingTwo,
                              Design::Variances};
    const Analysis analyses[] = {Analysis::APriori, Analysis::PostHoc, Analysis::Sensitivity,
                                 Analysis::Criterion, Analysis::Compromise};
    const MapKind kinds[] = {MapKind::PowerByN, MapKind::PowerByEffect, MapKind::PowerByAlpha,
                             MapKind::Sensitivity, MapKind::Contour};
    for (const Design design : designs)
        for (const Analysis analysis : analyses) {
            PowerInputs in = Anova(analysis);
            in.design = DesignFor(design);
            in.n = 120;
            if (design == Design::Increase) in.effect = {EffectKind::R2Change, 0.05, 0.3};
            if (design == Design::Regression) in.effect = {EffectKind::R2, 0.1, 0};
            if (design == Design::HotellingOne || design == Design::HotellingTwo)
                in.effect = {EffectKind::Delta, 0.5, 0};
            if (design == Design::Variances) in.effect = {EffectKind::VarianceRatio, 2, 0};
            const PowerReport report = Report(in);
            // An effect axis only where the design takes f; the variance test finds no f.
            const bool effectAxis = !UsesMeans(design) && design != Design::Variances;
            EXPECT_EQ(MapKindOffered(report, MapKind::PowerByEffect), effectAxis);
            EXPECT_EQ(MapKindOffered(report, MapKind::Sensitivity), design != Design::Variances);
            for (const MapKind kind : kinds) {
                SCOPED_TRACE(::testing::Message()
                             << static_cast<int>(design) << " " << static_cast<int>(analysis) << " "
                             << static_cast<int>(kind));
                MapPlan plan = DefaultMap(report, kind);
                if (!MapKindOffered(report, kind)) {
                    EXPECT_EQ(plan.kind, MapKind::PowerByN);
                    continue;
                }
                if (!effectAxis) {
                    for (const Input input : MapSecondInputs(report, kind, plan.across.input))
                        EXPECT_TRUE(input != Input::EffectF && input != Input::EffectF2);
                }
                const auto seconds = MapSecondInputs(report, kind, plan.across.input);
                EXPECT_EQ(std::count(seconds.begin(), seconds.end(), plan.across.input), 0);
                EXPECT_EQ(std::count(seconds.begin(), seconds.end(), plan.second.input), 1);
                const MapRange allowed = AllowedRange(report, plan.across.input);
                EXPECT_GE(plan.across.values.front(), allowed.low);
                EXPECT_LE(plan.across.values.back(), allowed.high);
                EXPECT_GT(plan.across.values.size(), 20u);
                if (kind != MapKind::Contour) {
                    EXPECT_LE(plan.second.values.size(), kLargestFamily);
                    EXPECT_EQ(std::count(plan.second.values.begin(), plan.second.values.end(),
                                         AnalysisValue(report, plan.second.input)),
                              1);
                }
                // A tenth of each side is enough to check the map; the whole is the benchmark's.
                for (GridAxis* axis : {&plan.across, &plan.second})
                    if (axis->values.size() > 20) {
                        std::vector<double> fewer;
                        for (std::size_t k = 0; k < axis->values.size(); k += 10)
                            fewer.push_back(axis->values[k]);
                        axis->values = fewer;
                    }
                const auto map = ComputePowerMap(report, plan);
                ASSERT_TRUE(map);
                EXPECT_LT(map->x.low, map->x.high);
                EXPECT_LT(map->y.low, map->y.high);
                if (kind == MapKind::Contour) {
                    EXPECT_EQ(map->contours.size(), std::size(kContourLevels));
                } else {
                    EXPECT_EQ(map->curves.size(), plan.second.values.size());
                }
                std::size_t shown = 0;
                for (const MapCurve& curve : map->curves)
                    for (const auto& piece : curve.pieces)
                        shown += piece.size();
                if (kind != MapKind::Contour) {
                    EXPECT_GT(shown, plan.second.values.size());
                }
            }
        }
}

TEST(PowerMap, AxisValuesAreRoundSteps) {
    const struct {
        Input input;
        double low, high;
        int count;
        double first, step, last;
    } cases[] = {
        {Input::EffectF, 0, 0.625, 200, 0.005, 0.005, 0.625},
        {Input::Alpha, 0, 0.2, 200, 0.001, 0.001, 0.2},
        {Input::TotalN, 5, 160, 200, 5, 1, 160},
        {Input::TotalN, 5, 780, 200, 5, 4, 777},
        {Input::TotalN, 5, 2.5e7, 200, 5, 125'000, 24'875'005},
        {Input::Rho, -0.9, 0.9, 200, -0.9, 0.01, 0.9},
        {Input::Epsilon, 1.0 / 3, 1, 200, 0.335, 0.005, 1},
    };
    for (const auto& c : cases) {
        const std::vector<double> values = AxisValues(c.input, c.low, c.high, c.count);
        ASSERT_GE(values.size(), 2u);
        EXPECT_DOUBLE_EQ(values.front(), c.first) << c.low;
        EXPECT_NEAR(values[1] - values[0], c.step, 1e-12) << c.low;
        EXPECT_DOUBLE_EQ(values.back(), c.last) << c.low;
        EXPECT_LE(values.size(), static_cast<std::size_t>(c.count) + 1);
    }
}

} // namespace
} // namespace quotara
