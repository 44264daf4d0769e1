#include "message_sink.h"

#include <QApplication>
#include <QMessageBox>

namespace quotara {
namespace {

class BoxSink final : public MessageSink {
public:
    void ShowMessage(const QString& text, const QString& title) override {
        Show(QMessageBox::NoIcon, text, title);
    }
    void ShowError(const QString& text, const QString& title) override {
        Show(QMessageBox::Critical, text, title);
    }
    bool Ask(const QString& text) override {
        return QMessageBox::question(QApplication::activeWindow(), kApplicationTitle, text,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }

private:
    static void Show(QMessageBox::Icon icon, const QString& text, const QString& title) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
};

BoxSink boxes;
MessageSink* current = &boxes;

} // namespace

MessageSink& Messages() {
    return *current;
}

void SetMessageSink(MessageSink* sink) {
    current = sink ? sink : &boxes;
}

} // namespace quotara
