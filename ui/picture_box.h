#pragma once

#include "image_canvas.h"
#include "picture_file.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace quotara {

// The picture area: shows the current picture, drawn at the screen's device pixel ratio (again
// whenever that ratio changes), in a 425 by 289 logical-pixel area.
class PictureBox final : public QWidget {
public:
    explicit PictureBox(QWidget* parent);

    // Draws the picture and shows it. An error of the drawing passes on to the caller, after
    // what was drawn has been kept and shown.
    void Show(Picture picture);
    const Picture& Current() const { return picture_; }
    // What the area shows, in device pixels.
    const QImage& Image() const { return canvas_->Image(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The canvas at the screen's ratio; one is kept and drawn over, like a window's own bitmap.
    ImageCanvas& CanvasAtScreenRatio();

    Picture picture_;
    std::unique_ptr<ImageCanvas> canvas_;
};

} // namespace quotara
