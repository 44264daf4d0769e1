#pragma once

#include "canvas.h"

#include <QFont>
#include <QImage>

namespace quotara {

// The canvas on a bitmap, at a scale: every coordinate is a logical pixel of the 425 by 289
// picture, and the bitmap holds round(425 s) by round(289 s) device pixels. At scale 1 each
// logical pixel is one device pixel; at scale 2 a 2 by 2 block, with text drawn at twice the size
// rather than enlarged. At fractional scales edges snap to whole device pixels and every line
// keeps one thickness, so the picture stays sharp and even. Needs a QGuiApplication for its fonts.
class ImageCanvas final : public Canvas {
public:
    static constexpr int kWidth = 425;
    static constexpr int kHeight = 289;

    explicit ImageCanvas(double scale = 1);

    // The bitmap, with its device pixel ratio set to the scale.
    const QImage& Image() const { return image_; }
    double Scale() const { return scale_; }
    // The face the font system really picked for the current font.
    QString FontFamilyInUse() const;

    void SetBrushColor(Color color) override { brush_ = color; }
    void SetPenStyle(PenStyle style) override { penStyle_ = style; }
    void SetPenColor(Color color) override { pen_ = color; }
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetFontName(const std::string& name) override;
    void SetFontSize(int points) override;
    void SetFontColor(Color color) override { fontColor_ = color; }

    Rect ClipRect() const override { return {0, 0, kWidth, kHeight}; }
    void FillRect(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

private:
    // A logical coordinate as a device one.
    int Device(int logical) const;
    void FillDevice(int left, int top, int right, int bottom, Color color);
    void Plot(int x, int y, Color color, bool steep, int across);
    void Line(int x0, int y0, int x1, int y1, int across);

    double scale_;
    int dot_; // device pixels a side of one plotted logical pixel
    QImage image_;
    QFont font_; // at its logical size
    Color brush_ = kWhite;
    Color pen_ = kBlack;
    Color fontColor_ = kBlack;
    PenStyle penStyle_ = PenStyle::Solid;
    int penWidth_ = 1;
    int penX_ = 0;
    int penY_ = 0;
};

} // namespace quotara
