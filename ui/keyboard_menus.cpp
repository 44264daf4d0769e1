#include "keyboard_menus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace quotara {
namespace {

class ShiftF10Menus final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
        QWidget* focused = QApplication::focusWidget();
        // The key reaches its widget through its window first: answer it once, at the widget.
        if (!focused || watched != focused || focused->contextMenuPolicy() == Qt::NoContextMenu)
            return false;
        // Where the Menu key puts it: the middle of the control.
        const QPoint at = focused->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
        QCoreApplication::sendEvent(focused, &menu);
        return menu.isAccepted();
    }
};

} // namespace

void OpenContextMenusOnShiftF10() {
    // Guarded: the filter goes with the application that owns it.
    static QPointer<ShiftF10Menus> filter;
    if (filter || !qApp) return;
    filter = new ShiftF10Menus(qApp);
    qApp->installEventFilter(filter);
}

} // namespace quotara
