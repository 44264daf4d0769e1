#pragma once

#include "qt_canvas_base.h"

#include <QPainter>

namespace quotara {

// The canvas on a vector device (SVG, PDF) through a painter whose unit is one logical pixel of
// the picture: rectangles stay rectangles, lines become lines and text stays text that can be
// found and copied. Lines run through the pixel centres of the bitmap's lines.
class VectorCanvas final : public QtCanvasBase {
public:
    explicit VectorCanvas(QPainter& painter);

    Rect ClipRect() const override;
    void FillRect(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void DrawText(int x, int y, const std::string& text) override;

private:
    QPainter& painter_;
};

} // namespace quotara
