#include "power_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace quotara {
namespace {

bool HasRho(Design design) {
    return design == Design::Within || design == Design::Between || design == Design::Interaction;
}

bool HasEpsilon(Design design) {
    return design == Design::Within || design == Design::Interaction;
}

// Inputs that must lie above 0, so that an axis from 0 starts one step later.
bool AboveZero(Input input) {
    return input == Input::EffectF || input == Input::EffectF2 || input == Input::Alpha ||
           input == Input::Power;
}

bool UsesPower(Analysis analysis) {
    return analysis == Analysis::APriori || analysis == Analysis::Sensitivity ||
           analysis == Analysis::Criterion;
}

// 1, 2, 2.5 or 5 times a power of ten, at least `rough`; with the decimals it needs.
double RoundStep(double rough, int& decimals) {
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= rough * (1 - 1e-12)) {
            step = m * power;
            break;
        }
    decimals = 0;
    while (decimals < 15 && std::fabs(step * std::pow(10.0, decimals) -
                                      std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    return step;
}

std::vector<double> SortedUnique(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

double PowerOf(const GridPoint& point) {
    return point.result ? point.result->power : std::numeric_limits<double>::quiet_NaN();
}

// The value a map shows up its vertical axis: power, or the effect size f a sensitivity finds.
double ShownValue(const PowerResult& r, MapKind kind) {
    return kind == MapKind::Sensitivity ? std::sqrt(r.f2) : r.power;
}

Axis AxisOver(const std::vector<double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    if (!(*high > *low)) return NiceAxis(*low - 1, *high + 1, 5);
    return NiceAxis(*low, *high, 5);
}

struct Crossing {
    std::size_t edge;
    MapPoint point;
};

struct Segment {
    Crossing a;
    Crossing b;
};

// Segments joined into paths where they share a grid edge.
std::vector<std::vector<MapPoint>> Join(const std::vector<Segment>& segments) {
    std::multimap<std::size_t, std::size_t> byEdge;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        byEdge.emplace(segments[s].a.edge, s);
        byEdge.emplace(segments[s].b.edge, s);
    }
    std::vector<bool> used(segments.size(), false);
    // The unused segment through an edge other than `from`, and the crossing it leads on to.
    const auto next = [&](std::size_t edge, std::size_t from) -> std::optional<std::size_t> {
        const auto [first, last] = byEdge.equal_range(edge);
        for (auto it = first; it != last; ++it)
            if (it->second != from && !used[it->second]) return it->second;
        return std::nullopt;
    };
    std::vector<std::vector<MapPoint>> paths;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (used[s]) continue;
        used[s] = true;
        std::vector<MapPoint> forward = {segments[s].a.point, segments[s].b.point};
        std::vector<MapPoint> backward;
        for (int direction = 0; direction < 2; ++direction) {
            std::size_t edge = direction == 0 ? segments[s].b.edge : segments[s].a.edge;
            std::size_t from = s;
            while (const auto t = next(edge, from)) {
                used[*t] = true;
                const Segment& seg = segments[*t];
                const Crossing& far = seg.a.edge == edge ? seg.b : seg.a;
                (direction == 0 ? forward : backward).push_back(far.point);
                edge = far.edge;
                from = *t;
            }
        }
        std::reverse(backward.begin(), backward.end());
        backward.insert(backward.end(), forward.begin(), forward.end());
        paths.push_back(std::move(backward));
    }
    return paths;
}

} // namespace

Input MapEffectInput(const PowerReport& report) {
    const Analysis analysis = report.inputs.analysis;
    if (analysis == Analysis::Sensitivity || report.inputs.effect.kind == EffectKind::F)
        return Input::EffectF;
    return Input::EffectF2;
}

bool HasEffectAxis(Design design) {
    // The designs from means find f in them; the variance test has a ratio, not f.
    return !UsesMeans(design) && design != Design::Variances;
}

std::vector<Input> MapAcrossInputs(const PowerReport& report, MapKind kind) {
    const Design design = report.inputs.design.design;
    switch (kind) {
    case MapKind::PowerByN:
        return {Input::TotalN};
    case MapKind::Sensitivity:
        // The smallest f of a variance test means nothing: it finds a ratio.
        if (design == Design::Variances) return {};
        return {Input::TotalN};
    case MapKind::PowerByEffect:
        if (!HasEffectAxis(design)) return {};
        return {MapEffectInput(report)};
    case MapKind::PowerByAlpha:
        return {Input::Alpha};
    case MapKind::Contour:
        break;
    }
    std::vector<Input> inputs = {Input::TotalN, Input::Alpha};
    if (HasEffectAxis(design)) inputs.insert(inputs.begin() + 1, MapEffectInput(report));
    if (HasRho(design)) inputs.push_back(Input::Rho);
    if (HasEpsilon(design)) inputs.push_back(Input::Epsilon);
    return inputs;
}

std::vector<Input> MapSecondInputs(const PowerReport& report, MapKind kind, Input across) {
    std::vector<Input> inputs = MapAcrossInputs(report, MapKind::Contour);
    if (kind == MapKind::Sensitivity) {
        // The effect size is what the curve finds: its curves are for power, alpha, rho, epsilon.
        inputs.erase(std::remove(inputs.begin(), inputs.end(), MapEffectInput(report)),
                     inputs.end());
        inputs.insert(inputs.begin(), Input::Power);
    }
    inputs.erase(std::remove(inputs.begin(), inputs.end(), across), inputs.end());
    return inputs;
}

PowerInputs MapBase(const PowerReport& report, MapKind kind) {
    const PowerInputs& in = report.inputs;
    const PowerResult& r = report.result;
    PowerInputs base;
    base.design = in.design;
    base.alpha = r.alpha;
    base.n = r.n;
    if (kind == MapKind::Sensitivity) {
        base.analysis = Analysis::Sensitivity;
        base.power = AnalysisValue(report, Input::Power);
        return base;
    }
    base.analysis = Analysis::PostHoc;
    // The effect as given, so that its points are the analysis's to the last digit; as found where
    // the analysis found it.
    base.effect = in.effect;
    if (in.analysis == Analysis::Sensitivity)
        base.effect = in.design.design == Design::Variances
                          ? EffectInput{EffectKind::VarianceRatio, r.varianceRatio, 0}
                          : EffectInput{EffectKind::F2, r.f2, 0};
    return base;
}

double AnalysisValue(const PowerReport& report, Input input) {
    const PowerResult& r = report.result;
    switch (input) {
    case Input::TotalN:
        return r.n;
    case Input::EffectF:
        return report.f;
    case Input::EffectF2:
        return r.f2;
    case Input::Alpha:
        return r.alpha;
    case Input::Power:
        // A sensitivity curve is for the power the analysis aims at, where it has one.
        return UsesPower(report.inputs.analysis) ? report.inputs.power : 0.8;
    case Input::Rho:
        return report.inputs.design.rho;
    case Input::Epsilon:
        return report.inputs.design.epsilon;
    default:
        return 0;
    }
}

MapRange AllowedRange(const PowerReport& report, Input input) {
    const DesignParameters& d = report.inputs.design;
    switch (input) {
    case Input::TotalN:
        return {SmallestN(d), kLargestTotalN};
    case Input::EffectF:
        return {0, 100};
    case Input::EffectF2:
        return {0, 10000};
    case Input::Rho:
        if (d.design == Design::Between && d.measurements > 1)
            return {std::max(-1.0, -1 / (d.measurements - 1)), 1};
        return {-1, 1};
    case Input::Epsilon:
        return {d.measurements > 1 ? 1 / (d.measurements - 1) : 1, 1};
    default:
        return {0, 1};
    }
}

MapRange DefaultRange(const PowerReport& report, Input input) {
    const MapRange allowed = AllowedRange(report, input);
    const double own = AnalysisValue(report, input);
    switch (input) {
    case Input::TotalN:
        return {allowed.low, std::min(kLargestTotalN, std::max(2 * own, allowed.low + 20))};
    case Input::EffectF:
        return {0, std::min(allowed.high, std::max(2.5 * own, 0.5))};
    case Input::EffectF2:
        return {0, std::min(allowed.high, std::max(2.5 * own, 0.35))};
    case Input::Alpha:
        return {0, std::min(0.5, std::max(0.2, 2 * own))};
    case Input::Power:
        return {0.5, 0.99};
    case Input::Rho:
        return {std::max(allowed.low, -0.9), 0.9};
    default:
        return allowed;
    }
}

std::vector<double> AxisValues(Input input, double low, double high, int count) {
    if (!(high > low) || count < 2) return {low};
    int decimals = 0;
    double step = RoundStep((high - low) / count, decimals);
    if (input == Input::TotalN) {
        step = std::max(1.0, std::ceil((high - low) / count));
        decimals = 0;
        low = std::ceil(low);
    }
    double from = input == Input::TotalN ? low : std::ceil(low / step - 1e-9) * step;
    if (from <= 0 && AboveZero(input)) from = step;
    const auto values = SteppedValues(from, high, step, decimals);
    return values ? *values : std::vector<double>{low};
}

std::vector<double> DefaultFamily(const PowerReport& report, Input input) {
    const double own = AnalysisValue(report, input);
    const MapRange allowed = AllowedRange(report, input);
    std::vector<double> values;
    switch (input) {
    case Input::EffectF:
        values = {0.1, 0.25, 0.4};
        break;
    case Input::EffectF2:
        values = {0.02, 0.15, 0.35};
        break;
    case Input::TotalN:
        values = {std::max(allowed.low, std::round(own / 2)), std::min(allowed.high, 2 * own)};
        break;
    case Input::Alpha:
        values = {0.01, 0.05, 0.1};
        break;
    case Input::Power:
        values = {0.8, 0.9, 0.95};
        break;
    case Input::Rho:
        values = {0.2, 0.5, 0.8};
        break;
    case Input::Epsilon:
        values = {std::ceil(allowed.low * 100) / 100, 1};
        break;
    default:
        break;
    }
    values.push_back(own);
    std::erase_if(values, [&](double v) { return v < allowed.low || v > allowed.high; });
    return SortedUnique(std::move(values));
}

bool MapKindOffered(const PowerReport& report, MapKind kind) {
    return !MapAcrossInputs(report, kind).empty();
}

MapPlan DefaultMap(const PowerReport& report, MapKind kind) {
    // A kind the design does not offer falls back to power against N.
    if (!MapKindOffered(report, kind)) kind = MapKind::PowerByN;
    MapPlan plan;
    plan.kind = kind;
    const Input across = MapAcrossInputs(report, kind).front();
    const MapRange range = DefaultRange(report, across);
    plan.across = {across, AxisValues(across, range.low, range.high)};
    Input second = MapEffectInput(report);
    if (kind == MapKind::PowerByEffect || kind == MapKind::PowerByAlpha) second = Input::TotalN;
    if (kind == MapKind::Sensitivity) second = Input::Power;
    // Designs without an effect axis take their curves for the first input they have.
    const std::vector<Input> seconds = MapSecondInputs(report, kind, across);
    if (std::find(seconds.begin(), seconds.end(), second) == seconds.end())
        second = seconds.front();
    if (kind == MapKind::Contour) {
        const MapRange secondRange = DefaultRange(report, second);
        plan.second = {second, AxisValues(second, secondRange.low, secondRange.high)};
    } else {
        plan.second = {second, DefaultFamily(report, second)};
    }
    return plan;
}

std::vector<ContourLine> Contours(const PowerGrid& grid, const std::vector<double>& levels) {
    std::vector<ContourLine> lines;
    if (grid.axes.size() != 2) return lines;
    const std::vector<double>& xs = grid.axes[0].values;
    const std::vector<double>& ys = grid.axes[1].values;
    const std::size_t nx = xs.size();
    const std::size_t ny = ys.size();
    // Edge numbers: 2 (i ny + j) runs from (i, j) to (i + 1, j), one more from (i, j) to (i, j +
    // 1).
    const auto horizontal = [ny](std::size_t i, std::size_t j) { return 2 * (i * ny + j); };
    const auto vertical = [ny](std::size_t i, std::size_t j) { return 2 * (i * ny + j) + 1; };
    for (const double level : levels) {
        std::vector<Segment> segments;
        for (std::size_t i = 0; i + 1 < nx; ++i)
            for (std::size_t j = 0; j + 1 < ny; ++j) {
                const double a = PowerOf(grid.At(i, j));
                const double b = PowerOf(grid.At(i + 1, j));
                const double c = PowerOf(grid.At(i + 1, j + 1));
                const double d = PowerOf(grid.At(i, j + 1));
                if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) continue;
                const auto at = [&](double from, double to, MapPoint p, MapPoint q) {
                    const double t = (level - from) / (to - from);
                    return MapPoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
                };
                const MapPoint pa{xs[i], ys[j]}, pb{xs[i + 1], ys[j]};
                const MapPoint pc{xs[i + 1], ys[j + 1]}, pd{xs[i], ys[j + 1]};
                // The cell's four edges: bottom, right, top, left, each crossed or not.
                const std::optional<Crossing> edges[4] = {
                    (a >= level) != (b >= level)
                        ? std::optional<Crossing>({horizontal(i, j), at(a, b, pa, pb)})
                        : std::nullopt,
                    (b >= level) != (c >= level)
                        ? std::optional<Crossing>({vertical(i + 1, j), at(b, c, pb, pc)})
                        : std::nullopt,
                    (d >= level) != (c >= level)
                        ? std::optional<Crossing>({horizontal(i, j + 1), at(d, c, pd, pc)})
                        : std::nullopt,
                    (a >= level) != (d >= level)
                        ? std::optional<Crossing>({vertical(i, j), at(a, d, pa, pd)})
                        : std::nullopt,
                };
                std::vector<Crossing> crossed;
                for (const auto& edge : edges)
                    if (edge) crossed.push_back(*edge);
                if (crossed.size() == 2) {
                    segments.push_back({crossed[0], crossed[1]});
                } else if (crossed.size() == 4) {
                    // A saddle: the cell's mean decides which corners the level cuts off.
                    const bool centreAbove = (a + b + c + d) / 4 >= level;
                    if ((a >= level) == centreAbove) {
                        segments.push_back({*edges[0], *edges[1]});
                        segments.push_back({*edges[2], *edges[3]});
                    } else {
                        segments.push_back({*edges[0], *edges[3]});
                        segments.push_back({*edges[1], *edges[2]});
                    }
                }
            }
        lines.push_back({level, Join(segments)});
    }
    return lines;
}

Result<PowerMap> ComputePowerMap(const PowerReport& report, const MapPlan& plan,
                                 GridProgress* progress) {
    const bool contour = plan.kind == MapKind::Contour;
    std::vector<GridAxis> axes = contour ? std::vector<GridAxis>{plan.across, plan.second}
                                         : std::vector<GridAxis>{plan.second, plan.across};
    return ComputePowerGrid(MapBase(report, plan.kind), std::move(axes), progress)
        .map([&](PowerGrid grid) {
            PowerMap map;
            map.plan = plan;
            map.grid = std::move(grid);
            map.x = AxisOver(plan.across.values);
            const PowerResult& r = report.result;
            map.analysis = {AnalysisValue(report, plan.across.input),
                            contour ? AnalysisValue(report, plan.second.input)
                                    : ShownValue(r, plan.kind)};
            if (contour) {
                map.y = AxisOver(plan.second.values);
                map.contours =
                    Contours(map.grid, {std::begin(kContourLevels), std::end(kContourLevels)});
            } else {
                double top = plan.kind == MapKind::Sensitivity ? 0 : 1;
                const std::size_t across = plan.across.values.size();
                for (std::size_t s = 0; s < plan.second.values.size(); ++s) {
                    MapCurve curve{plan.second.values[s], {}};
                    bool broken = true;
                    for (std::size_t k = 0; k < across; ++k) {
                        const GridPoint& point = map.grid.At(s, k);
                        if (!point.result) {
                            broken = true;
                            continue;
                        }
                        if (broken) curve.pieces.emplace_back();
                        broken = false;
                        const double shown = ShownValue(*point.result, plan.kind);
                        curve.pieces.back().push_back({point.y, shown});
                        // Where N is smallest the effect found shoots up: the axis leaves out the
                        // first tenth, whose curve the plot cuts at its top.
                        if (k >= across / 10) top = std::max(top, shown);
                    }
                    map.curves.push_back(std::move(curve));
                }
                map.y = plan.kind == MapKind::Sensitivity && top > 0 ? NiceAxis(0, top, 5)
                                                                     : NiceAxis(0, 1, 5);
            }
            map.analysisShown = map.analysis.x >= map.x.low && map.analysis.x <= map.x.high &&
                                map.analysis.y >= map.y.low && map.analysis.y <= map.y.high;
            return map;
        });
}

} // namespace quotara
