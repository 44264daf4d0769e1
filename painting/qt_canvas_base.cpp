#include "qt_canvas_base.h"

#include <QFontMetrics>

namespace quotara {
namespace {

// Points at 96 dots per inch to whole pixels, so that text sizes are the same on every screen.
int PixelsForPoints(int points) {
    return (points * 96 + 36) / 72;
}

} // namespace

QtCanvasBase::QtCanvasBase() {
    font_.setFamily("Arial");
    font_.setPixelSize(PixelsForPoints(8));
    font_.setStyleStrategy(QFont::PreferAntialias);
}

QColor QtCanvasBase::ToQColor(Color c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void QtCanvasBase::SetFontName(const std::string& name) {
    font_.setFamily(QString::fromStdString(name));
}

void QtCanvasBase::SetFontSize(int points) {
    font_.setPixelSize(PixelsForPoints(points));
}

void QtCanvasBase::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

int QtCanvasBase::TextWidth(const std::string& text) {
    return QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
}

int QtCanvasBase::TextHeight(const std::string&) {
    return QFontMetrics(font_).height();
}

} // namespace quotara
