#include "power_map_graphs.h"

#include "methods_text.h"
#include "power_frame.h"
#include "power_graphs.h"

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

// Apart from the red of the analysis's own point, and readable on the blue ground.
constexpr Color kFamilyColors[kLargestFamily] = {kYellow,  kWhite,   0x90FF90,
                                                 0xFFB040, 0x70FFFF, 0xFF99FF};
constexpr Color kAnalysisColor = kRed;
constexpr int kSampleLength = 24;
constexpr double kMarkerSpacing = 56;

struct LegendItem {
    LineStyle style;
    std::string words;
    bool line = true; // the analysis's entry shows its marker alone
};

struct Placed {
    int x;
    int y;
};

int ItemWidth(Canvas& canvas, const LegendItem& item) {
    return kSampleLength + 4 + canvas.TextWidth(item.words) + 12;
}

// The items in rows from the left, a new row where one would pass `right`; returns each one's
// place and, through `bottom`, where the last row ends.
std::vector<Placed> LayOutLegend(Canvas& canvas, const std::vector<LegendItem>& items, int left,
                                 int right, int top, int& bottom) {
    std::vector<Placed> places;
    const int rowHeight = canvas.TextHeight("N") + 2;
    int x = left, y = top;
    for (const LegendItem& item : items) {
        const int width = ItemWidth(canvas, item);
        if (x > left && x + width - 12 > right) {
            x = left;
            y += rowHeight;
        }
        places.push_back({x, y});
        x += width;
    }
    bottom = y + rowHeight;
    return places;
}

void DrawLegendItem(Canvas& canvas, const LegendItem& item, Placed at) {
    const int middle = at.y + canvas.TextHeight(item.words) / 2;
    const double mid = at.x + kSampleLength / 2.0;
    if (item.line) {
        // One marker at the sample's middle.
        DrawStyledPath(
            canvas,
            {{double(at.x), double(middle)}, {double(at.x + kSampleLength), double(middle)}},
            canvas.ClipRect(), item.style, kSampleLength / 2.0, 10 * kSampleLength);
    } else {
        DrawMarker(canvas, static_cast<int>(mid), middle, item.style.marker, item.style.color,
                   kBlue);
    }
    canvas.SetFontColor(kWhite);
    canvas.DrawText(at.x + kSampleLength + 4, at.y, item.words);
}

// How a picture names each input a map runs over: as an axis or legend writes it, and in a title.
struct InputName {
    Input input;
    const char* symbol;
    const char* words;
};
constexpr InputName kInputNames[] = {
    {Input::TotalN, "N", "total sample size N"},
    {Input::EffectF, "f", "effect size f"},
    {Input::EffectF2, "f²", "effect size f²"},
    {Input::Alpha, "α", "alpha"},
    {Input::Rho, "ρ", "correlation ρ"},
    {Input::Epsilon, "ε", "epsilon ε"},
    {Input::Power, "power", "power"},
};

const InputName& NameOf(Input input) {
    for (const InputName& name : kInputNames)
        if (name.input == input) return name;
    static constexpr InputName kUnknown{Input::GridPoints, "?", "?"};
    return kUnknown;
}

std::string InputWords(Input input) {
    return NameOf(input).words;
}

std::string VerticalName(const MapPlan& plan) {
    switch (plan.kind) {
    case MapKind::Contour:
        return MapInputSymbol(plan.second.input);
    case MapKind::Sensitivity:
        return "smallest detectable f";
    default:
        return "power";
    }
}

std::vector<ScreenPoint> OnScreen(const PlotArea& p, const PowerMap& map,
                                  const std::vector<MapPoint>& points) {
    std::vector<ScreenPoint> screen;
    screen.reserve(points.size());
    for (const MapPoint& point : points)
        screen.push_back({p.ExactX(map.x, point.x), p.ExactY(map.y, point.y)});
    return screen;
}

struct Box {
    int left;
    int top;
    int right;
    int bottom;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

double PathLength(const std::vector<ScreenPoint>& path) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        length += std::hypot(path[i + 1].x - path[i].x, path[i + 1].y - path[i].y);
    return length;
}

// The point `share` of the way along the path.
ScreenPoint Along(const std::vector<ScreenPoint>& path, double share) {
    double left = share * PathLength(path);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const double step = std::hypot(path[i + 1].x - path[i].x, path[i + 1].y - path[i].y);
        if (step > 0 && left <= step) {
            const double t = left / step;
            return {path[i].x + t * (path[i + 1].x - path[i].x),
                    path[i].y + t * (path[i + 1].y - path[i].y)};
        }
        left -= step;
    }
    return path.back();
}

// Each contour line's level written on it, on a blue cell that parts the line, where the label
// fits inside the plot clear of the other labels and the analysis's point: on every piece long
// enough to carry one, and at least on the level's longest piece.
void LabelContours(Canvas& canvas, const PlotArea& p, const PowerMap& map, std::vector<Box> taken,
                   char separator) {
    const int height = canvas.TextHeight("N");
    for (std::size_t i = 0; i < map.contours.size(); ++i) {
        const ContourLine& line = map.contours[i];
        const std::string label = StyleBounded(line.level, 2, separator);
        const int width = canvas.TextWidth(label) + 4;
        std::vector<std::vector<ScreenPoint>> paths;
        for (const auto& path : line.paths)
            if (path.size() > 1) paths.push_back(OnScreen(p, map, path));
        std::sort(paths.begin(), paths.end(),
                  [](const auto& a, const auto& b) { return PathLength(a) > PathLength(b); });
        bool labelled = false;
        for (const auto& path : paths) {
            if (labelled && PathLength(path) < 3 * width) break;
            std::optional<Box> chosen;
            // Near lines run alike: each level starts from its own share, so that the labels
            // stand apart along them.
            const double first = 0.3 + 0.2 * static_cast<double>(i % 3);
            for (const double offset : {0.0, 0.12, -0.12, 0.24, -0.24, 0.36, -0.36}) {
                const double share = first + offset;
                if (share <= 0.02 || share >= 0.98) continue;
                const ScreenPoint at = Along(path, share);
                const int left = static_cast<int>(std::lround(at.x)) - width / 2;
                const int top = static_cast<int>(std::lround(at.y)) - height / 2;
                const Box box{left, top, left + width, top + height};
                const bool inside = box.left > p.left && box.right <= p.right && box.top >= p.top &&
                                    box.bottom < p.bottom;
                const bool clear = std::none_of(taken.begin(), taken.end(),
                                                [&](const Box& b) { return b.Overlaps(box); });
                if (inside && clear) {
                    chosen = box;
                    break;
                }
            }
            if (!chosen) continue;
            taken.push_back(*chosen);
            labelled = true;
            canvas.SetBrushColor(kBlue);
            canvas.FillRect(chosen->left, chosen->top, chosen->right, chosen->bottom);
            canvas.SetFontColor(ContourStyle(i).color);
            canvas.DrawText(chosen->left + 2, chosen->top, label);
        }
    }
    canvas.SetFontColor(kWhite);
}

// What a contour map cannot show as a line: a level that power stays below, or above, all over.
void NoteMissingLevels(Canvas& canvas, const PlotArea& p, const PowerMap& map, char separator) {
    Notes notes(canvas, p);
    for (const ContourLine& line : map.contours) {
        if (!line.paths.empty()) continue;
        bool above = false, below = false;
        for (const GridPoint& point : map.grid.points)
            if (point.result) (point.result->power >= line.level ? above : below) = true;
        if (above == below) continue;
        notes.Add("power " + std::string(above ? "above " : "below ") +
                  StyleBounded(line.level, 2, separator) + " all over");
    }
}

} // namespace

std::string MapInputSymbol(Input input) {
    return NameOf(input).symbol;
}

std::string MapValueText(Input input, double value, char separator) {
    switch (input) {
    case Input::TotalN:
        return PowerCountText(value, 10, separator);
    case Input::EffectF:
    case Input::EffectF2:
        return StyleGiven(value, false, separator);
    default:
        return StyleGiven(value, true, separator);
    }
}

LineStyle FamilyStyle(std::size_t index) {
    static const std::vector<int> kDashes[kLargestFamily] = {
        {}, {9, 4}, {2, 3}, {9, 3, 2, 3}, {15, 5}, {5, 3, 2, 3, 2, 3}};
    constexpr Marker kMarkers[kLargestFamily] = {Marker::Circle,   Marker::Diamond,
                                                 Marker::Triangle, Marker::Cross,
                                                 Marker::Plus,     Marker::OpenSquare};
    const std::size_t i = index % kLargestFamily;
    return {kFamilyColors[i], kDashes[i], kMarkers[i], 2};
}

LineStyle ContourStyle(std::size_t index) {
    LineStyle style = FamilyStyle(index);
    style.marker = Marker::None;
    return style;
}

std::string PowerMapTitle(const MapPlan& plan) {
    const std::string across = InputWords(plan.across.input);
    const std::string by = ", by " + MapInputSymbol(plan.second.input);
    switch (plan.kind) {
    case MapKind::Sensitivity:
        // Across N only; short enough for the smallest picture.
        return "Smallest detectable effect size f against N" + by;
    case MapKind::Contour:
        return "Power over " + across + " and " + InputWords(plan.second.input);
    default:
        return "Power against " + across + by;
    }
}

void DrawEmptyPowerMap(Canvas& canvas, const MapPlan& plan, const std::string& words) {
    const PowerFrame frame = DrawPowerFrame(canvas, PowerMapTitle(plan));
    canvas.DrawText(frame.plot.left, frame.plot.top, words);
}

void DrawPowerMap(Canvas& canvas, const PowerMap& map, char separator) {
    const MapPlan& plan = map.plan;
    PowerFrame frame = DrawPowerFrame(canvas, PowerMapTitle(plan));
    PlotArea& p = frame.plot;
    const bool contour = plan.kind == MapKind::Contour;

    std::vector<LegendItem> items;
    if (contour) {
        for (std::size_t i = 0; i < map.contours.size(); ++i)
            items.push_back(
                {ContourStyle(i), "power = " + StyleBounded(map.contours[i].level, 2, separator)});
    } else {
        for (std::size_t i = 0; i < map.curves.size(); ++i)
            items.push_back({FamilyStyle(i),
                             MapInputSymbol(plan.second.input) + " = " +
                                 MapValueText(plan.second.input, map.curves[i].value, separator)});
    }
    if (map.analysisShown)
        items.push_back({{kAnalysisColor, {}, Marker::FilledSquare, 1}, "this analysis", false});
    int legendBottom = 0;
    const std::vector<Placed> places =
        LayOutLegend(canvas, items, p.left, frame.blue.right - 6, frame.blue.top + 3, legendBottom);
    // Below the legend, room for the vertical axis's name; a plot of at least a few pixels.
    const int nameHeight = canvas.TextHeight("power");
    const int nameTop = legendBottom + 2;
    p.top = std::min(std::max(p.top, nameTop + 2 * nameHeight + 2), p.bottom - 8);

    canvas.SetBrushColor(kBlue);
    DrawAxesAndTicks(canvas, frame, map.x, map.y, MapInputSymbol(plan.across.input), separator);
    canvas.DrawText(frame.blue.left + 4, nameTop, VerticalName(plan));

    const Rect clip{p.left, p.top, p.right, p.bottom};
    if (contour) {
        for (std::size_t i = 0; i < map.contours.size(); ++i)
            for (const auto& path : map.contours[i].paths)
                DrawStyledPath(canvas, OnScreen(p, map, path), clip, ContourStyle(i));
    } else {
        for (std::size_t i = 0; i < map.curves.size(); ++i)
            for (const auto& piece : map.curves[i].pieces)
                // Each curve's markers start at its own place, so that near curves' stay apart.
                DrawStyledPath(canvas, OnScreen(p, map, piece), clip, FamilyStyle(i),
                               12 + 9.0 * static_cast<double>(i), kMarkerSpacing);
    }
    std::vector<Box> taken;
    canvas.SetBrushColor(kBlue);
    if (map.analysisShown) {
        const int x = p.X(map.x, map.analysis.x), y = p.Y(map.y, map.analysis.y);
        MarkAnalysisPoint(canvas, p, x, y, 3);
        taken.push_back({x - 5, y - 5, x + 6, y + 6});
    }
    if (contour) {
        LabelContours(canvas, p, map, taken, separator);
        NoteMissingLevels(canvas, p, map, separator);
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        DrawLegendItem(canvas, items[i], places[i]);
    canvas.SetBrushColor(kBlue);
    Notes notes(canvas, p);
    // A point off the map is said, not left out silently.
    if (!map.analysisShown)
        notes.Add("this analysis (" + MapInputSymbol(plan.across.input) + " = " +
                  MapValueText(plan.across.input, map.analysis.x, separator) +
                  ") lies beyond the axes");
    if (map.grid.stopped) notes.Add("stopped before every point was reached");
}

} // namespace quotara
