#include "form_style.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

namespace quotara {

QFont FormFont(int pixelHeight) {
    static const bool substituted = [] {
        QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans Narrow", "Liberation Sans",
                                                     "DejaVu Sans Condensed", "DejaVu Sans"});
        return true;
    }();
    (void)substituted;
    QFont font("MS Sans Serif");
    font.setPixelSize(pixelHeight);
    return font;
}

QColor ToColor(SystemColor color) {
    const QPalette palette = QApplication::palette();
    switch (color) {
    case SystemColor::BtnFace:
        return palette.color(QPalette::Button);
    case SystemColor::WindowText:
        return palette.color(QPalette::WindowText);
    case SystemColor::GradientInactiveCaption: {
        // A light tint of the selection colour, as an inactive title bar's gradient is.
        const QColor base = palette.color(QPalette::Window);
        const QColor tint = palette.color(QPalette::Inactive, QPalette::Highlight);
        return QColor((3 * base.red() + tint.red()) / 4, (3 * base.green() + tint.green()) / 4,
                      (3 * base.blue() + tint.blue()) / 4);
    }
    case SystemColor::Light3D:
        return palette.color(QPalette::Midlight);
    case SystemColor::Menu:
        return palette.color(QPalette::Window);
    }
    return palette.color(QPalette::Window);
}

char SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 0x80)
        return static_cast<char>(point[0].unicode());
    return '.';
}

} // namespace quotara
