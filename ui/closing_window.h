#pragma once

// The closing window: thanks the user; its button or its own close ends the program.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace quotara {

struct ClosingWindowControls {
    QPlainTextEdit* thanksText;
    QPushButton* finishButton;
};

class ClosingWindow final : public QWidget {
public:
    ClosingWindow();

    const ClosingWindowControls& Controls() const { return controls_; }

    // Ends the event loop without closing the main window, which would only offer this one again.
    static void Finish();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ClosingWindowControls controls_{};
};

} // namespace quotara
