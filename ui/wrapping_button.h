#pragma once

#include <QLabel>
#include <QPushButton>

namespace quotara {

// A push button whose caption wraps over several lines inside it, which QPushButton cannot do.
class WrappingButton final : public QPushButton {
public:
    explicit WrappingButton(QWidget* parent);

    void SetCaption(const QString& caption);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* label_;
};

} // namespace quotara
