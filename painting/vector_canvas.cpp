#include "vector_canvas.h"

#include "image_canvas.h"

#include <QFontMetrics>

namespace quotara {
VectorCanvas::VectorCanvas(QPainter& painter) : painter_(painter) {
    // The bitmap ends at its last row; so does the drawing.
    painter_.setClipRect(QRect(0, 0, ImageCanvas::kWidth, ImageCanvas::kHeight));
}

Rect VectorCanvas::ClipRect() const {
    return {0, 0, ImageCanvas::kWidth, ImageCanvas::kHeight};
}

void VectorCanvas::FillRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    painter_.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(brush_));
}

void VectorCanvas::LineTo(int x, int y) {
    // A wide pen's second pixel lies beside the line, across its main direction.
    const bool steep = std::abs(y - penY_) > std::abs(x - penX_);
    const double shift = penWidth_ >= 2 ? 0.5 : 0.0;
    const QPointF offset(0.5 + (steep ? shift : 0), 0.5 + (steep ? 0 : shift));
    const QLineF line(QPointF(penX_, penY_) + offset, QPointF(x, y) + offset);
    QPen pen(ToQColor(pen_), penWidth_ >= 2 ? 2.0 : 1.0, Qt::SolidLine, Qt::FlatCap);
    if (penStyle_ == PenStyle::Dotted) {
        // The gaps take the brush colour: a solid line in it under the dashes.
        QPen gaps = pen;
        gaps.setColor(ToQColor(brush_));
        painter_.setPen(gaps);
        painter_.drawLine(line);
        pen.setDashPattern({3, 3});
    }
    painter_.setPen(pen);
    painter_.drawLine(line);
    penX_ = x;
    penY_ = y;
}

void VectorCanvas::DrawText(int x, int y, const std::string& text) {
    const QString s = QString::fromStdString(text);
    const QFontMetrics metrics(font_);
    painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()),
                      ToQColor(brush_));
    painter_.setFont(font_);
    painter_.setPen(ToQColor(fontColor_));
    painter_.drawText(QPoint(x, y + metrics.ascent()), s);
}

} // namespace quotara
