/*
 * Lays a word-wrapping label over a push button and keeps it fitted to the button's size, while
 * mouse clicks pass through it to the button.
 */
#include "wrapping_button.h"

#include <QResizeEvent>

namespace quotara {

WrappingButton::WrappingButton(QWidget* parent) : QPushButton(parent), label_(new QLabel(this)) {
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setTextFormat(Qt::PlainText);
}

void WrappingButton::SetCaption(const QString& caption) {
    label_->setText(caption);
    // The button's own text stays empty, so assistive tools get the caption from here.
    setAccessibleName(caption);
}

void WrappingButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    label_->setGeometry(rect().adjusted(4, 2, -4, -2));
}

} // namespace quotara
