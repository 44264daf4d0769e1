#include "enter_clicks.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quotara {
namespace {

class EnterClicks final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled()) return false;
        button->click();
        return true;
    }
};

QObject* Filter() {
    static QObject* filter = new EnterClicks(QCoreApplication::instance());
    return filter;
}

} // namespace

void ClickOnEnter(QPushButton* button) {
    button->setAutoDefault(false);
    button->setDefault(false);
    button->installEventFilter(Filter());
}

} // namespace quotara
