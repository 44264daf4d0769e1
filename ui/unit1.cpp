/*
 * Turns edits, focus changes and button clicks in the calculator window into changes of one shared
 * state_ and into pictures on Image1. An edit of an input field clears the result, disables the
 * three graph buttons and draws the initial picture. Calculate then reads the fields into state_,
 * computes the percentage and enables the graph buttons that the value allows; those buttons draw
 * from state_ and the field texts. Construction must create the controls first, then connect them,
 * then fill them in. Input text written by the program goes through SetText, so that it has the
 * same effects as typing.
 */
#include "unit1.h"

#include "degrees_of_freedom.h"
#include "engine/density_table.h"
#include "engine/parity_rule.h"
#include "engine/quantile_table.h"
#include "graphs/graphs.h"
#include "platform/error_boundary.h"
#include "platform/focus_tracker.h"
#include "platform/form_style.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "unit2.h"

#include <QCloseEvent>

namespace quotara {
namespace {

// Sets a flag back to false on every way out of a scope.
class ClearOnExit {
public:
    // The flag is held by reference, so it must outlive this object. It ends up false whatever it
    // was before; an earlier value is not restored.
    explicit ClearOnExit(bool& flag) : flag_(flag) {}
    ~ClearOnExit() { flag_ = false; }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    bool& flag_;
};

} // namespace

TForm1::TForm1() {
    CreateControls();
    ConnectHandlers();
    FormCreate();
}

void TForm1::ConnectHandlers() {
    const auto onChange = [this](QLineEdit* edit) {
        // RunGuarded stands between Qt and the handler, since an exception must not pass out
        // through Qt's signal delivery.
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { RunGuarded([this, edit] { RunChangeHandler(edit); }); });
    };
    onChange(Edit1);
    onChange(Edit2);
    onChange(Edit3);

    tracker_ = new FocusTracker(this);
    tracker_->SetLeaveHandler(Edit1, [this] { Edit1Exit(); });
    tracker_->SetLeaveHandler(Edit2, [this] { Edit2Exit(); });
    tracker_->SetLeaveHandler(Edit3, [this] { Edit3Exit(); });

    const auto onClick = [this](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    onClick(Button1, &TForm1::Button1Click);
    onClick(Button3, &TForm1::Button3Click);
    onClick(Button4, &TForm1::Button4Click);
    onClick(Button5, &TForm1::Button5Click);
}

void TForm1::RunChangeHandler(QLineEdit* edit) {
    if (edit == Edit1) Edit1Change();
    if (edit == Edit2) Edit2Change();
    if (edit == Edit3) Edit3Change();
}

void TForm1::SetText(QLineEdit* edit, const QString& text) {
    // Equal text runs no handler, so leaving Edit1 with an unchanged "5" in it keeps the result
    // and the graph buttons as they are.
    if (edit->text() == text) return;
    {
        // The handler runs here, directly, so that an error in it ends the writing handler too.
        const QSignalBlocker quiet(edit);
        edit->setText(text);
    }
    RunChangeHandler(edit);
}

FieldTexts TForm1::Fields() const {
    return {Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString(),
            Edit4->text().toStdString()};
}

double TForm1::StringToFloat(const QString& text) const {
    // The qualified name reaches the free function; without it the name would find this member
    // itself.
    return quotara::StringToFloat(text.toStdString());
}

// --- Start and close
// ------------------------------------------------------------------------------

void TForm1::FormCreate() {
    SetText(Edit1, "1");
    state_.DFnum = 1;
    SetText(Edit2, "10");
    state_.DFden = 10;
    SetText(Edit3, "4.11");
    state_.FtestValue = 4.1;
    // Must follow the three SetText calls: each runs a change handler that empties Edit4 and
    // disables the graph buttons.
    Edit4->setText("93");
    Button3->setEnabled(true);
    Button4->setEnabled(true);
    Button5->setEnabled(true);
    MakeInitialGraph();
    state_.SavedDecimalSeparator = DecimalSeparator;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps this window open, and FormClose brings up the closing window
    // instead. With no closing window set, a close request has no effect.
    event->ignore();
    FormClose();
}

void TForm1::FormClose() {
    if (!closingWindow_) return;
    closingWindow_->show();
    closingWindow_->raise();
    closingWindow_->activateWindow();
}

void TForm1::changeEvent(QEvent* event) {
    // The separator in force follows the regional settings, as the original class library did.
    if (event->type() == QEvent::LocaleChange) DecimalSeparator = SystemDecimalSeparator();
    QWidget::changeEvent(event);
}

// --- Entry fields
// ---------------------------------------------------------------------------------

void TForm1::ClearResultAndGraphButtons() {
    // Written directly, because Edit4 only shows a result and has no change handler to run.
    Edit4->setText("");
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    Button5->setEnabled(false);
}

void TForm1::Edit1Change() {
    ClearResultAndGraphButtons();
    MakeInitialGraph();
}

void TForm1::Edit2Change() {
    ClearResultAndGraphButtons();
    MakeInitialGraph();
}

void TForm1::Edit3Change() {
    ClearResultAndGraphButtons();
    Button1->setEnabled(true);
    if (Edit3->text().isEmpty()) Button1->setEnabled(false);
    MakeInitialGraph();
}

// Turns the field's text into a whole number, stores it in target and writes it back, so that
// field and state agree. For Edit1, a rounded value of 0 is first written as "0", then replaced by
// "1" in both places. Each write that alters the text also clears the result.
void TForm1::ReadDegreesOfFreedom(QLineEdit* edit, std::int32_t& target, const char* replacement) {
    target = RoundDegreesOfFreedom(edit->text().toStdString());
    DecimalSeparator = state_.SavedDecimalSeparator;
    SetText(edit, QString::number(target));
    if (target <= 0) {
        SetText(edit, replacement);
        target = QString(replacement).toInt();
    }
}

void TForm1::Edit1Exit() {
    ReadDegreesOfFreedom(Edit1, state_.DFnum, "1");
}

void TForm1::Edit2Exit() {
    ReadDegreesOfFreedom(Edit2, state_.DFden, "10");
}

void TForm1::Edit3Exit() {
    Button1->setEnabled(!Edit3->text().isEmpty());
}

// --- Commands
// -------------------------------------------------------------------------------------

void TForm1::Button1Click() {
    if (Edit3->text().isEmpty()) {
        Messages().ShowMessage("Please enter the F-test value");
        return;
    }
    // An earlier value above 20 may have hidden these buttons and swapped the picture, so the
    // normal view is put back before the new value is judged. The casts give the braced list a
    // single element type.
    for (QPushButton* button :
         {static_cast<QPushButton*>(Button3), Button4, static_cast<QPushButton*>(Button5)}) {
        button->setVisible(true);
        button->setEnabled(true);
    }
    Memo2->hide();
    Image1->show();
    Image2->hide();

    const double v = StringToFloat(Edit3->text());
    DecimalSeparator = state_.SavedDecimalSeparator;
    // Returns before state_ and Edit4 are written, so both keep what they held.
    if (v < 0) {
        Messages().ShowMessage("Please enter an F-test value of 0 or more");
        return;
    }
    // A value of 15 only disables Button5; a value of 25 also hides all three buttons and shows
    // Memo2 and Image2 in place of the buttons and Image1.
    if (v > 10) Button5->setEnabled(false);
    if (v > 20) {
        Button3->hide();
        Button4->hide();
        Button5->hide();
        Memo2->show();
        Image1->hide();
        Image2->show();
    }
    Button3->SetCaption("See probability graph");
    state_.DFnum = StrToInt(Edit1->text().toStdString());
    state_.DFden = StrToInt(Edit2->text().toStdString());
    state_.FtestValue = v;
    const double P = ParityProbability(state_.DFnum, state_.DFden, state_.FtestValue);
    Edit4->setText(QString::fromStdString(Format("%4.1f", P)));
    MakeInitialGraph();
}

void TForm1::Button3Click() {
    // Button4Click raises this flag and then calls this method. The guard is made before anything
    // that can return or throw, so that a refused value cannot make the next Button3 click draw
    // the F-test graph.
    const ClearOnExit clear(state_.WantFtestGraph);
    const double v = StringToFloat(Edit3->text());
    DecimalSeparator = state_.SavedDecimalSeparator;
    if (v > 20) {
        Messages().ShowMessage("Sorry, graph cannot be made for F-test values > 20");
        return;
    }
    if (v < 0) {
        Messages().ShowMessage("Please enter an F-test value of 0 or more");
        return;
    }
    // Either graph gets a freshly built table. The value v serves only for the range checks above;
    // the table is built from state_.
    BuildQuantileTable(state_);
    if (state_.WantFtestGraph)
        MakeFtestGraph();
    else
        MakeProbGraph();
}

void TForm1::Button4Click() {
    state_.WantFtestGraph = true;
    Button3Click();
}

void TForm1::Button5Click() {
    const double x = StringToFloat(Edit3->text());
    DecimalSeparator = state_.SavedDecimalSeparator;
    // Together the two checks let through values above 0 up to and including 10.
    if (x > 10) {
        Messages().ShowMessage("Sorry, the density graph cannot be made for F-test values > 10");
        return;
    }
    if (x <= 0) {
        Messages().ShowMessage(
            "Sorry, the density graph cannot be made for F-test values of 0 or less");
        return;
    }
    MakeDensityTable(state_, x);
    MakeDensGraph();
}

// --- Pictures
// -------------------------------------------------------------------------------------

void TForm1::MakeInitialGraph() {
    Image1->update();
    // The namespace is needed here and in the three methods below: the member of the same name
    // hides the free function that does the drawing.
    quotara::MakeInitialGraph(Image1->Canvas());
}

void TForm1::MakeProbGraph() {
    // Scheduled first, so that a picture ended by an error still shows what was drawn.
    Image1->update();
    quotara::MakeProbGraph(Image1->Canvas(), state_, Fields());
}

void TForm1::MakeFtestGraph() {
    Image1->update();
    quotara::MakeFtestGraph(Image1->Canvas(), state_, Fields());
}

void TForm1::MakeDensGraph() {
    Image1->update();
    quotara::MakeDensGraph(Image1->Canvas(), state_, Fields());
}

} // namespace quotara
