#pragma once

// The main window: the controls, their handlers and the commands behind the buttons, working on
// the one calculator state that the window owns.
#include "engine/calculator_state.h"
#include "graphs/field_texts.h"
#include "picture_box.h"
#include "wrapping_button.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace quotara {

class FocusTracker;
class TForm2;

class TForm1 final : public QWidget {
public:
    TForm1();

    // The window that a close request shows.
    void SetClosingWindow(TForm2* form) { closingWindow_ = form; }

    CalculatorState& State() { return state_; }
    const CalculatorState& State() const { return state_; }

    QLabel* Label1;
    QLabel* Label2;
    PictureBox* Image1;
    QLabel* Image2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPlainTextEdit* Memo1;
    QFrame* Panel1;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit3;
    QPushButton* Button1;
    QLineEdit* Edit4;
    WrappingButton* Button5;
    WrappingButton* Button3;
    QPushButton* Button4;
    QPlainTextEdit* Memo2;

    // Handlers, as the controls run them.
    void FormCreate();
    void FormClose();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

    // Calculation and drawing methods.
    double StringToFloat(const QString& text) const;
    void MakeInitialGraph();
    void MakeProbGraph();
    void MakeFtestGraph();
    void MakeDensGraph();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    // A program's write: the change handler runs to its end, and only when the text differs.
    void SetText(QLineEdit* edit, const QString& text);
    void RunChangeHandler(QLineEdit* edit);
    // The leave handlers of the two degree-of-freedom fields.
    void ReadDegreesOfFreedom(QLineEdit* edit, std::int32_t& target, const char* replacement);
    void ClearResultAndGraphButtons();
    FieldTexts Fields() const;

    CalculatorState state_;
    FocusTracker* tracker_ = nullptr;
    TForm2* closingWindow_ = nullptr;
};

} // namespace quotara
