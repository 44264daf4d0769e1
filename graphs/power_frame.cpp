#include "power_frame.h"

#include "numbers.h"
#include "plot_frame.h"

namespace quotara {
namespace {

// A tick label centred on its tick as far as the blue area lets it: the last of a long N axis
// would reach past its edge.
int LabelLeft(const PowerFrame& frame, int centre, int width) {
    return std::max(frame.blue.left + 2,
                    std::min(centre - width / 2, frame.blue.right - 2 - width));
}

} // namespace

int PlotArea::X(const Axis& axis, double v) const {
    return left + ToPixel(std::round((v - axis.low) / (axis.high - axis.low) * Width()));
}

int PlotArea::Y(const Axis& axis, double v) const {
    const double share = std::clamp((v - axis.low) / (axis.high - axis.low), 0.0, 1.0);
    return bottom - ToPixel(std::round(share * Height()));
}

PowerFrame DrawPowerFrame(Canvas& canvas, const std::string& title) {
    const Rect clip = canvas.ClipRect();
    canvas.SetBrushColor(kSilver);
    canvas.FillRect(clip.left, clip.top, clip.right, clip.bottom);
    canvas.SetFontName("Arial");
    canvas.SetFontSize(8);
    canvas.SetFontColor(kBlack);
    canvas.DrawText(30, 3, title);
    canvas.SetFontSize(7);
    canvas.DrawText(20, clip.bottom - 13, kFooterText);
    const Rect blue{20, 19, clip.right - 20, clip.bottom - 16};
    canvas.SetBrushColor(kBlue);
    canvas.FillRect(blue.left, blue.top, blue.right, blue.bottom);
    canvas.SetFontSize(8);
    canvas.SetFontColor(kWhite);
    canvas.SetPenColor(kWhite);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(1);
    return {blue, {blue.left + 44, blue.top + 36, blue.right - 22, blue.bottom - 24}};
}

void DrawAxesAndTicks(Canvas& canvas, const PowerFrame& frame, const Axis& x, const Axis& y,
                      const std::string& xName, char separator) {
    const PlotArea& p = frame.plot;
    canvas.SetPenColor(kWhite);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenWidth(1);
    canvas.MoveTo(p.left, p.top);
    canvas.LineTo(p.left, p.bottom);
    canvas.LineTo(p.right + 1, p.bottom);
    for (const double t : x.ticks) {
        const int px = p.X(x, t);
        canvas.MoveTo(px, p.bottom);
        canvas.LineTo(px, p.bottom + kTickLength + 1);
        const std::string label = Format(0, x.decimals, t, separator);
        canvas.DrawText(LabelLeft(frame, px, canvas.TextWidth(label)), p.bottom + kTickLength + 2,
                        label);
    }
    for (const double t : y.ticks) {
        const int py = p.Y(y, t);
        canvas.MoveTo(p.left - kTickLength, py);
        canvas.LineTo(p.left, py);
        const std::string label = Format(0, y.decimals, t, separator);
        canvas.DrawText(
            std::max(frame.blue.left + 2, p.left - kTickLength - 2 - canvas.TextWidth(label)),
            py - canvas.TextHeight(label) / 2, label);
    }
    canvas.DrawText(p.right + 6, p.bottom - canvas.TextHeight(xName) / 2, xName);
}

void MarkAnalysisPoint(Canvas& canvas, const PlotArea& plot, int x, int y, int half) {
    canvas.SetPenColor(kRed);
    canvas.SetPenStyle(PenStyle::Dotted);
    canvas.MoveTo(x, plot.bottom);
    canvas.LineTo(x, y);
    canvas.MoveTo(plot.left, y);
    canvas.LineTo(x, y);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetBrushColor(kRed);
    canvas.FillRect(x - half, y - half, x + half + 1, y + half + 1);
    canvas.SetBrushColor(kBlue);
}

int LegendEntry(Canvas& canvas, int x, int y, Color pen, int width, const std::string& words) {
    const int middle = y + canvas.TextHeight(words) / 2;
    canvas.SetPenColor(pen);
    canvas.SetPenWidth(width);
    canvas.MoveTo(x, middle);
    canvas.LineTo(x + 16, middle);
    canvas.SetPenWidth(1);
    canvas.DrawText(x + 20, y, words);
    return x + 20 + canvas.TextWidth(words) + 12;
}

void Notes::Add(const std::string& text) {
    canvas_.DrawText(plot_.right - 2 - canvas_.TextWidth(text), y_, text);
    y_ += canvas_.TextHeight(text) + 1;
}

Legend::Legend(Canvas& canvas, PowerFrame& frame)
    : canvas_(canvas), frame_(frame), lineHeight_(canvas.TextHeight("F") + 2) {}

void Legend::Next() {
    ++line_;
    x_ = frame_.plot.left;
    // Two lines fit above the plot as it is laid out; each further one moves its top down.
    if (line_ >= 2) frame_.plot.top += lineHeight_;
}

void Legend::Entry(Color pen, int width, const std::string& words) {
    if (line_ < 0 || x_ + 20 + canvas_.TextWidth(words) > Room()) Next();
    x_ = LegendEntry(canvas_, x_, frame_.blue.top + 3 + line_ * lineHeight_, pen, width, words);
}

void Legend::Line(const std::string& words) {
    std::string rest = words;
    while (true) {
        Next();
        const int y = frame_.blue.top + 3 + line_ * lineHeight_;
        std::size_t cut = rest.size();
        // The longest start ending in ", " or ": " that fits; the whole where nothing does.
        if (x_ + canvas_.TextWidth(rest) > Room()) {
            for (std::size_t at = rest.find_first_of(",:"); at != std::string::npos;
                 at = rest.find_first_of(",:", at + 1)) {
                if (at + 1 < rest.size() && rest[at + 1] != ' ') continue;
                if (x_ + canvas_.TextWidth(rest.substr(0, at + 1)) > Room()) break;
                cut = at + 1;
            }
        }
        canvas_.DrawText(x_, y, rest.substr(0, cut));
        if (cut >= rest.size()) return;
        rest = rest.substr(std::min(rest.size(), cut + 1));
    }
}

} // namespace quotara
