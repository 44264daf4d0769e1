// Long random sessions on the whole program as a person meets it: the calculator inside the
// application window, its menus, every tool and help window, typing, Tab, Esc, and the regional
// settings changing between English and German while it runs. After every step the test's own
// oracles check what every window shows: window_oracle.h for the calculator, power_oracle.h for
// power, Boost's central and noncentral F for the status bar, the F table and the effect sizes.
// The invariants: no internal text anywhere; no result beside an input that has none; every number
// shown is the oracle's to the digits shown; every picture's tick labels read their values; a
// degree-of-freedom field left for another control of the window is tidied. QUOTARA_SESSION_SEED
// and QUOTARA_SESSION_STEPS set the seed and the length; a failure prints the step, the last
// actions, the inputs, expected and actual.
#include "application_window.h"
#include "closing_window.h"
#include "effect_size_window.h"
#include "f_table_window.h"
#include "power_oracle.h"
#include "power_window.h"
#include "session_log.h"
#include "tests/graphs/tick_reading.h"
#include "tool_window_fixture.h"
#include "window_oracle.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/tools/roots.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace quotara::tests {
namespace {

// --- Reading what is shown

// The numbers in a text written with `separator`, each with half a unit of its last digit: the
// most it may be from the value it stands for.
struct Shown {
    double value;
    double halfUnit;
    std::string text;
};

// Scans left to right and keeps the numbers in the order they stand, which callers rely on when
// they take the first or second. The lookbehind stops a match from starting inside a word or just
// after a point or comma, and it keeps a range's dash from being a sign: "1-5" gives 1 and 5, not
// -5. With the wrong separator, "4,11" gives just 4, so callers must pass the one the text was
// written with.
std::vector<Shown> NumbersIn(const QString& text, char separator) {
    const QString sep = QRegularExpression::escape(QString(QChar(separator)));
    static const QString pattern = "(?<![\\w.,])-?(\\d+)(?:%1(\\d+))?(?:e([-+]?\\d+))?(?![\\w])";
    const QRegularExpression number(pattern.arg(sep));
    std::vector<Shown> out;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // A number's precision comes from its own spelling: 4.11 has two decimals and half a unit
        // of 0.005; 1.5e-7 has one decimal and exponent -7, so 0.5 times ten to the -8, which is
        // 5e-9.
        const int decimals = static_cast<int>(m.captured(2).size());
        const int exponent = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        QString plain = m.captured(0);
        plain.replace(QChar(separator), '.');
        out.push_back({plain.toDouble(), 0.5 * std::pow(10.0, exponent - decimals),
                       m.captured(0).toStdString()});
    }
    return out;
}

// The number after `label` in a line of `text`, nothing where there is none.
std::optional<Shown> NumberAfter(const QString& text, const QString& label, char separator) {
    // Takes the first place where the label occurs, even inside a longer phrase, so a label must
    // be unique in the text or be anchored by the caller. The search for a number ends at the line
    // break; a label with nothing after it gives nothing, not the next line's number.
    const auto at = text.indexOf(label);
    if (at < 0) return std::nullopt;
    const auto numbers = NumbersIn(text.mid(at + label.size()).section('\n', 0, 0), separator);
    if (numbers.empty()) return std::nullopt;
    return numbers.front();
}

// A shown number is the oracle's when they differ by no more than the shown digits allow: half a
// unit of the last digit shown, or, for a number written to `significant` digits with trailing
// zeros dropped, of its last significant digit. The two implementations' own differences (about
// 1e-14) are covered many thousand times over by the slack of 1e-9.
::testing::AssertionResult ShowsValue(const std::optional<Shown>& shown, double expected,
                                      const std::string& what, int significant = 0) {
    if (!shown) return ::testing::AssertionFailure() << what << ": no number shown";
    double halfUnit = shown->halfUnit;
    // With dropped zeros the spelling understates the precision: 2.5 written to 6 significant
    // digits means 2.50000, so the tolerance falls from 0.05 to 0.5 times ten to the (0 - 6 + 1),
    // which is 0.000005. Taking the smaller of the two never loosens the test. Zero has no leading
    // digit and its logarithm is not finite, so it keeps the tolerance of its spelling.
    if (significant > 0 && shown->value != 0)
        halfUnit = std::min(halfUnit,
                            0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(shown->value))) -
                                                     significant + 1));
    const double slack = 1e-9 * std::max(1.0, std::fabs(expected));
    // A NaN on either side makes this comparison false, so it ends as a failure and not as a
    // match.
    if (std::fabs(shown->value - expected) <= halfUnit * (1 + 1e-9) + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": shown " << shown->text << ", expected "
                                         << std::setprecision(12) << expected;
}

char SeparatorOf(const QWidget* widget) {
    return widget->locale().decimalPoint() == "," ? ',' : '.';
}

// Words of a program's insides that no user should read.
std::optional<QString> InternalWords(const QString& text) {
    // The pattern is compiled once and reused, as this runs for each visible text after each step.
    // The word boundary lets words such as "information" through, and the match ignores case, so
    // "NaN" and "nan" are both caught.
    static const QRegularExpression words(
        // inf stands in a list of degrees of freedom, as an example of one, and nowhere else.
        "(?<![\\w,])-?(nan|inf)\\b|std::|boost::|bad_|optional access|exception|terminate called|"
        "what\\(\\)|error in function",
        QRegularExpression::CaseInsensitiveOption);
    const auto m = words.match(text);
    if (m.hasMatch()) return m.captured(0);
    return std::nullopt;
}

// --- Independent values

double CentralUpper(double df1, double df2, double F) {
    // The complement asks Boost for the upper tail directly. One minus the lower tail would lose
    // the digits of a small p-value, because the lower tail is then rounded close to 1.
    return boost::math::cdf(
        boost::math::complement(boost::math::fisher_f_distribution<double>(df1, df2), F));
}

// Boost's inversion gives up in some far tails (its Newton steps find no root); such a cell has
// no independent value and is left unchecked.
std::optional<double> CentralCritical(double df1, double df2, double alpha) {
    try {
        // The complement makes alpha the area above the returned value, so this is the inverse of
        // CentralUpper: at 1 and 10 degrees of freedom and alpha 0.05 it is the F that is exceeded
        // with probability 0.05.
        return boost::math::quantile(
            boost::math::complement(boost::math::fisher_f_distribution<double>(df1, df2), alpha));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The noncentrality at which P(X <= F) is p: 0 where even the central F gives p or less.
double LambdaForLowerTail(double df1, double df2, double F, double p) {
    // Falls as lambda grows, which is what makes the root below unique. Lambda 0, the lower end of
    // the bracket, is answered by the central distribution.
    const auto lower = [&](double lambda) {
        if (lambda == 0)
            return boost::math::cdf(boost::math::fisher_f_distribution<double>(df1, df2), F);
        return boost::math::cdf(boost::math::non_central_f_distribution<double>(df1, df2, lambda),
                                F);
    };
    if (lower(0) <= p) return 0;
    // The starting guess is only a guess: for df1 3 and F 4 it is 2 * 3 * 4 + 10 = 34. Doubling
    // goes on until the lower tail is at p or under it, so that together with the early return
    // above the function changes sign between 0 and high, as the solver requires.
    double high = std::max(10.0, 2 * df1 * F + 10);
    while (lower(high) > p)
        high *= 2;
    // An upper bound on the solver's evaluations going in, the number used coming out. The solver
    // stops earlier once the bracket is narrow to 48 bits, and the middle of that bracket is
    // returned.
    std::uintmax_t steps = 300;
    const auto [a, b] =
        boost::math::tools::toms748_solve([&](double l) { return lower(l) - p; }, 0.0, high,
                                          boost::math::tools::eps_tolerance<double>(48), steps);
    return a + (b - a) / 2;
}

// --- The session

// Texts a user types into each kind of field: mostly meant, now and then mistyped.
const char* const kDegreeTexts[] = {"1",   "2",   "3", "5",  "7",   "10",  "12", "30",
                                    "0.4", "2.6", "0", "-3", "1e1", "7,5", "x",  ""};
// Both decimal separators occur in these lists whatever the regional settings are, so reading a
// typed value is exercised apart from writing a result. An empty text stands for a field that was
// cleared.
const char* const kFtestTexts[] = {"1.5", "4,11", "0.3", "2", "9.5", "12", "25", "0", "x", ""};
const char* const kAlphaTexts[] = {"0.05", "0,01", "0.1", "0.001", "0.5", "0", "1", "x", ""};
const char* const kListTexts[] = {"", "1-5", "2,7", "7,2", "12,1-3", "10-12", "0", "x", "5-3"};
const char* const kEffectFTexts[] = {"1.5", "4,11", "15.572", "0.5", "92", "0", "-1", "x", ""};
const char* const kEffectDfTexts[] = {"1", "3", "10", "54", "120", "2,5", "0", "x", ""};
const char* const kLevelTexts[] = {"90 %", "95", "0,99", "0.9", "80", "0", "100", "x"};

// Power fields and what to type into them; the good values keep every analysis quick and within
// the limits, the others are each refused for a reason of its own.
struct PowerTexts {
    // A pointer to a member, so that one table serves any PowerControls object: the field itself
    // is reached with c.*entry.box. ReadPower uses the same pointers to find out which list a
    // field's text belongs to.
    NumberField* PowerControls::*box;
    std::vector<const char*> good;
    std::vector<const char*> bad;
};
// The good texts must also fit each other in any mixture, because CheckPower demands a result when
// all inputs in use are good. The largest alpha, 0.1, is below the smallest power, 0.5; the
// largest R² change, 0.1, is below the smallest full R², 0.3; and no more than 2 predictors are
// tested out of at least 3. A new good text has to keep these relations.
const PowerTexts kPowerTexts[] = {
    {&PowerControls::alphaBox, {"0.05", "0,01", "0.1"}, {"0", "1", "x", ""}},
    {&PowerControls::powerBox, {"0.8", "0,95", "0.5"}, {"1", "0", "x"}},
    {&PowerControls::nBox, {"60", "120", "200", "45"}, {"1", "2.5", "x"}},
    {&PowerControls::fBox, {"0.25", "0,4", "0.1"}, {"0", "-1", "x"}},
    {&PowerControls::f2Box, {"0.15", "0,1111", "0.02"}, {"0", "x"}},
    {&PowerControls::r2Box, {"0.13", "0,3"}, {"0", "1", "x"}},
    {&PowerControls::r2ChangeBox, {"0.05", "0,1"}, {"0", "0.9"}},
    {&PowerControls::r2FullBox, {"0.3", "0,5"}, {"0", "1"}},
    {&PowerControls::ratioBox, {"1", "2", "4"}, {"0", "x"}},
    {&PowerControls::groupsBox, {"2", "3", "4"}, {"1", "0", "2.5"}},
    {&PowerControls::df1Box, {"1", "3", "6"}, {"0", "x"}},
    {&PowerControls::predictorsBox, {"3", "5"}, {"0", "x"}},
    {&PowerControls::testedBox, {"1", "2"}, {"0", "9"}},
    {&PowerControls::measurementsBox, {"2", "3", "4"}, {"1", "0"}},
    {&PowerControls::rhoBox, {"0.5", "0,3", "0"}, {"1", "-1", "-0.9"}},
    {&PowerControls::epsilonBox, {"1", "0.75"}, {"0", "0.2", "1.5"}},
};

// The designs by the names the window lists them under.
const std::pair<const char*, power_oracle::Design> kDesignNames[] = {
    {"One-way ANOVA", power_oracle::Design::Anova},
    {"ANOVA: special", power_oracle::Design::Special},
    {"Multiple regression: R² deviation", power_oracle::Design::Regression},
    {"Multiple regression: R² increase", power_oracle::Design::Increase},
    {"Repeated measures: within factors", power_oracle::Design::Within},
    {"Repeated measures: between factors", power_oracle::Design::Between},
    {"Repeated measures: within-between", power_oracle::Design::Interaction},
};

// The analyses differ in which quantity is unknown: A priori looks for N, post hoc for the power,
// sensitivity for the effect size, criterion for alpha at a given power, and compromise for alpha
// at a given ratio. ReadPower reads just the known ones and CheckPower derives the other.
enum class Analysis { APriori, PostHoc, Sensitivity, Criterion, Compromise };
const std::pair<const char*, Analysis> kAnalysisNames[] = {
    {"A priori", Analysis::APriori},        {"Post hoc", Analysis::PostHoc},
    {"Sensitivity", Analysis::Sensitivity}, {"Criterion", Analysis::Criterion},
    {"Compromise", Analysis::Compromise},
};

// Drives the real windows by one action at a time and then reads everything back from the widgets,
// so the checks keep no model of what was typed. The actions use EXPECT and go on after a failure;
// an ASSERT inside a check leaves that check only. The test's loop is what stops the session, by
// asking HasFailure after each step.
class ProgramSession : public ToolWindowFixture {
protected:
    void SetUp() override {
        ToolWindowFixture::SetUp();
        // Stored settings are cleared before the window is constructed, so a session starts the
        // same way whatever an earlier run left behind, and a seed can be repeated.
        QSettings().clear();
        app_ = std::make_unique<ApplicationWindow>();
        closing_ = std::make_unique<ClosingWindow>();
        app_->SetClosingWindow(closing_.get());
        app_->show();
        Activate(app_.get());
        // A real box takes the focus while it is open and gives it back when it closes.
        sink.onBox = [this] {
            // The active window has to be remembered before the box is shown, since showing and
            // activating the box changes the answer. It is null when no window of the program was
            // active, and then there is nothing to give the focus back to.
            QWidget* active = QApplication::activeWindow();
            box_.show();
            box_.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box_));
            box_.hide();
            if (active) Activate(active);
        };
    }
    void TearDown() override {
        // The handler captures this and uses box_, so it is removed before anything is destroyed.
        // The application window goes before the closing window, because it was given a plain
        // pointer to it and must not outlive it.
        sink.onBox = nullptr;
        app_.reset();
        closing_.reset();
        ToolWindowFixture::TearDown();
    }

    void Activate(QWidget* window) {
        window->activateWindow();
        // Activation is carried out by the window system and arrives later, so the event loop has
        // to run until it is reported. The ASSERT returns from this function only: a caller
        // carries on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }))
            << "window " << window->windowTitle().toStdString() << " not active";
    }

    // Compares whole texts, with the mnemonic ampersand and the ellipsis as they stand in the
    // menu. Gives null when the menu or the item is not found; the caller must test for it.
    QAction* MenuItem(const QString& menu, const QString& item) const {
        for (QAction* m : app_->menuBar()->actions())
            if (m->text() == menu)
                for (QAction* a : m->menu()->actions())
                    if (a->text() == item) return a;
        return nullptr;
    }

    // A tool window the program made, if it made one (they are plain widgets to Qt's casts).
    template <typename Window> static Window* Find() {
        // Hidden windows are among the top-level widgets too, so a tool window that was closed by
        // hiding is still found and still checked. Before its first opening there is none and the
        // result is null, which the checks take as nothing to do.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<Window*>(w)) return window;
        return nullptr;
    }

    // A running total of both kinds of box. Moving takes it before and after a step and uses the
    // difference, so boxes from earlier steps do not matter.
    int Boxes() const { return static_cast<int>(sink.messages.size() + sink.errors.size()); }

    // Typing as a person does: into the focused field, all of it replaced.
    void TypeInto(QLineEdit* edit, const QString& text) {
        Activate(edit->window());
        // Moving the focus can set off the tidying of the field being left, and with it a message
        // box. If the edit does not hold the focus afterwards, or cannot take it because it is
        // hidden or disabled, nothing is typed and its old text stays.
        edit->setFocus(Qt::OtherFocusReason);
        if (!edit->hasFocus()) return;
        // The old text is deleted by a key of its own, because typing an empty text sends no keys
        // and would otherwise leave the field as it was.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // --- Actions; each returns what it did, in words.

    std::string TypeInCalculator() {
        const CalculatorControls& c = app_->Calculator().Controls();
        const int field = Pick(3);
        QLineEdit* edit = std::array{c.numeratorEdit, c.denominatorEdit, c.ftestEdit}[field];
        const char* text = field < 2 ? kDegreeTexts[Pick(std::size(kDegreeTexts))]
                                     : kFtestTexts[Pick(std::size(kFtestTexts))];
        // Has to be constructed before TypeInto, which moves the focus: it notes the field that is
        // about to be left and its text. When the picked field already has the focus, nothing is
        // left and Done checks nothing.
        Moving moving(*this);
        TypeInto(edit, text);
        moving.Done();
        return "type '" + std::string(text) + "' in " + edit->accessibleName().toStdString();
    }

    // A move of the focus by the user; leaving a degree-of-freedom field for another control of
    // the program's window tidies it, or shows one box for a text that is no number.
    class Moving {
    public:
        // Captures three things while they are still true: the focused widget, the number of boxes
        // so far and, for a degree-of-freedom field, its text. Done must be called right after the
        // move, before any further key, or the effects of that key would be counted as effects of
        // the move.
        explicit Moving(ProgramSession& s)
            : s_(s), from_(QApplication::focusWidget()), boxes_(s.Boxes()) {
            const CalculatorControls& c = s.app_->Calculator().Controls();
            // Index 0 is the numerator and 1 the denominator; Done picks the matching argument for
            // the oracle by it. With any other widget focused field_ stays -1 and the move carries
            // no expectation.
            for (int i : {0, 1})
                if (from_ == std::array{c.numeratorEdit, c.denominatorEdit}[i]) field_ = i;
            if (field_ >= 0) before_ = static_cast<QLineEdit*>(from_)->text().toStdString();
        }
        void Done() {
            QWidget* to = QApplication::focusWidget();
            // No tidying is demanded when the focus stayed where it was, went nowhere, or went to
            // another window: only a move to another control of the program's own window counts.
            if (field_ < 0 || to == from_ || !to || to->window() != s_.app_.get()) return;
            // The texts "1" and "10" belong to the numerator and the denominator and are the same
            // ones CheckCalculator passes; a change here has to be made there too. An empty answer
            // means the text cannot be corrected, and then exactly one box must have appeared
            // since the constructor ran.
            const auto expected = oracle::CorrectedDegrees(before_, field_ == 0 ? "1" : "10");
            const std::string now = static_cast<QLineEdit*>(from_)->text().toStdString();
            if (expected) {
                EXPECT_EQ(now, *expected)
                    << "leaving DF field " << field_ + 1 << " with '" << before_ << "'";
            } else {
                EXPECT_EQ(s_.Boxes() - boxes_, 1) << "leaving DF field with '" << before_ << "'";
            }
        }

    private:
        ProgramSession& s_;
        QWidget* from_;
        int boxes_;
        int field_ = -1;
        std::string before_;
    };

    std::string TabInActiveWindow() {
        QWidget* window = QApplication::activeWindow();
        QWidget* from = QApplication::focusWidget();
        if (!window) return "tab with no window active";
        const bool backwards = Pick(2) == 1;
        Moving moving(*this);
        // The key goes to the focused widget, as a real one would, and to the window itself when
        // no widget has the focus. The direction has been drawn beforehand, so each Tab takes one
        // number from the random sequence.
        QTest::keyClick(from ? from : window, Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        moving.Done();
        QWidget* to = QApplication::focusWidget();
        // The tab order must stay inside the window it began in. The one exception is the message
        // box that leaving a field can bring up.
        EXPECT_TRUE(!to || to->window() == window || to->window() == &box_)
            << "Tab left " << window->windowTitle().toStdString();
        return std::string(backwards ? "shift+tab" : "tab") + " in " +
               window->windowTitle().toStdString();
    }

    std::string PressCalculatorButton() {
        CalculatorPanel& panel = app_->Calculator();
        const CalculatorControls& c = panel.Controls();
        // The calculate button stands here twice, so it is picked in two of five presses; most
        // checks need a calculated result.
        QPushButton* buttons[] = {c.calculateButton, c.calculateButton, c.probabilityGraphButton,
                                  c.ftestGraphButton, c.densityGraphButton};
        QPushButton* button = buttons[Pick(std::size(buttons))];
        if (!button->isVisible() || !button->isEnabled()) return "a button that cannot be pressed";
        Activate(app_.get());
        // The press is split in two. Giving the button the focus is the move that may tidy a
        // field, and it is checked first; only then is the key sent, so that boxes raised by the
        // calculation itself are not held against the tidying.
        Moving moving(*this);
        button->setFocus(Qt::OtherFocusReason);
        moving.Done();
        // Leaving a field with an unusable text can show a box, and the change can disable the
        // button. The key is then held back, since it would no longer be a press of this button.
        if (!button->hasFocus() || !button->isEnabled()) return "the focus went to a box";
        QTest::keyClick(button, Pick(2) ? Qt::Key_Return : Qt::Key_Space);
        return "press " + button->text().toStdString().substr(0, 20);
    }

    std::string OpenFromMenu() {
        static const char* const items[] = {"&F table…", "&Power and sample size…",
                                            "&Effect size…"};
        // Five outcomes: 0 to 2 index the tools, 3 is the F1 key and 4 the About item in the Help
        // menu. The array is indexed only for 0 to 2; 3 has returned before it is used and 4 takes
        // the other branch.
        const int i = Pick(std::size(items) + 2);
        if (i == 3) {
            // F1 works from whichever window is active.
            QWidget* window = QApplication::activeWindow();
            QTest::keyClick(window ? window : app_.get(), Qt::Key_F1);
            EXPECT_TRUE(QTest::qWaitFor([] {
                QWidget* w = QApplication::activeWindow();
                return w && w->windowTitle().contains("read", Qt::CaseInsensitive);
            })) << "F1 opened no help";
            return "F1";
        }
        const QString menu = i == 4 ? "&Help" : "&Tools";
        const QString item = QString::fromUtf8(i == 4 ? "&About Quotara" : items[i]);
        QAction* action = MenuItem(menu, item);
        EXPECT_NE(action, nullptr) << item.toStdString();
        if (!action) return "no menu item";
        // The action is triggered directly, without opening the menu on the screen. Success is
        // then judged by the active window: any window other than the program's own will do.
        action->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QWidget* w = QApplication::activeWindow();
            return w && w != app_.get();
        })) << item.toStdString()
            << " opened nothing";
        return "menu " + item.toStdString();
    }

    std::string EscInActiveWindow() {
        QWidget* window = QApplication::activeWindow();
        if (!window) return "Esc with no window active";
        // The key goes to the focused widget first, so a control that keeps Esc for itself would
        // show up below as a window that stayed open.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Escape);
        if (window == app_.get()) {
            EXPECT_TRUE(app_->isVisible()) << "Esc closed the program's window";
        } else {
            // The window is still read after Esc, here and for the returned text, so a tool window
            // has to be hidden by it and not deleted. The program's window is then activated
            // explicitly, to leave the next step with a known active window.
            EXPECT_FALSE(window->isVisible())
                << "Esc left " << window->windowTitle().toStdString() << " open";
            Activate(app_.get());
        }
        return "Esc in " + window->windowTitle().toStdString();
    }

    std::string UseFTable() {
        FTableWindow* table = app_->OpenFTableWindow();
        const FTableControls& t = table->Controls();
        const int which = Pick(3);
        const char* text = which == 0 ? kAlphaTexts[Pick(std::size(kAlphaTexts))]
                                      : kListTexts[Pick(std::size(kListTexts))];
        QLineEdit* edit = std::array{t.alphaEdit, t.numeratorsEdit, t.denominatorsEdit}[which];
        TypeInto(edit, text);
        // Called directly so that the checks at the end of this step read a table for the text
        // just typed, without depending on when typing alone would bring one about.
        table->Rebuild();
        return "F table: '" + std::string(text) + "' in " + edit->accessibleName().toStdString();
    }

    std::string UseEffectSizes() {
        EffectSizeWindow* effect = app_->OpenEffectSizeWindow();
        const EffectSizeControls& e = effect->Controls();
        // Of five equal chances one toggles the box, one types a level and three type into F or a
        // degree-of-freedom field. The level goes through the combo box's own editor, so texts
        // outside its list are tried as well.
        switch (Pick(5)) {
        case 0:
            e.oneSidedBox->toggle();
            return "effect sizes: one-sided toggled";
        case 1: {
            const char* level = kLevelTexts[Pick(std::size(kLevelTexts))];
            TypeInto(e.levelBox->lineEdit(), level);
            return std::string("effect sizes: level '") + level + "'";
        }
        default: {
            const int which = Pick(3);
            const char* text = which == 0 ? kEffectFTexts[Pick(std::size(kEffectFTexts))]
                                          : kEffectDfTexts[Pick(std::size(kEffectDfTexts))];
            QLineEdit* edit = std::array{e.ftestEdit, e.df1Edit, e.df2Edit}[which];
            TypeInto(edit, text);
            return "effect sizes: '" + std::string(text) + "' in " +
                   edit->accessibleName().toStdString();
        }
        }
    }

    std::string UsePower() {
        PowerWindow* power = app_->OpenPowerWindow();
        const PowerControls& c = power->Controls();
        // Three tenths of the steps change the design, the analysis or the way the effect is
        // given; the other seven type into a field. Names are matched by their beginning, so the
        // tables hold just enough of each entry to tell it from the others.
        const int kind = Pick(10);
        if (kind == 0) {
            const auto& [name, design] = kDesignNames[Pick(std::size(kDesignNames))];
            const int index = c.designBox->findText(name, Qt::MatchStartsWith);
            if (index >= 0) c.designBox->setCurrentIndex(index);
            return std::string("power: design ") + name;
        }
        if (kind == 1) {
            const int index = Pick(std::size(kAnalysisNames));
            c.analysisBox->setCurrentIndex(
                c.analysisBox->findText(kAnalysisNames[index].first, Qt::MatchStartsWith));
            return std::string("power: analysis ") + kAnalysisNames[index].first;
        }
        if (kind == 2) {
            // The index is read again in ReadPower, where 0 means f, 1 means f² and 2 means R²
            // values. The two must agree on that order.
            c.effectKindBox->setCurrentIndex(Pick(3));
            return "power: effect given as " + c.effectKindBox->currentText().toStdString();
        }
        // Mostly good values, so that most steps have a result to check.
        const PowerTexts& field = kPowerTexts[Pick(std::size(kPowerTexts))];
        // The member access binds first, so this reads as c.*(field.box): the pointer comes from
        // the table and is applied to this window's controls. A field that is hidden at the moment
        // cannot take the focus; TypeInto then leaves it alone and the returned text reports only
        // the attempt.
        NumberField* box = c.*field.box;
        // One text in six is a bad one. Since a case needs several good inputs at once, a much
        // higher share would leave few results to compare.
        const bool bad = Pick(6) == 0;
        const auto& texts = bad ? field.bad : field.good;
        const char* text = texts[Pick(texts.size())];
        TypeInto(box->Editor(), text);
        return "power: '" + std::string(text) + "' in " + box->accessibleName().toStdString();
    }

    std::string ChangeLocale() {
        const QLocale& locale = Pick(2) ? kCommaLocale : kPointLocale;
        // As the desktop tells a running program: the default changes, then every window hears.
        QLocale::setDefault(locale);
        QEvent change(QEvent::LocaleChange);
        // The order matters: a window that asks for the default locale while handling the event
        // must already get the new one. sendEvent delivers at once, so the checks after this step
        // see the windows as they are after the change.
        QCoreApplication::sendEvent(qApp, &change);
        return "regional settings " + locale.name().toStdString();
    }

    // The remainder is used instead of a standard distribution because the engine's sequence is
    // fixed by the C++ standard and a distribution's is not, so a seed gives the same picks with
    // any library. n must not be 0. Each call advances the one shared engine: adding, removing or
    // reordering a Pick changes all later steps of a given seed.
    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

    // --- Checks after every step

    void CheckNoInternalText() {
        const auto check = [](const QString& text, const std::string& where) {
            const auto words = InternalWords(text);
            // The message after EXPECT_FALSE is evaluated only when it fails, which is when words
            // holds a value; reading through it there is therefore allowed.
            EXPECT_FALSE(words) << where << " shows '" << words->toStdString()
                                << "': " << text.toStdString();
        };
        for (const QString& box : sink.messages + sink.errors)
            check(box, "a message box");
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            const std::string name = window->windowTitle().toStdString();
            for (QLabel* label : window->findChildren<QLabel*>())
                if (label->isVisible()) check(label->text(), name + ", label");
            // Only read-only texts and fields are searched. An editable one holds what was typed
            // into it, and that may be anything.
            for (QPlainTextEdit* text : window->findChildren<QPlainTextEdit*>())
                if (text->isReadOnly()) check(text->toPlainText(), name + ", text");
            for (QLineEdit* edit : window->findChildren<QLineEdit*>())
                if (edit->isReadOnly()) check(edit->text(), name + ", field");
        }
    }

    void CheckCalculator() {
        const CalculatorControls& c = app_->Calculator().Controls();
        const QString result = c.resultEdit->text();
        const QString status = app_->StatusText();
        // An empty result field and the text 93 are both treated as having no result to compare;
        // the status line must then be empty too.
        if (result.isEmpty() || result == "93") {
            EXPECT_EQ(status, "") << "a status line without a result";
            return;
        }
        // A result stands only beside whole degrees of freedom and a readable F-test value.
        const std::string num = c.numeratorEdit->text().toStdString();
        const std::string den = c.denominatorEdit->text().toStdString();
        const oracle::Reading F = oracle::Read(c.ftestEdit->text().toStdString());
        // A text that equals its own correction is already in the tidied form, so this one
        // comparison rules out signs, fractions and stray characters. These are ASSERTs because
        // std::stod below throws on a text that is no number.
        ASSERT_EQ(oracle::CorrectedDegrees(num, "1"), num) << "result beside DF " << num;
        ASSERT_EQ(oracle::CorrectedDegrees(den, "10"), den) << "result beside DF " << den;
        ASSERT_TRUE(F.kind == oracle::Reading::Kind::Number && F.value >= 0)
            << "result beside F " << c.ftestEdit->text().toStdString();
        const double n = std::stod(num);
        const double d = std::stod(den);
        ++checked_.calculator;
        const double percent = oracle::ExpectedPercent(static_cast<std::int64_t>(n),
                                                       static_cast<std::int64_t>(d), F.value);
        const std::string shown = result.toStdString();
        // The percentage is accepted in either separator here: an earlier result may have been
        // written before the regional settings changed. Whether the digits are right is tested in
        // full in both spellings.
        EXPECT_TRUE(oracle::ShowsPercent(shown, percent, '.') ||
                    oracle::ShowsPercent(shown, percent, ','))
            << "result '" << shown << "' for " << num << " and " << den << " at F " << F.value
            << ", expected " << percent;
        // The status line's exact values, in the separator its list tells.
        const char sep = status.contains(" %; p-value") ? ',' : '.';
        const double upper = CentralUpper(n, d, F.value);
        const auto cumulative = NumberAfter(status, "cumulative ", sep);
        // With these words the line describes the cumulative value and gives no figure to compare.
        // The p-value is still checked below, and there it has all its digits.
        if (!status.contains("just below 100")) {
            EXPECT_TRUE(ShowsValue(cumulative, 100 * (1 - upper), "exact cumulative %", 7))
                << status.toStdString();
        }
        EXPECT_TRUE(ShowsValue(NumberAfter(status, "p-value ", sep), upper, "p-value", 6))
            << status.toStdString();
        if (const auto critical = CentralCritical(n, d, 0.05)) {
            EXPECT_TRUE(
                ShowsValue(NumberAfter(status, "(5 %) ", sep), *critical, "critical F at 5 %", 6))
                << status.toStdString();
        }
    }

    // A picture's tick labels, drawn again on a recorder.
    void CheckTicks(const Picture& picture, const std::string& what) {
        if (!picture.draw) return;
        // The drawing function is run again on a canvas that records operations instead of
        // painting, so labels and their positions are read from the same code that paints the
        // picture, without looking at pixels.
        RecordingCanvas canvas;
        picture.draw(canvas);
        // The picture says in one of its own texts that its scale is logarithmic. That applies to
        // the F axis only; the y axis is always read as linear.
        bool logarithmic = false;
        for (const Op& op : canvas.Of(Op::Text))
            logarithmic = logarithmic || op.text.find("logarithmic") != std::string::npos;
        const AxisTicks ticks = ReadTicks(canvas);
        ++checked_.pictures;
        // Two labelled ticks are the least from which a scale can be derived, so an axis with one
        // or none is not judged by itself. A picture without a label on either axis fails below.
        if (ticks.x.size() >= 2) {
            EXPECT_TRUE(ReadTheirValues(ticks.x, logarithmic)) << what << ", F";
        }
        if (ticks.y.size() >= 2) {
            EXPECT_TRUE(ReadTheirValues(ticks.y, false)) << what << ", y";
        }
        EXPECT_FALSE(ticks.x.empty() && ticks.y.empty()) << what << ": no labelled tick";
    }

    void CheckCalculatorPicture() {
        const CalculatorControls& c = app_->Calculator().Controls();
        if (!c.graphView->isVisible()) return;
        const QString shows = c.graphView->accessibleDescription();
        // The accessible description tells whether there is a picture at all; while it begins with
        // "Waiting" there is nothing drawn to read.
        if (shows.startsWith("Waiting")) return;
        CheckTicks(c.graphView->Current(), shows.toStdString());
    }

    void CheckFTable() {
        const auto* table = Find<FTableWindow>();
        if (!table) return;
        const FTableControls& t = table->Controls();
        const auto alpha = oracle::Read(t.alphaEdit->text().toStdString());
        const bool alphaGood =
            alpha.kind == oracle::Reading::Kind::Number && alpha.value > 0 && alpha.value < 1;
        // One direction only: alpha outside the open interval from 0 to 1 must leave no table. A
        // good alpha without a table is allowed, since the lists of degrees of freedom may be
        // unusable.
        if (!alphaGood) {
            EXPECT_FALSE(table->Table().has_value()) << "a table for alpha " << alpha.value;
        }
        // The 0.05 fills the argument when alpha cannot be used. It is not expected to reach a
        // comparison, because the critical value is compared only beside a table, and the check
        // above rejects a table in that case.
        if (table->isVisible()) CheckCalculatorLine(*table, alphaGood ? alpha.value : 0.05);
        if (!table->Table()) return;
        ++checked_.tables;
        const FTableModel& model = table->Model();
        const char sep = SeparatorOf(table);
        // Numerators across, denominators down: a few cells of each table.
        for (int row = 0; row < std::min(model.rowCount(), 3); ++row)
            for (int column = 0; column < std::min(model.columnCount(), 3); ++column) {
                const QString num =
                    model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
                const QString den = model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
                // An infinite degree of freedom has no number that could be handed to the oracle,
                // so those rows and columns are passed over.
                if (num.contains("inf") || den.contains("inf")) continue;
                const QString cell = model.index(row, column).data().toString();
                const auto shown = NumbersIn(cell, sep);
                const auto expected = CentralCritical(num.toDouble(), den.toDouble(), alpha.value);
                if (!expected) continue;
                // A cell without a number becomes an empty optional and is reported as "no number
                // shown". No count of significant digits is passed, so the tolerance comes from
                // the decimals the cell really shows: 4.96 may be off by 0.005.
                EXPECT_TRUE(ShowsValue(shown.empty() ? std::nullopt : std::optional(shown[0]),
                                       *expected, "F table cell"))
                    << "numerator " << num.toStdString() << ", denominator " << den.toStdString()
                    << ", alpha " << alpha.value << ": " << cell.toStdString();
            }
    }

    // The line under the F table speaks of the calculation the calculator shows, and of no other.
    void CheckCalculatorLine(const FTableWindow& table, double alpha) {
        const CalculatorControls& c = app_->Calculator().Controls();
        const QString line = table.Controls().calculatorLine->text();
        const QString result = c.resultEdit->text();
        const bool shown = !result.isEmpty();
        // Compares two truths, so it fails both ways: a line about a calculation that is no longer
        // shown, and a calculation shown without its line.
        EXPECT_EQ(line.startsWith("Calculator: "), shown)
            << "the F table's line '" << line.toStdString() << "' beside the calculator's '"
            << result.toStdString() << "'";
        if (!shown || !line.startsWith("Calculator: ")) return;
        const char sep = SeparatorOf(&table);
        const auto numbers = NumbersIn(line, sep);
        ASSERT_GE(numbers.size(), 2u) << line.toStdString();
        const double n = c.numeratorEdit->text().toDouble();
        const double d = c.denominatorEdit->text().toDouble();
        const double F = oracle::Read(c.ftestEdit->text().toStdString()).value;
        // The line names the numerator first and the denominator second, and both must equal the
        // calculator's present fields exactly. This is what catches a line left over from an
        // earlier calculation.
        EXPECT_EQ(numbers[0].value, n) << line.toStdString();
        EXPECT_EQ(numbers[1].value, d) << line.toStdString();
        EXPECT_TRUE(ShowsValue(NumberAfter(line, "p-value ", sep), CentralUpper(n, d, F),
                               "the F table's p-value", 6))
            << line.toStdString();
        const auto critical = CentralCritical(n, d, alpha);
        if (table.Table() && critical) {
            // Section 2 begins after the second colon and space, and NumberAfter then moves on
            // past the next one, so the number compared is the one after the third colon. A change
            // in the wording of the line that adds or removes a colon has to be followed here.
            EXPECT_TRUE(ShowsValue(NumberAfter(line.section(": ", 2), ": ", sep), *critical,
                                   "the F table's critical F", 6))
                << line.toStdString();
        }
    }

    void CheckEffectSizes() {
        const auto* effect = Find<EffectSizeWindow>();
        if (!effect) return;
        const EffectSizeControls& e = effect->Controls();
        const auto read = [](const QLineEdit* edit) {
            return oracle::Read(edit->text().toStdString());
        };
        const auto F = read(e.ftestEdit);
        const auto df1 = read(e.df1Edit);
        const auto df2 = read(e.df2Edit);
        const bool numbers = F.kind == oracle::Reading::Kind::Number &&
                             df1.kind == oracle::Reading::Kind::Number &&
                             df2.kind == oracle::Reading::Kind::Number;
        const QString results = e.results->toPlainText();
        // Whether there should be results is decided from the fields alone. F may be 0, but
        // neither degree of freedom may, as each is a divisor or a parameter that has to be
        // positive. The kinds are tested first, so the values are compared only for real numbers.
        if (!numbers || F.value < 0 || df1.value <= 0 || df2.value <= 0) {
            EXPECT_TRUE(results.isEmpty())
                << "effect sizes beside " << F.value << ", " << df1.value << ", " << df2.value;
            return;
        }
        if (results.isEmpty()) return; // a level it does not take, said beside the fields
        ++checked_.effectSizes;
        const char sep = SeparatorOf(effect);
        // The confidence level is taken from the results and not from its field. Before the word
        // "interval" the second line holds the estimate and then the level, so the level is the
        // second number: 95 gives a = 1 - 95 / 100 = 0.05.
        const auto level = NumbersIn(results.section('\n', 1, 1).section("interval", 0, 0), sep);
        ASSERT_GE(level.size(), 2u) << results.toStdString();
        const double a = 1 - level[1].value / 100;
        const bool oneSided = e.oneSidedBox->isChecked();
        // The first line names the degrees of freedom in their order.
        const auto head = NumbersIn(results.section('\n', 0, 0), sep);
        ASSERT_GE(head.size(), 3u) << results.toStdString();
        EXPECT_TRUE(ShowsValue(head[0], df1.value, "effect sizes' numerator df"));
        EXPECT_TRUE(ShowsValue(head[1], df2.value, "effect sizes' denominator df"));
        // The limits come from turning the test round: the lower one is the noncentrality that
        // puts the observed F at the top of its distribution, the upper one at the bottom. For a =
        // 0.05 the lower tails are 0.975 and 0.025. One-sided puts all of a on the lower limit, at
        // 0.95, and leaves the upper one infinite.
        const double lambdaLow =
            LambdaForLowerTail(df1.value, df2.value, F.value, oneSided ? 1 - a : 1 - a / 2);
        const double lambdaHigh =
            oneSided ? INFINITY : LambdaForLowerTail(df1.value, df2.value, F.value, a / 2);
        const double N = df1.value + df2.value + 1;
        struct Line {
            const char* name;
            double estimate;
            std::function<double(double)> limit;
        };
        // The common term of all four formulas. For F 4 with 3 and 36 degrees of freedom x is 12
        // and N is 40: eta squared is 12 / 48 = 0.25, f the root of 12 / 36, about 0.577, omega
        // squared 9 / 49, about 0.184, and epsilon squared 9 / 48 = 0.1875. For a limit, lambda
        // takes the place of x. Infinity over infinity would be NaN, so the three bounded measures
        // give 1 there outright.
        const double x = F.value * df1.value;
        const Line lines[] = {
            {"Partial eta squared", x / (x + df2.value),
             [&](double l) { return std::isinf(l) ? 1 : l / (l + df2.value); }},
            {"Cohen's f", std::sqrt(x / df2.value),
             [&](double l) { return std::sqrt(l / df2.value); }},
            {"Partial omega squared", std::max(0.0, (x - df1.value) / (x - df1.value + N)),
             [&](double l) {
                 return std::isinf(l) ? 1 : std::max(0.0, (l - df1.value) / (l - df1.value + N));
             }},
            {"Partial epsilon squared", std::max(0.0, (x - df1.value) / (x + df2.value)),
             [&](double l) {
                 return std::isinf(l) ? 1 : std::max(0.0, (l - df1.value) / (l + df2.value));
             }},
        };
        for (const Line& line : lines) {
            const auto at = results.indexOf(QString::fromUtf8(line.name) + ": ");
            ASSERT_GE(at, 0) << line.name << " missing: " << results.toStdString();
            QString text = results.mid(at).section('\n', 0, 0);
            // The remark contains a 0 that NumbersIn would return as one more number and that
            // would upset the count of limits below.
            text.remove("(clamped at 0)");
            const auto estimate = NumbersIn(text.section(':', 1).section("interval", 0, 0), sep);
            const auto limits = NumbersIn(text.section('[', 1), sep);
            const std::string where = std::string(line.name) + " in '" + text.toStdString() + "'";
            ASSERT_FALSE(estimate.empty()) << where;
            EXPECT_TRUE(ShowsValue(estimate[0], line.estimate, where));
            ASSERT_FALSE(limits.empty()) << where;
            EXPECT_TRUE(ShowsValue(limits[0], line.limit(lambdaLow), where + ", lower limit"));
            // Decided for each measure by its own limit: at an infinite lambda the three bounded
            // ones still end at 1 and must show it as a second number, while Cohen's f has no
            // finite end and must say "infinity".
            if (std::isfinite(line.limit(lambdaHigh))) {
                ASSERT_EQ(limits.size(), 2u) << where;
                EXPECT_TRUE(ShowsValue(limits[1], line.limit(lambdaHigh), where + ", upper"));
            } else {
                EXPECT_TRUE(text.contains("infinity")) << where;
            }
        }
    }

    // The plan, analysis and inputs the power window's fields hold, as the oracle reads them;
    // nothing for a design this test does not know.
    struct PowerCase {
        power_oracle::Plan plan;
        Analysis analysis;
        double alpha = 0, power = 0, n = 0, f2 = 0, ratio = 0;
        bool valid = true;    // every input one the formulas take
        bool ordinary = true; // every input one of this test's good texts, which have answers
    };

    // Reads only the fields that the chosen design and analysis use, so a bad text in an unused
    // field does not make the case invalid. Quantities that are not read stay 0.
    std::optional<PowerCase> ReadPower(const PowerWindow& window) {
        const PowerControls& c = window.Controls();
        PowerCase p;
        bool known = false;
        for (const auto& [name, design] : kDesignNames)
            if (c.designBox->currentText().startsWith(name)) {
                p.plan.design = design;
                known = true;
            }
        if (!known) return std::nullopt;
        for (const auto& [name, analysis] : kAnalysisNames)
            if (c.analysisBox->currentText().startsWith(name)) p.analysis = analysis;
        // Besides returning the number it records two things: a text that is no number makes the
        // case invalid, and a text that is not literally one of this field's good texts makes it
        // not ordinary. Both flags can only be lowered from here on, so whatever value comes back
        // for an unreadable text cannot make the case valid again.
        const auto value = [&](NumberField* box) {
            const QString text = box->Editor()->text();
            const auto r = oracle::Read(text.toStdString());
            if (r.kind != oracle::Reading::Kind::Number) p.valid = false;
            bool good = false;
            for (const PowerTexts& field : kPowerTexts)
                if (c.*field.box == box)
                    for (const char* g : field.good)
                        good = good || text == g;
            p.ordinary = p.ordinary && good;
            return r.value;
        };
        using D = power_oracle::Design;
        const D d = p.plan.design;
        const bool regression = d == D::Regression || d == D::Increase;
        const bool repeated = d == D::Within || d == D::Between || d == D::Interaction;
        const Analysis a = p.analysis;
        if (a != Analysis::Criterion && a != Analysis::Compromise) p.alpha = value(c.alphaBox);
        if (a == Analysis::APriori || a == Analysis::Sensitivity || a == Analysis::Criterion)
            p.power = value(c.powerBox);
        if (a != Analysis::APriori) p.n = value(c.nBox);
        if (a == Analysis::Compromise) p.ratio = value(c.ratioBox);
        if (a != Analysis::Sensitivity) {
            // Only the regression designs offer a choice of effect measure. For the others the
            // index is ignored, whatever the box still holds, and the effect is f.
            const int kind = regression ? c.effectKindBox->currentIndex() : 0;
            if (kind == 0) {
                const double f = value(c.fBox);
                p.f2 = f * f;
                // The sign has to be tested before squaring: an f of -1 would give an f² of 1 and
                // pass the check at the end of this block.
                p.valid = p.valid && f > 0;
            } else if (kind == 1) {
                p.f2 = value(c.f2Box);
            } else if (d == D::Regression) {
                const double r2 = value(c.r2Box);
                p.valid = p.valid && r2 > 0 && r2 < 1;
                // An R² of 0.13 gives 0.13 / 0.87, about 0.149. For an increase the divisor uses
                // the full model: a change of 0.05 with a full R² of 0.3 gives 0.05 / 0.7, about
                // 0.071. The full R² must be below 1 to keep the divisor positive, and the change
                // cannot exceed it.
                p.f2 = r2 / (1 - r2);
            } else {
                const double change = value(c.r2ChangeBox);
                const double full = value(c.r2FullBox);
                p.valid = p.valid && full > 0 && full < 1 && change <= full;
                p.f2 = change / (1 - full);
            }
            p.valid = p.valid && p.f2 > 0;
        }
        if (!regression) p.plan.groups = value(c.groupsBox);
        if (d == D::Special) p.plan.numeratorDf = value(c.df1Box);
        if (regression) p.plan.predictors = value(c.predictorsBox);
        if (d == D::Increase) p.plan.tested = value(c.testedBox);
        if (repeated) {
            p.plan.measurements = value(c.measurementsBox);
            p.plan.rho = value(c.rhoBox);
        }
        if (d == D::Within || d == D::Interaction) p.plan.epsilon = value(c.epsilonBox);
        // Both ends are excluded, and a NaN fails both comparisons, so it is no probability
        // either.
        const auto probability = [](double v) { return v > 0 && v < 1; };
        if (a != Analysis::Criterion && a != Analysis::Compromise)
            p.valid = p.valid && probability(p.alpha);
        // Where the effect or N is being solved for, the power must lie above alpha: with no
        // effect at all the test already rejects with probability alpha, so a lower target would
        // have no solution to find.
        if (a == Analysis::APriori || a == Analysis::Sensitivity)
            p.valid = p.valid && probability(p.power) && p.power > p.alpha;
        if (a == Analysis::Criterion) p.valid = p.valid && probability(p.power);
        // Whether N is valid depends on the design's groups, predictors and measurements, so this
        // comes after the plan has been filled in.
        if (a != Analysis::APriori) p.valid = p.valid && power_oracle::ValidN(p.plan, p.n);
        if (a == Analysis::Compromise) p.valid = p.valid && p.ratio > 0;
        p.valid = p.valid && power_oracle::Valid(p.plan);
        return p;
    }

    void CheckPower() {
        const auto* window = Find<PowerWindow>();
        if (!window) return;
        const PowerControls& c = window->Controls();
        const QString results = c.results->toPlainText();
        const auto read = ReadPower(*window);
        if (!read) return;
        const PowerCase& p = *read;
        // An invalid case must be refused completely: no results, a reason in words, and nothing
        // to copy.
        if (!p.valid) {
            EXPECT_TRUE(results.isEmpty()) << "power results beside an input they cannot have";
            EXPECT_FALSE(window->Problem().isEmpty()) << "no reason given";
            EXPECT_FALSE(c.copyButton->isEnabled());
            return;
        }
        // Every good input of this test has an answer.
        if (results.isEmpty()) {
            // Without a result the window may be right, as some valid inputs have no answer within
            // its limits. With nothing but good texts that excuse is not accepted.
            EXPECT_FALSE(p.ordinary)
                << "no result; the window says: " << window->Problem().toStdString();
            return;
        }
        const char sep = SeparatorOf(window);
        // The number after a line's opening words.
        const auto shown = [&](const char* label) {
            // The added line breaks tie a label to the beginning of a line. Without them "power: "
            // would also be found inside "real N at the target power: ", and a wrong number would
            // be compared.
            return NumberAfter("\n" + results, "\n" + QString::fromUtf8(label), sep);
        };
        using power_oracle::At;
        std::optional<power_oracle::Answer> expected;
        const auto n = shown("N: ");
        ASSERT_TRUE(n);
        const bool anova = p.plan.design == power_oracle::Design::Anova;
        switch (p.analysis) {
        case Analysis::PostHoc:
            expected = At(p.plan, p.alpha, p.n, p.f2);
            break;
        case Analysis::APriori: {
            // The smallest N that reaches the power; the one-way analysis in whole groups.
            const double step = anova ? p.plan.groups : 1;
            EXPECT_TRUE(power_oracle::ValidN(p.plan, n->value)) << "N " << n->text;
            // The N that the window shows is fed to the oracle, so the power, degrees of freedom
            // and critical F further down are compared at that N. That it is the right N is shown
            // separately, by the power reached here and missed one step below.
            expected = At(p.plan, p.alpha, n->value, p.f2);
            ASSERT_TRUE(expected);
            EXPECT_GE(expected->power, p.power - 1e-9) << "N " << n->text << " falls short";
            if (anova) {
                EXPECT_EQ(std::fmod(n->value, p.plan.groups), 0) << "N " << n->text;
            }
            // Shows that N is the smallest: with 3 groups and N 60 the next candidate is 57 and
            // must fall short. It is skipped where there is no smaller candidate, either because
            // the design does not allow it or because a one-way plan would be left with a single
            // case per group, as with 3 groups and N 6.
            if (power_oracle::ValidN(p.plan, n->value - step) &&
                (!anova || n->value - step > step)) {
                const auto fewer = At(p.plan, p.alpha, n->value - step, p.f2);
                ASSERT_TRUE(fewer);
                EXPECT_LT(fewer->power, p.power + 1e-9) << "N " << n->value - step << " suffices";
            }
            // The fractional N at which the power equals the target. The displayed whole N is
            // passed as the upper end of the search, so a missing answer means the window's N does
            // not bound it.
            const auto real = power_oracle::RealN(p.plan, p.alpha, p.power, p.f2, n->value);
            ASSERT_TRUE(real) << "no real N below " << n->text;
            EXPECT_TRUE(ShowsValue(shown("real N at the target power: "), *real, "real N", 8));
            // Before whole groups: the smallest whole N that reaches the power by itself.
            if (const auto least = shown("smallest N before whole groups: ")) {
                const auto at = At(p.plan, p.alpha, least->value, p.f2);
                ASSERT_TRUE(at);
                EXPECT_GE(at->power, p.power - 1e-9) << "N " << least->text << " falls short";
                if (power_oracle::ValidN(p.plan, least->value - 1)) {
                    EXPECT_LT(At(p.plan, p.alpha, least->value - 1, p.f2)->power, p.power + 1e-9)
                        << "N " << least->value - 1 << " suffices";
                }
            }
            break;
        }
        case Analysis::Sensitivity: {
            // The remaining analyses work alike: the oracle solves for the unknown, and At is then
            // run with it to give a full answer. All five therefore end in the same comparisons
            // after the switch, and the shown unknown is checked there along with the rest.
            const auto f2 = power_oracle::SensitivityF2(p.plan, p.alpha, p.power, p.n);
            ASSERT_TRUE(f2);
            expected = At(p.plan, p.alpha, p.n, *f2);
            break;
        }
        case Analysis::Criterion: {
            const auto alpha = power_oracle::CriterionAlpha(p.plan, p.power, p.n, p.f2);
            ASSERT_TRUE(alpha);
            expected = At(p.plan, *alpha, p.n, p.f2);
            break;
        }
        case Analysis::Compromise: {
            const auto alpha = power_oracle::CompromiseAlpha(p.plan, p.ratio, p.n, p.f2);
            ASSERT_TRUE(alpha);
            expected = At(p.plan, *alpha, p.n, p.f2);
            break;
        }
        }
        ASSERT_TRUE(expected);
        // Counted only once an expected answer exists, so the total at the end does not include
        // refused or empty cases.
        ++checked_.power;
        const std::string where = "\n" + results.toStdString();
        EXPECT_TRUE(ShowsValue(n, expected->n, "N")) << where;
        EXPECT_TRUE(ShowsValue(shown("power: "), expected->power, "power")) << where;
        EXPECT_TRUE(ShowsValue(shown("alpha: "), expected->alpha, "alpha")) << where;
        EXPECT_TRUE(ShowsValue(shown("effect size f: "), std::sqrt(expected->f2), "f")) << where;
        // This one stands in the middle of the line for f, so it is searched for in the plain text
        // and not through the helper that ties labels to the beginning of a line.
        EXPECT_TRUE(ShowsValue(NumberAfter(results, "(f² ", sep), expected->f2, "f²")) << where;
        const auto df =
            NumbersIn(results.section("degrees of freedom: ", 1).section('\n', 0, 0), sep);
        // Exactly two, the numerator first. A number read as two because of a wrong separator
        // would show up here.
        ASSERT_EQ(df.size(), 2u) << where;
        EXPECT_TRUE(ShowsValue(df[0], expected->df1, "df1", 8)) << where;
        EXPECT_TRUE(ShowsValue(df[1], expected->df2, "df2", 8)) << where;
        EXPECT_TRUE(ShowsValue(shown("noncentrality λ: "), expected->lambda, "λ", 8)) << where;
        EXPECT_TRUE(ShowsValue(shown("critical F: "), expected->criticalF, "critical F", 8))
            << where;
        for (PictureBox* picture : {c.distributions, c.curve})
            CheckTicks(picture->Current(), picture->accessibleName().toStdString());
    }

    void CheckSeparators() {
        // Tool windows write the separator of the regional settings in force.
        const char sep = SeparatorOf(app_.get());
        if (auto* effect = Find<EffectSizeWindow>()) {
            const QString results = effect->Controls().results->toPlainText();
            const QString eta = results.section('\n', 1, 1);
            if (!eta.isEmpty()) {
                // A share of variance lies between 0 and 1, so it is written with a 0 or a 1
                // before the separator, and looking for that pair leaves commas in the wording out
                // of account.
                EXPECT_TRUE(eta.contains(QString("0") + sep) || eta.contains(QString("1") + sep))
                    << "not written with '" << sep << "': " << eta.toStdString();
            }
        }
        if (auto* power = Find<PowerWindow>()) {
            const QString results = power->Controls().results->toPlainText();
            const QString line = results.section("power: ", 1).section('\n', 0, 0);
            if (!line.isEmpty()) {
                EXPECT_TRUE(line.contains(sep)) << "power not written with '" << sep << "'";
            }
        }
    }

    // How many shown results each check confirmed.
    struct {
        // Raised by the checks after their preconditions have held, and read at the end of the
        // test to show that the session did reach results and not only refusals.
        int calculator = 0, tables = 0, effectSizes = 0, power = 0, pictures = 0;
    } checked_;
    // The single source of chance for a session. The test seeds it before the first Pick.
    std::mt19937_64 random_;
    std::unique_ptr<ApplicationWindow> app_;
    std::unique_ptr<ClosingWindow> closing_;
    // The window that plays the part of a message box. It is shown only inside the handler, and
    // TabInActiveWindow accepts it as a place where the focus may go.
    QWidget box_;
};

TEST_F(ProgramSession, EveryWindowShowsOnlyWhatItsInputsHaveAndTheOracleConfirms) {
    const std::uint64_t seed = EnvNumber("QUOTARA_SESSION_SEED", 20270101);
    const std::uint64_t steps = EnvNumber("QUOTARA_SESSION_STEPS", 300);
    random_.seed(seed);
    SessionLog log;
    for (std::uint64_t step = 0; step < steps; ++step) {
        std::string action;
        // Weights out of 20: typing in the calculator 4, Tab 2, buttons 3, menus 1, Esc 1, F table
        // 2, effect sizes 2, power 4 and regional settings 1. Changing a bound shifts the shares
        // of its neighbours and what a given seed does.
        const std::size_t kind = Pick(20);
        if (kind < 4)
            action = TypeInCalculator();
        else if (kind < 6)
            action = TabInActiveWindow();
        else if (kind < 9)
            action = PressCalculatorButton();
        else if (kind < 10)
            action = OpenFromMenu();
        else if (kind < 11)
            action = EscInActiveWindow();
        else if (kind < 13)
            action = UseFTable();
        else if (kind < 15)
            action = UseEffectSizes();
        else if (kind < 19)
            action = UsePower();
        else
            action = ChangeLocale();

        // All windows are checked after each action, not only the one that was used, because an
        // action in one can change another: the calculator feeds the line under the F table, and a
        // change of settings reaches them all.
        CheckNoInternalText();
        CheckCalculator();
        CheckCalculatorPicture();
        CheckFTable();
        CheckEffectSizes();
        CheckPower();
        CheckSeparators();

        const CalculatorControls& c = app_->Calculator().Controls();
        // The step is logged before the failure test, so the action that broke something is the
        // last one listed. The calculator's inputs and result are noted for each action, whichever
        // window it used.
        log.Add(action + " -> calculator [" + c.numeratorEdit->text().toStdString() + "|" +
                c.denominatorEdit->text().toStdString() + "|" + c.ftestEdit->text().toStdString() +
                "] '" + c.resultEdit->text().toStdString() + "'");
        // Catches failures from the actions as well as from the checks. The session ends at the
        // first bad step, since later steps would start from a state that is already wrong.
        if (HasFailure()) FAIL() << log.Where(seed, step, steps);
    }
    std::printf(
        "%llu steps from seed %llu: results confirmed: %d calculator, %d F tables, %d effect "
        "sizes, %d power, %d pictures' ticks\n",
        static_cast<unsigned long long>(steps), static_cast<unsigned long long>(seed),
        checked_.calculator, checked_.tables, checked_.effectSizes, checked_.power,
        checked_.pictures);
    // A session that never reached a result in a window has checked little there.
    EXPECT_GT(checked_.calculator, 0);
    // These totals depend on the length of the session: a very short QUOTARA_SESSION_STEPS can
    // fail here without any wrong result, simply because a window was never reached.
    EXPECT_GT(checked_.tables, 0);
    EXPECT_GT(checked_.effectSizes, 0);
    EXPECT_GT(checked_.power, 0);
    EXPECT_GT(checked_.pictures, 0);
}

} // namespace
} // namespace quotara::tests
