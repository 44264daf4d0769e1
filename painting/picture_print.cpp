#include "picture_print.h"

#include <QPainter>

#include <algorithm>

namespace quotara {

std::optional<QString> PrintPicture(const Picture& picture, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return QString("the printer could not start a page");
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF size = PictureSize(picture);
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate((page.width() - size.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    PaintPicture(picture, painter);
    if (!painter.end()) return QString("the printer did not finish the page");
    return std::nullopt;
}

} // namespace quotara
