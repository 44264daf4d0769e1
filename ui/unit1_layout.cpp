// The main window's controls: positions, sizes, fonts, colours, texts and tab order of the
// original form.
#include "platform/form_style.h"
#include "unit1.h"

#include <QPixmap>

namespace quotara {
namespace {

constexpr int kWindowFont = 11; // "MS Sans Serif" 8 points
constexpr int kLargeFont = 13;  // "MS Sans Serif" 10 points

const char* const kMemo1Lines[] = {
    "             Quotara: a two-way F-test calculator",
    "F-test = Variance explained  / Variance remaining",
    "Variance explained = sum of squares of deviations explained / DF-numerator",
    "Variance remaining = sum of squares of deviations remaining / DF-denominator",
    "DF = degrees of freedom (integer)",
    "",
    "The results are precise when either DF-numerator or DF-denominator  is even.",
    "When both are uneven they give a close-enough approximation.",
};

const char* const kMemo2Lines[] = {
    " The green area represents",
    " the cumulative probability",
    " (here 73.3%, not significant)",
    "",
    " If the cumulative probability is > 90%",
    " the result is moderately significant.",
    "",
    " If the cumualtive probability is > 95%",
    " then the result is significant.",
    "",
    " If the cumulative probability is > 99%",
    " then the result is highly significant.",
};

// Taking the array by reference keeps its length N, which the loop needs; a plain pointer would
// lose it. Lines are joined without a trailing line break, and an empty string becomes a blank
// line.
template <std::size_t N> QString Lines(const char* const (&lines)[N]) {
    QStringList list;
    for (const char* line : lines)
        list << QString::fromLatin1(line);
    return list.join('\n');
}

// The role must be the one the widget paints its background with: Window for the form and the
// panel, Base for the text fields. The palette is changed as a copy and set again, so the widget's
// other colours stay.
void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// With both scroll bars off, the text has to fit the box that the caller gives it at the widget's
// width.
QPlainTextEdit* MakeMemo(QWidget* parent, const QString& text) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setPlainText(text);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab.
    memo->setTabChangesFocus(true);
    return memo;
}

} // namespace

// Runs first in the constructor, because connecting the handlers and filling the fields use these
// pointers. Each control is given a parent, which deletes it. Positions are relative to that
// parent: Edit3 at (88, 12) in Panel1, itself at (32, 144), lies at (120, 156) in the window.
void TForm1::CreateControls() {
    setWindowTitle("F-test and probability");
    // The designed outer size is 702 by 491; this is its client area.
    resize(686, 452);
    move(174, 117);
    setFont(FormFont(kWindowFont));
    SetBackground(this, QPalette::Window, ToColor(SystemColor::BtnFace));

    Label1 = new QLabel("DF-numerator", this);
    Label1->setFont(FormFont(kLargeFont));
    Label1->setGeometry(440, 52, 82, 16);
    Label2 = new QLabel("DF-denominator", this);
    Label2->setFont(FormFont(kLargeFont));
    Label2->setGeometry(440, 92, 97, 16);

    Image1 = new PictureBox(this);
    Image1->setGeometry(240, 144, 425, 289);
    Image2 = new QLabel(this);
    // Lies within the area of Image1, so only one of the two is shown at a time; Button1Click
    // swaps them.
    Image2->setGeometry(256, 160, 385, 265);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setPixmap(QPixmap(":/example-density.jpg"));
    Image2->hide();

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(544, 48, 57, 21);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(544, 88, 57, 21);

    Memo1 = MakeMemo(this, Lines(kMemo1Lines));
    Memo1->setGeometry(32, 16, 377, 113);
    Memo1->setReadOnly(true);

    Panel1 = new QFrame(this);
    Panel1->setGeometry(32, 144, 193, 121);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    SetBackground(Panel1, QPalette::Window, ToColor(SystemColor::GradientInactiveCaption));

    Label3 = new QLabel("F-test value", Panel1);
    Label3->setGeometry(8, 16, 55, 13);
    Label4 = new QLabel("Cumulative Probability (%) (Significance)", Panel1);
    // The height of 39 holds three lines of the 13 pixels that Label3 has for one, hence the word
    // wrap.
    Label4->setGeometry(8, 72, 68, 39);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Edit3 = new QLineEdit(Panel1);
    Edit3->setGeometry(88, 12, 81, 21);
    Button1 = new QPushButton("Calculate", Panel1);
    Button1->setGeometry(88, 45, 81, 25);
    Edit4 = new QLineEdit(Panel1);
    Edit4->setGeometry(88, 84, 81, 21);
    Edit4->setReadOnly(true);
    // A line edit paints its text area with Base, so colouring Window as for the panel would not
    // show there.
    SetBackground(Edit4, QPalette::Base, ToColor(SystemColor::Light3D));

    Button5 = new WrappingButton(this);
    // The caption goes through SetCaption to the label inside the button; the button's own text
    // would not wrap. Button4 has a short caption and stays a plain button.
    Button5->SetCaption("See probability density graph");
    Button5->setFont(FormFont(kLargeFont));
    Button5->setGeometry(72, 376, 113, 41);
    Button3 = new WrappingButton(this);
    Button3->SetCaption("See cumulative probabilty (significance) graph");
    Button3->setFont(FormFont(kLargeFont));
    Button3->setGeometry(40, 280, 177, 41);
    Button4 = new QPushButton("See F-test graph", this);
    Button4->setFont(FormFont(kLargeFont));
    Button4->setGeometry(72, 336, 115, 25);

    Memo2 = MakeMemo(this, Lines(kMemo2Lines));
    // Covers the area of the three graph buttons, which span 40 to 217 across and 280 to 417 down.
    // Button1Click therefore hides them whenever it shows this memo.
    Memo2->setGeometry(32, 272, 193, 169);
    SetBackground(Memo2, QPalette::Base, ToColor(SystemColor::Menu));
    Memo2->hide();

    // The casts are needed because a braced list in a loop must have one element type, and Button3
    // and Button5 are WrappingButtons.
    for (QPushButton* button : {Button1, static_cast<QPushButton*>(Button3), Button4,
                                static_cast<QPushButton*>(Button5)}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
    }
    // Both are read-only but remain stops for Tab and for a click, so that their text can be
    // selected and copied.
    for (QWidget* control : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Edit4)})
        control->setFocusPolicy(Qt::StrongFocus);

    QWidget* order[] = {Edit1, Edit2,   Memo1,   Edit3,   Button1,
                        Edit4, Button5, Button3, Button4, Memo2};
    // Links each control to the one before it, so ten controls take nine calls, made from front to
    // back because each builds on the last. Memo2 is passed over while it is hidden.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

} // namespace quotara
