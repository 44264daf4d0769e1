#pragma once

// The closing window: thanks the user; its button or its own close ends the program.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace quotara {

class TForm2 final : public QWidget {
public:
    TForm2();

    QPlainTextEdit* Memo1;
    QPushButton* FinishButton;

    void FinishButtonClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace quotara
