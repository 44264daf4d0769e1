#pragma once

#include "platform/picture_file.h"

#include <QImage>
#include <QWidget>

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
    // What the area shows, at the ratio it was drawn at.
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Render();

    Picture picture_;
    QImage image_;
};

} // namespace quotara
