#include "picture_box.h"

#include <QPainter>
#include <QPen>
#include <QStyle>

namespace quotara {

PictureBox::PictureBox(QWidget* parent, Sizing sizing) : QWidget(parent), sizing_(sizing) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (sizing_ == Sizing::FillsBox) {
        setMinimumSize(ImageCanvas::kWidth, ImageCanvas::kHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        resize(ImageCanvas::kWidth, ImageCanvas::kHeight);
    }
    CanvasAtScreenRatio();
}

bool PictureBox::CanvasFits() const {
    if (!canvas_ || canvas_->Scale() != devicePixelRatioF()) return false;
    if (sizing_ == Sizing::Fixed) return true;
    const Rect clip = canvas_->ClipRect();
    return clip.right == width() && clip.bottom == height();
}

ImageCanvas& PictureBox::CanvasAtScreenRatio() {
    if (CanvasFits()) return *canvas_;
    const double ratio = devicePixelRatioF();
    canvas_ = sizing_ == Sizing::Fixed ? std::make_unique<ImageCanvas>(ratio)
                                       : std::make_unique<ImageCanvas>(ratio, width(), height());
    return *canvas_;
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Drawn at the new size at the next paint.
    update();
}

void PictureBox::Show(Picture picture) {
    picture_ = std::move(picture);
    update();
    picture_.draw(CanvasAtScreenRatio());
}

void PictureBox::paintEvent(QPaintEvent*) {
    // Moved to a screen of another ratio, or grown with its window: drawn again there rather than
    // stretched. An error of the drawing was reported when it was first shown.
    if (!CanvasFits() && picture_.draw) {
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
    // A box that takes the focus (the power window's) shows it plainly, for the keyboard's menu
    // key: a frame of the selection colour, two pixels wide, where the style's dotted one was
    // barely seen on a picture.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

} // namespace quotara
