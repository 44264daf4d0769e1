#include "closing_window.h"

#include "enter_clicks.h"
#include "window_style.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShowEvent>

namespace quotara {
namespace {

// The finish button keeps these distances to the right and bottom edges of the client area.
constexpr int kRightGap = 13;
constexpr int kBottomGap = 9;

} // namespace

ClosingWindow::ClosingWindow() {
    setWindowTitle("Close calculator");
    resize(239, 130);
    move(189, 130);
    setFont(WindowFont(11));
    PaintSurface(this, QPalette::Window, SurfaceColor::Window);

    controls_.thanksText = new QPlainTextEdit(this);
    controls_.thanksText->setGeometry(16, 8, 217, 81);
    controls_.thanksText->setPlainText(
        QStringList{"", "Thank you for the using the F-test calculator", "",
                    "     quotara@example.org", "     https://quotara.example.org"}
            .join('\n'));
    controls_.thanksText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    controls_.thanksText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controls_.thanksText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controls_.thanksText->setTabChangesFocus(true);
    // A message, not a form: typing would only change the thanks, and Return belongs to Finish.
    controls_.thanksText->setReadOnly(true);
    controls_.thanksText->setFocusPolicy(Qt::NoFocus);

    controls_.finishButton = new QPushButton("Finish", this);
    controls_.finishButton->setGeometry(169, 101, 57, 20);
    ClickOnEnter(controls_.finishButton);
    // The one button: drawn as the default, and Return anywhere in the window presses it.
    controls_.finishButton->setDefault(true);
    connect(controls_.finishButton, &QPushButton::clicked, this, [] { Finish(); });
    setFocusProxy(controls_.finishButton);
}

void ClosingWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    controls_.finishButton->setFocus(Qt::ActiveWindowFocusReason);
}

void ClosingWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        controls_.finishButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClosingWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    controls_.finishButton->move(width() - kRightGap - controls_.finishButton->width(),
                                 height() - kBottomGap - controls_.finishButton->height());
}

void ClosingWindow::Finish() {
    QCoreApplication::exit(0);
}

bool ClosingWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        PaintSurface(this, QPalette::Window, SurfaceColor::Window);
    return handled;
}

void ClosingWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Finish();
}

} // namespace quotara
