#pragma once

// Maps of a power analysis: power against N, against the effect size or against alpha as a family
// of up to six curves for values of a second input; the smallest detectable effect against N (the
// sensitivity curve), as a family too; and a contour map of power over two inputs. Each is one
// grid of the analysis's design (power_grid.h) around the analysis's own numbers: its alpha, N and
// effect size as given or found. Plain values: the picture draws what this hands it.
#include "nice_axis.h"
#include "power_grid.h"

#include <string>
#include <vector>

namespace quotara {

enum class MapKind { PowerByN, PowerByEffect, PowerByAlpha, Sensitivity, Contour };

inline constexpr std::size_t kLargestFamily = 6;
// The points across a curve, and along each side of a contour map.
inline constexpr int kMapSteps = 200;
// The levels of power a contour map draws and labels.
inline constexpr double kContourLevels[] = {0.8, 0.9, 0.95};

struct MapPlan {
    MapKind kind = MapKind::PowerByN;
    GridAxis across; // the horizontal axis
    GridAxis
        second; // the curves' values (at most kLargestFamily), or a contour map's vertical axis
};

// The effect size a map runs over: f, or f² where the analysis gives it as f², R² or ΔR².
Input MapEffectInput(const PowerReport& report);

// The inputs a map of the kind may run over, across or as its second input: N, the effect size,
// alpha, and rho and epsilon where the design has them; a sensitivity map's curves also over
// power. A sensitivity map runs across N only.
// None for a kind the design does not offer: maps over the effect size for the designs from
// means (their f comes from the means) and for two variances (which have a ratio, not f), and the
// sensitivity map for two variances.
std::vector<Input> MapAcrossInputs(const PowerReport& report, MapKind kind);
bool MapKindOffered(const PowerReport& report, MapKind kind);
std::vector<Input> MapSecondInputs(const PowerReport& report, MapKind kind, Input across);

// The analysis every point of the map varies: a post hoc analysis (a sensitivity analysis for the
// sensitivity map) at the report's alpha, N and effect size, as given where it was given.
PowerInputs MapBase(const PowerReport& report, MapKind kind);

struct MapRange {
    double low = 0;
    double high = 1;
};
// The range an input's axis spans by default, around the analysis's own value; and the widest it
// may span (N from the design's smallest, rho and epsilon within their bounds).
MapRange DefaultRange(const PowerReport& report, Input input);
MapRange AllowedRange(const PowerReport& report, Input input);

// About `count` values from low to high a round step apart (N whole), each the double nearest to
// its decimal; at least two where the range allows.
std::vector<double> AxisValues(Input input, double low, double high, int count = kMapSteps);

// The second input's values by default: the conventional small, medium and large effects, N at
// half and twice the analysis's, and so on, with the analysis's own value among them.
std::vector<double> DefaultFamily(const PowerReport& report, Input input);

// The kind's map of the analysis; a kind the design does not offer gives power against N.
MapPlan DefaultMap(const PowerReport& report, MapKind kind);

// A contour line of one level: pieces of line through the grid, each point on a grid edge whose
// two ends lie on either side of the level, placed by straight-line interpolation between them.
struct MapPoint {
    double x;
    double y;
};
struct ContourLine {
    double level = 0;
    std::vector<std::vector<MapPoint>> paths;
};

// The contour lines of power over a two-axis grid, from its first axis (x) and second (y). Cells
// with a refused corner are passed over.
std::vector<ContourLine> Contours(const PowerGrid& grid, const std::vector<double>& levels);

// A curve of a family: its second input's value and its points in order across; refused points
// end a piece of the curve.
struct MapCurve {
    double value = 0;
    std::vector<std::vector<MapPoint>> pieces;
};

struct PowerMap {
    MapPlan plan;
    PowerGrid grid; // the second input outermost: a curve's points lie together
    Axis x;
    Axis y;                            // power from 0 to 1; the effect size; the contour's input
    std::vector<MapCurve> curves;      // families
    std::vector<ContourLine> contours; // contour maps
    MapPoint analysis{};               // the analysis's own point
    bool analysisShown = false;        // whether it lies on the map
};

// The map of the analysis, or the refusal of the grid (too many points, an empty axis). Stopped
// on request, it is drawn as far as it went.
Result<PowerMap> ComputePowerMap(const PowerReport& report, const MapPlan& plan,
                                 GridProgress* progress = nullptr);

// The value of an input in the analysis (the report's alpha, N, f or f², power, rho, epsilon).
double AnalysisValue(const PowerReport& report, Input input);

} // namespace quotara
