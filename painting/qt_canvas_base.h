#pragma once

// What the canvases on Qt devices share: the attributes a picture sets and the current position,
// kept between calls; text measured at its logical size.
#include "canvas.h"

#include <QColor>
#include <QFont>

namespace quotara {

class QtCanvasBase : public Canvas {
public:
    QtCanvasBase();

    void SetBrushColor(Color color) override { brush_ = color; }
    void SetPenStyle(PenStyle style) override { penStyle_ = style; }
    void SetPenColor(Color color) override { pen_ = color; }
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetFontName(const std::string& name) override;
    void SetFontSize(int points) override;
    void SetFontColor(Color color) override { fontColor_ = color; }
    void MoveTo(int x, int y) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

protected:
    static QColor ToQColor(Color color);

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
