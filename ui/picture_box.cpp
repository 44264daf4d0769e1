#include "picture_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace quotara {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    CanvasAtScreenRatio();
}

ImageCanvas& PictureBox::CanvasAtScreenRatio() {
    const double ratio = devicePixelRatioF();
    if (!canvas_ || canvas_->Scale() != ratio) canvas_ = std::make_unique<ImageCanvas>(ratio);
    return *canvas_;
}

void PictureBox::Show(Picture picture) {
    picture_ = std::move(picture);
    update();
    picture_.draw(CanvasAtScreenRatio());
}

void PictureBox::paintEvent(QPaintEvent*) {
    // Moved to a screen of another ratio: drawn again there rather than stretched. An error of
    // the drawing was reported when it was first shown.
    if (canvas_->Scale() != devicePixelRatioF() && picture_.draw) {
        try {
            picture_.draw(CanvasAtScreenRatio());
        } catch (...) {
        }
    }
    // Tagged with its ratio, the bitmap lands one device pixel on one screen pixel.
    QImage shown = canvas_->Image();
    shown.setDevicePixelRatio(canvas_->Scale());
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
    // A box that takes the focus (the power window's) shows it, for the keyboard's menu key.
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(1, 1, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

} // namespace quotara
