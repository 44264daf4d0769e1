#include "unit2.h"

#include "platform/form_style.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace quotara {
namespace {

// FinishButton keeps these distances to the right and bottom edges of the client area.
constexpr int kRightGap = 13;
constexpr int kBottomGap = 9;

} // namespace

TForm2::TForm2() {
    setWindowTitle("Close calculator");
    resize(239, 130);
    move(189, 130);
    setFont(FormFont(11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToColor(SystemColor::BtnFace));
    setPalette(palette);
    setAutoFillBackground(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(16, 8, 217, 81);
    Memo1->setPlainText(QStringList{"", "Thank you for the using the F-test calculator", "",
                                    "     quotara@example.org", "     https://quotara.example.org"}
                            .join('\n'));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);

    FinishButton = new QPushButton("Finish", this);
    FinishButton->setGeometry(169, 101, 57, 20);
    FinishButton->setAutoDefault(false);
    connect(FinishButton, &QPushButton::clicked, this, [this] { FinishButtonClick(); });
    setTabOrder(Memo1, FinishButton);
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FinishButton->move(width() - kRightGap - FinishButton->width(),
                       height() - kBottomGap - FinishButton->height());
}

// Ending the program does not pass through the main window's close handler: the event loop ends
// and nothing is closed.
void TForm2::FinishButtonClick() {
    QCoreApplication::exit(0);
}

void TForm2::closeEvent(QCloseEvent* event) {
    event->accept();
    FormClose();
}

void TForm2::FormClose() {
    QCoreApplication::exit(0);
}

} // namespace quotara
