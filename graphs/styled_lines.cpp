#include "styled_lines.h"

#include "plot_frame.h"

#include <cmath>
#include <optional>

namespace quotara {
namespace {

int Pixel(double v) {
    return ToPixel(std::round(v));
}

// The part of the segment inside the rectangle (Liang-Barsky), or nothing.
std::optional<std::pair<ScreenPoint, ScreenPoint>> Cut(ScreenPoint a, ScreenPoint b,
                                                       const Rect& r) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return std::nullopt;
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return std::pair{ScreenPoint{a.x + t0 * dx, a.y + t0 * dy},
                     ScreenPoint{a.x + t1 * dx, a.y + t1 * dy}};
}

// Walks a path's shown length, drawing the dashes' pieces and noting where markers go.
class DashWalker {
public:
    DashWalker(Canvas& canvas, const LineStyle& style, double markerOffset, double markerSpacing)
        : canvas_(canvas), style_(style), nextMarker_(markerOffset), spacing_(markerSpacing),
          left_(style.dashes.empty() ? 0 : style.dashes[0]) {}

    void Walk(ScreenPoint a, ScreenPoint b) {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        double done = 0;
        while (done < length) {
            const double piece =
                style_.dashes.empty() ? length - done : std::min(length - done, left_);
            const auto at = [&](double s) {
                return ScreenPoint{a.x + (b.x - a.x) * s / length, a.y + (b.y - a.y) * s / length};
            };
            if (Drawing()) Stroke(at(done), at(done + piece));
            while (spacing_ > 0 && nextMarker_ <= walked_ + piece) {
                markers_.push_back(at(done + nextMarker_ - walked_));
                nextMarker_ += spacing_;
            }
            done += piece;
            walked_ += piece;
            if (!style_.dashes.empty()) {
                left_ -= piece;
                if (left_ <= 1e-9) {
                    dash_ = (dash_ + 1) % style_.dashes.size();
                    Break();
                    left_ = style_.dashes[dash_];
                }
            }
        }
    }
    // The path leaves the rectangle: the next piece starts with a move.
    void Break() { penShown_ = false; }
    const std::vector<ScreenPoint>& Markers() const { return markers_; }

private:
    bool Drawing() const { return dash_ % 2 == 0; }
    void Stroke(ScreenPoint from, ScreenPoint to) {
        const std::pair<int, int> start{Pixel(from.x), Pixel(from.y)};
        const std::pair<int, int> end{Pixel(to.x), Pixel(to.y)};
        const bool joined = penShown_ && penAt_ == start;
        if (!joined) canvas_.MoveTo(start.first, start.second);
        if (end == start) {
            // LineTo leaves out its end: a dash shorter than a pixel still shows one.
            if (!joined) {
                canvas_.LineTo(start.first + 1, start.second);
                canvas_.MoveTo(start.first, start.second);
            }
            penAt_ = start;
            penShown_ = true;
            return;
        }
        canvas_.LineTo(end.first, end.second);
        penAt_ = end;
        penShown_ = true;
    }

    Canvas& canvas_;
    const LineStyle& style_;
    double nextMarker_;
    double spacing_;
    double left_;
    std::size_t dash_ = 0;
    double walked_ = 0;
    // Where the last stroke ended, while the next may go on from there.
    bool penShown_ = false;
    std::pair<int, int> penAt_{0, 0};
    std::vector<ScreenPoint> markers_;
};

} // namespace

void DrawMarker(Canvas& canvas, int x, int y, Marker marker, Color color, Color ground) {
    canvas.SetPenColor(color);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(1);
    const auto line = [&](int x0, int y0, int x1, int y1) {
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
    };
    switch (marker) {
    case Marker::None:
        break;
    case Marker::FilledSquare:
        canvas.SetBrushColor(color);
        canvas.FillRect(x - 3, y - 3, x + 4, y + 4);
        canvas.SetBrushColor(ground);
        break;
    case Marker::OpenSquare:
        line(x - 3, y - 3, x + 3, y - 3);
        line(x + 3, y - 3, x + 3, y + 3);
        line(x + 3, y + 3, x - 3, y + 3);
        line(x - 3, y + 3, x - 3, y - 3);
        break;
    case Marker::Circle:
        line(x - 1, y - 3, x + 2, y - 3);
        line(x + 2, y - 3, x + 3, y - 1);
        line(x + 3, y - 1, x + 3, y + 2);
        line(x + 3, y + 2, x + 1, y + 3);
        line(x + 1, y + 3, x - 2, y + 3);
        line(x - 2, y + 3, x - 3, y + 1);
        line(x - 3, y + 1, x - 3, y - 2);
        line(x - 3, y - 2, x - 1, y - 3);
        break;
    case Marker::Diamond:
        line(x, y - 4, x + 4, y);
        line(x + 4, y, x, y + 4);
        line(x, y + 4, x - 4, y);
        line(x - 4, y, x, y - 4);
        break;
    case Marker::Triangle:
        line(x, y - 4, x + 4, y + 3);
        line(x + 4, y + 3, x - 4, y + 3);
        line(x - 4, y + 3, x, y - 4);
        break;
    case Marker::Cross:
        line(x - 3, y - 3, x + 4, y + 4);
        line(x + 3, y - 3, x - 4, y + 4);
        break;
    case Marker::Plus:
        line(x - 4, y, x + 5, y);
        line(x, y - 4, x, y + 5);
        break;
    }
}

void DrawStyledPath(Canvas& canvas, const std::vector<ScreenPoint>& points, const Rect& clip,
                    const LineStyle& style, double markerOffset, double markerSpacing) {
    canvas.SetPenColor(style.color);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(style.width);
    DashWalker walker(canvas, style, markerOffset, markerSpacing);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto piece = Cut(points[i], points[i + 1], clip);
        if (!piece) {
            walker.Break();
            continue;
        }
        walker.Walk(piece->first, piece->second);
        // Cut short at its end: what follows comes back in elsewhere.
        if (piece->second.x != points[i + 1].x || piece->second.y != points[i + 1].y)
            walker.Break();
    }
    canvas.SetPenWidth(1);
    if (style.marker == Marker::None) return;
    for (const ScreenPoint& m : walker.Markers())
        DrawMarker(canvas, Pixel(m.x), Pixel(m.y), style.marker, style.color, kBlue);
}

} // namespace quotara
