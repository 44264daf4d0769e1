/*
 * Gives windows their font, surface colours, position and keyboard closing, and finds a locale's
 * decimal separator. Colours are worked out from the application palette at the moment of the
 * call, and PaintSurface writes them into a widget. PlaceOver centres a window and then hands it
 * to KeepOnScreen for correction, so a window should have its size, for instance from
 * ResizeWithinScreen, before it is placed. Nothing is stored between calls except the event filter
 * that CloseOnEscape attaches to its window.
 */
#include "window_style.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace quotara {

QFont WindowFont(int pixelHeight) {
    QFont font;
    // Families are tried in this order, so the wider ones serve only where the narrow ones are not
    // installed.
    font.setFamilies(
        {"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"});
    font.setPixelSize(pixelHeight);
    return font;
}

QColor ToColor(SurfaceColor color) {
    const QPalette palette = QApplication::palette();
    switch (color) {
    case SurfaceColor::Window:
        return palette.color(QPalette::Button);
    case SurfaceColor::CalculationPanel: {
        // A light tint of the selection colour, as an inactive title bar's gradient is.
        const QColor base = palette.color(QPalette::Window);
        const QColor tint = palette.color(QPalette::Inactive, QPalette::Highlight);
        // Three parts window colour to one part tint for each channel: a base of 240 and a tint of
        // 48 give (720 + 48) / 4 = 192.
        return QColor((3 * base.red() + tint.red()) / 4, (3 * base.green() + tint.green()) / 4,
                      (3 * base.blue() + tint.blue()) / 4);
    }
    case SurfaceColor::ResultField:
        return palette.color(QPalette::Midlight);
    case SurfaceColor::SignificanceText:
        return palette.color(QPalette::Window);
    }
    return palette.color(QPalette::Window);
}

// The colour is fixed at the call; after a change of the application palette the widget must be
// painted again.
void PaintSurface(QWidget* widget, QPalette::ColorRole role, SurfaceColor color) {
    QPalette palette = widget->palette();
    palette.setColor(role, ToColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void KeepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // Not framed yet: the window manager will put its frame's corner where the window is asked
    // to be, and the window below its title bar, counted here as two lines of text tall.
    if (frame == window->geometry())
        frame.adjust(
            0, 0, 0,
            std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                     2 * window->fontMetrics().height()));
    // The upper limit is applied first and the lower one last, so the low edge wins. In a room
    // from 0 to 1000, a length of 300 at 900 moves to 700, while a length of 1200 gives -200 and
    // then 0.
    const auto within = [](int at, int length, int low, int roomLength) {
        return std::max(low, std::min(at, low + roomLength - length));
    };
    const int x = within(frame.x(), frame.width(), room.x(), room.width());
    const int y = within(frame.y(), frame.height(), room.y(), room.height());
    // Moves by the difference, since x and y were worked out for the frame; a window that already
    // fits is not moved at all.
    if (x != frame.x() || y != frame.y())
        window->move(window->pos() + QPoint(x - frame.x(), y - frame.y()));
}

void ResizeWithinScreen(QWidget* window, QSize wanted) {
    const QScreen* screen = window->screen();
    // Width and height are limited separately and never enlarged: 800 by 1000 on an available area
    // of 1366 by 768 becomes 800 by 691.
    window->resize(screen ? wanted.boundedTo(screen->availableGeometry().size() * 0.9) : wanted);
}

void PlaceOver(QWidget* window, const QWidget* from) {
    const QPoint centre = from->frameGeometry().center();
    window->move(centre - QPoint(window->width() / 2, window->height() / 2));
    KeepOnScreen(window);
}

void ShowOnTop(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

char DecimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    // A comma passes, but the Arabic separator U+066B is above the ASCII range and gives '.'.
    if (point.size() == 1 && point[0].unicode() < 0x80)
        return static_cast<char>(point[0].unicode());
    return '.';
}

namespace {

// Esc that reached the window itself: no open list and no field took it on its way.
class EscapeCloser final : public QObject {
public:
    // The window is also the parent, so the filter lives exactly as long as the window it points
    // to.
    explicit EscapeCloser(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Esc with a modifier such as Shift goes on to the window's ordinary handling.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                window_->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

} // namespace

void CloseOnEscape(QWidget* window) {
    window->installEventFilter(new EscapeCloser(window));
}

} // namespace quotara
