#pragma once

#include "canvas.h"

#include <QFont>
#include <QPainter>

namespace quotara {

// The canvas on a vector device (SVG, PDF) through a painter whose unit is one logical pixel of
// the picture: rectangles stay rectangles, lines become lines and text stays text that can be
// found and copied. Lines run through the pixel centres of the bitmap's lines.
class VectorCanvas final : public Canvas {
public:
    explicit VectorCanvas(QPainter& painter);

    void SetBrushColor(Color color) override { brush_ = color; }
    void SetPenStyle(PenStyle style) override { penStyle_ = style; }
    void SetPenColor(Color color) override { pen_ = color; }
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetFontName(const std::string& name) override;
    void SetFontSize(int points) override;
    void SetFontColor(Color color) override { fontColor_ = color; }

    Rect ClipRect() const override;
    void FillRect(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

private:
    QPainter& painter_;
    QFont font_;
    Color brush_ = kWhite;
    Color pen_ = kBlack;
    Color fontColor_ = kBlack;
    PenStyle penStyle_ = PenStyle::Solid;
    int penWidth_ = 1;
    int penX_ = 0;
    int penY_ = 0;
};

} // namespace quotara
