#pragma once

#include "platform/image_canvas.h"

#include <QWidget>

namespace quotara {

// The picture area: shows the bitmap that the picture routines paint on its canvas.
class PictureBox final : public QWidget {
public:
    explicit PictureBox(QWidget* parent);

    ImageCanvas& Canvas() { return canvas_; }
    const QImage& Image() const { return canvas_.Image(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageCanvas canvas_;
};

} // namespace quotara
