#include "picture_box.h"

#include "platform/image_canvas.h"

#include <QPainter>

namespace quotara {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = ImageCanvas().Image();
}

void PictureBox::Show(Picture picture) {
    picture_ = std::move(picture);
    update();
    ImageCanvas canvas(devicePixelRatioF());
    try {
        picture_.draw(canvas);
    } catch (...) {
        image_ = canvas.Image();
        throw;
    }
    image_ = canvas.Image();
}

void PictureBox::Render() {
    image_ = RenderBitmap(picture_, devicePixelRatioF());
}

void PictureBox::paintEvent(QPaintEvent*) {
    // Moved to a screen of another ratio: drawn again there rather than stretched.
    if (picture_.draw && image_.devicePixelRatio() != devicePixelRatioF()) Render();
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

} // namespace quotara
