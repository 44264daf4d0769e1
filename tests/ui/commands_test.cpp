// The calculate command and the three graph commands.
#include "calculator_panel_fixture.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QToolTip>

#include "canvas.h"
#include <memory>

#include <vector>

namespace quotara::tests {
namespace {

using Commands = CalculatorPanelFixture;

// One row holds the texts typed into the three fields and what the window must show afterwards.
// The inputs are texts, not numbers, because the decimal separator is part of the test, as in
// "4,11".
struct Calculation {
    const char* num;
    const char* den;
    const char* F;
    const char* shown;
    bool densityEnabled;
    bool explanation; // the significance text and example in place of the graph buttons and graph
};

// The rows run one after another on the same window, so their order counts: F = 0 follows two rows
// that show the explanation and so proves that the graph buttons and the graph come back. The rows
// also sit on both sides of the limits: the density button is on at 10 and off at 10.5, and the
// explanation is absent at 20 and present at 20.5. Results below ten are padded with a space, as
// in " 9.4".
TEST_F(Commands, CalculateShowsTheResultAndArrangesTheButtons) {
    const std::vector<Calculation> rows = {
        {"1", "10", "4.11", "93.0", true, false}, {"2", "10", "0.1", " 9.4", true, false},
        {"1", "10", "10", "99.0", true, false},   {"1", "10", "10.5", "99.1", false, false},
        {"1", "10", "20", "99.9", false, false},  {"1", "10", "20.5", "99.9", false, true},
        {"1", "10", "25", "99.9", false, true},   {"1", "1", "0", "36.3", true, false},
        {"1", "10", "4,11", "93.0", true, false}, {"10", "10", "1.5", "73.3", true, false},
        {"3", "3", "4.1", "86.2", true, false},
    };
    for (const Calculation& c : rows) {
        Type(window->Controls().numeratorEdit, c.num);
        Type(window->Controls().denominatorEdit, c.den);
        Type(window->Controls().ftestEdit, c.F);
        // click() does not move the focus by itself, so the focus is moved first, as a user's
        // mouse would do it.
        Focus(window->Controls().calculateButton);
        window->Controls().calculateButton->click();
        const std::string what = std::string(c.num) + "/" + c.den + " at " + c.F;
        EXPECT_EQ(window->Controls().resultEdit->text(), c.shown) << what;
        EXPECT_EQ(window->Controls().probabilityGraphButton->isVisible(), !c.explanation) << what;
        EXPECT_EQ(window->Controls().ftestGraphButton->isVisible(), !c.explanation) << what;
        EXPECT_EQ(window->Controls().densityGraphButton->isVisible(), !c.explanation) << what;
        EXPECT_EQ(window->Controls().significanceText->isVisible(), c.explanation) << what;
        EXPECT_EQ(window->Controls().examplePicture->isVisible(), c.explanation) << what;
        EXPECT_EQ(window->Controls().graphView->isVisible(), !c.explanation) << what;
        // Being enabled is checked apart from being visible: in the explanation rows these two
        // buttons are hidden but still enabled.
        EXPECT_TRUE(window->Controls().probabilityGraphButton->isEnabled() &&
                    window->Controls().ftestGraphButton->isEnabled())
            << what;
        EXPECT_EQ(window->Controls().densityGraphButton->isEnabled(), c.densityEnabled) << what;
        EXPECT_EQ(window->Controls().probabilityGraphButton->findChild<QLabel*>()->text(),
                  "See probability graph");
        // Calculating draws no graph by itself, so this point still has the pale green it has when
        // no graph is drawn.
        EXPECT_EQ(PicturePixel(100, 100), kPaleGreen) << what;
    }
    // The sink is not cleared between rows, so one check covers messages and errors from the whole
    // table.
    EXPECT_TRUE(sink.messages.isEmpty() && sink.errors.isEmpty())
        << sink.messages.join('|').toStdString() << sink.errors.join('|').toStdString();
}

// The value is typed with a point although the settings say comma: reading accepts the point,
// while the result is written with the saved separator.
TEST_F(Commands, CalculateShowsTheSavedSeparator) {
    Open(kCommaLocale);
    Type(window->Controls().ftestEdit, "4.11");
    window->Calculate();
    EXPECT_EQ(window->Controls().resultEdit->text(), "93,0");
}

TEST_F(Commands, CalculateRefusesEmptyAndNegativeValues) {
    window->Controls().ftestEdit->setText("");
    window->Calculate();
    EXPECT_EQ(sink.messages, QStringList{"Please enter the F-test value"});
    EXPECT_EQ(sink.titles, QStringList{"F-test calculator"});

    // A refused value changes nothing, like the empty field: the graph buttons stay off, the
    // explanation shown for large values stays, and the probability button keeps its caption.
    for (const char* negative : {"-1", "-0,5", "-1e-300"}) {
        // Calculating 25 first brings up the explanation, so there is a state that a refused value
        // could wrongly reset. The negatives cover a comma as separator and, with -1e-300, a value
        // that would look like zero after any rounding.
        Type(window->Controls().ftestEdit, "25");
        window->Calculate();
        ASSERT_TRUE(window->Controls().significanceText->isVisible());
        Type(window->Controls().ftestEdit, negative);
        const CalculatorControls& c = window->Controls();
        // Typing the negative value has already switched the button off. Asserting this before the
        // command means that the checks below show that Calculate did not switch it on again.
        ASSERT_FALSE(c.probabilityGraphButton->isEnabled());
        window->Calculate();
        // Messages pile up over the loop and the empty-field case, so the newest one is compared.
        EXPECT_EQ(sink.messages.last(), "Please enter an F-test value of 0 or more") << negative;
        EXPECT_TRUE(c.significanceText->isVisible()) << negative;
        EXPECT_TRUE(c.examplePicture->isVisible()) << negative;
        for (QWidget* b : {static_cast<QWidget*>(c.probabilityGraphButton),
                           static_cast<QWidget*>(c.ftestGraphButton),
                           static_cast<QWidget*>(c.densityGraphButton)})
            EXPECT_FALSE(b->isEnabled() || b->isVisible()) << negative;
        EXPECT_EQ(c.resultEdit->text(), "") << negative;
    }
}

TEST_F(Commands, CalculateWithUnreadableValueKeepsItsFirstSteps) {
    Type(window->Controls().ftestEdit, "abc");
    // Enabled by hand because click() does nothing on a disabled button, and the command has to
    // run with the unreadable text.
    window->Controls().calculateButton->setEnabled(true);
    window->Controls().calculateButton->click();
    EXPECT_EQ(sink.errors, QStringList{"'abc' is not a valid floating point value."});
    EXPECT_TRUE(window->Controls().probabilityGraphButton->isEnabled()); // done before the read
    EXPECT_EQ(window->Controls().probabilityGraphButton->findChild<QLabel*>()->text(),
              "See cumulative probabilty (significance) graph");

    // A degree-of-freedom text that is no integer stops the command before a result.
    Type(window->Controls().ftestEdit, "2");
    // The numerator is a valid 3, so the error must name the denominator's text. The fields are
    // set directly, and the result gets a marker word last, so that a command that wrote or
    // cleared the result would be noticed.
    window->Controls().denominatorEdit->setText("x");
    window->Controls().numeratorEdit->setText("3");
    window->Controls().resultEdit->setText("kept");
    window->Controls().calculateButton->click();
    EXPECT_EQ(sink.errors.last(), "'x' is not a valid integer value.");
    EXPECT_EQ(window->Controls().resultEdit->text(), "kept");
}

// Red marker pixels that tell the two graphs apart for 1 and 10 at 4.11 (result 93.0): the
// probability graph marks F at x = 116, the F-test graph marks the probability at x = 348.
bool ProbGraphShown(const CalculatorPanel& window) {
    // The mask drops the alpha byte, so that only red, green and blue are compared.
    return (window.Controls().graphView->Image().pixel(116, 229) & 0xFFFFFF) == kRed;
}
bool FtestGraphShown(const CalculatorPanel& window) {
    return (window.Controls().graphView->Image().pixel(348, 229) & 0xFFFFFF) == kRed;
}

// Calculate runs first because the F-test graph marks the probability, which comes from the
// result. Drawing the second graph must also remove the first one's marker, otherwise both pixels
// would be red.
TEST_F(Commands, GraphButtonsEachDrawTheirOwnGraph) {
    window->Calculate();
    window->ShowFtestGraph();
    EXPECT_TRUE(FtestGraphShown(*window));
    window->ShowProbabilityGraph();
    EXPECT_TRUE(ProbGraphShown(*window));
    EXPECT_FALSE(FtestGraphShown(*window));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(Commands, GraphCommandsRefuseValuesAboveTwentyAndBelowZero) {
    struct Refusal {
        const char* F;
        const char* message;
    };
    // 20.01 lies just above the limit, and the end of the test draws at 20, so the limit itself is
    // allowed.
    for (const Refusal& r : {Refusal{"20.01", "Sorry, graph cannot be made for F-test values > 20"},
                             Refusal{"-3", "Please enter an F-test value of 0 or more"}}) {
        Type(window->Controls().ftestEdit, r.F);
        // Called through a local pointer: g++ 12 instruments ->* on the fixture's member wrongly
        // under the sanitizers.
        CalculatorPanel* panel = window;
        for (auto click :
             {&CalculatorPanel::ShowProbabilityGraph, &CalculatorPanel::ShowFtestGraph}) {
            // Cleared before each command so that the comparison demands exactly one message from
            // that command and none left over from the previous one.
            sink.messages.clear();
            (panel->*click)();
            EXPECT_EQ(sink.messages, QStringList{r.message}) << r.F;
            EXPECT_EQ(PicturePixel(100, 100), kPaleGreen) << "nothing drawn for " << r.F;
        }
    }
    // Refused F-test graph, corrected value, then the probability button: the probability graph.
    Type(window->Controls().ftestEdit, "4,11");
    // The edit has cleared the result and no calculation follows, so the matching result is put in
    // by hand; 93.0 belongs to 4.11 with 1 and 10 degrees of freedom, for which the marker
    // positions hold.
    window->Controls().resultEdit->setText("93.0");
    window->ShowProbabilityGraph();
    EXPECT_TRUE(ProbGraphShown(*window));

    Type(window->Controls().ftestEdit, "20");
    window->Controls().resultEdit->setText("99.9");
    sink.messages.clear();
    window->ShowFtestGraph();
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_NE(PicturePixel(100, 100), kPaleGreen);
}

TEST_F(Commands, AGraphAfterAnUnreadableValueDrawsOnceTheValueIsRead) {
    Type(window->Controls().ftestEdit, "x");
    // The button is enabled by hand so that the click reaches the command. The failed read must
    // leave nothing behind that makes the next graph command draw the wrong graph or none.
    window->Controls().ftestGraphButton->setEnabled(true);
    window->Controls().ftestGraphButton->click();
    EXPECT_EQ(sink.errors.size(), 1);
    Type(window->Controls().ftestEdit, "4.11");
    window->Controls().resultEdit->setText("93.0");
    window->ShowProbabilityGraph();
    EXPECT_TRUE(ProbGraphShown(*window));
}

// The density graph takes values above 0 up to and including 10: 0 and 10.01 are refused, 10 is
// drawn. The last row has to be a drawn one, because the probability graph after the loop is meant
// to follow a density graph and its table.
TEST_F(Commands, DensityCommandLimitsAndRebuildOfTheQuantileTable) {
    struct Row {
        const char* F;
        const char* message; // nullptr: drawn
    };
    for (const Row& r :
         {Row{"10.01", "Sorry, the density graph cannot be made for F-test values > 10"},
          Row{"0", "Sorry, the density graph cannot be made for F-test values of 0 or less"},
          Row{"-1", "Sorry, the density graph cannot be made for F-test values of 0 or less"},
          Row{"10", nullptr}, Row{"2,5", nullptr}}) {
        Type(window->Controls().ftestEdit, r.F);
        window->Controls().resultEdit->setText("99.0");
        sink.messages.clear();
        window->ShowDensityGraph();
        if (r.message) {
            EXPECT_EQ(sink.messages, QStringList{r.message}) << r.F;
            EXPECT_EQ(PicturePixel(100, 100), kPaleGreen) << r.F;
        } else {
            EXPECT_TRUE(sink.messages.isEmpty()) << r.F;
            // The description names the kind of graph, which a pixel could not tell as reliably
            // for values with different curves.
            EXPECT_TRUE(window->Controls().graphView->accessibleDescription().startsWith(
                "Probability density graph"))
                << r.F;
        }
    }
    // After the density graph, the probability graph is drawn from its own table.
    window->ShowProbabilityGraph();
    EXPECT_TRUE(window->Controls().graphView->accessibleDescription().startsWith(
        "Cumulative probability graph"));
}

// The waiting screen an edit draws shows the separator in force in its tick labels.
TEST_F(Commands, EveryCommandPutsTheSavedSeparatorBack) {
    // Taken before any command, this is the waiting screen with points in its tick labels. The
    // edit after each command must redraw exactly this picture, so a comma left in force by a
    // command would show up as a difference.
    const QImage withPoint = window->Controls().graphView->Image();
    QLineEdit* ftest = window->Controls().ftestEdit;
    CalculatorPanel* panel = window;
    // The settings changed to a comma meanwhile; the point typed is read at the second try.
    for (auto command : {&CalculatorPanel::Calculate, &CalculatorPanel::ShowProbabilityGraph,
                         &CalculatorPanel::ShowDensityGraph}) {
        ChangeLocale(kCommaLocale);
        (panel->*command)();
        // Adding a digit at the end counts as an edit but keeps the text a valid number: 4.11
        // becomes 4.111, then 4.1111, so the value stays within the limits of the next command.
        QTest::keyClick(ftest, Qt::Key_End);
        QTest::keyClick(ftest, '1');
        EXPECT_EQ(window->Controls().graphView->Image(), withPoint) << ftest->text().toStdString();
    }
    EXPECT_TRUE(sink.errors.isEmpty());
}

TEST_F(Commands, ResultDetailsComeWithAResultAndGoWithIt) {
    QLineEdit* result = window->Controls().resultEdit;
    EXPECT_TRUE(result->toolTip().isEmpty()); // the start's 93 was not calculated
    const auto hasCopyDetails = [&] {
        // The caller owns the returned menu, so it is held in a unique_ptr. Building a new one for
        // each call makes the entries reflect the window's state at that moment.
        std::unique_ptr<QMenu> menu(window->CreateResultMenu());
        for (QAction* action : menu->actions())
            if (action->text() == "Copy details") return true;
        return false;
    };
    EXPECT_FALSE(hasCopyDetails());

    Type(window->Controls().numeratorEdit, "1");
    Type(window->Controls().denominatorEdit, "1");
    Type(window->Controls().ftestEdit, "1");
    window->Calculate();
    // With 1 and 1 degrees of freedom the exact cumulative probability is (2/π)·atan(√F), which is
    // 0.5 at F = 1. That makes both the 50 % and the p-value in the tooltip easy to confirm by
    // hand, next to the 54.9 in the field.
    ASSERT_EQ(result->text(), "54.9");
    const QString tip = result->toolTip();
    EXPECT_TRUE(tip.contains("Exact cumulative probability: 50 %")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("p-value P(X > F): 0.5")) << tip.toStdString();
    const QImage before = window->Controls().graphView->Image();

    std::unique_ptr<QMenu> menu(window->CreateResultMenu());
    QAction* copy = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Copy details") copy = action;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(menu->actions().size() > 2); // the usual entries stay
    // Emptied first, so that text from earlier cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    // The copied block first says what it belongs to, then what the tooltip says.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "F-test value 1 with 1 and 1 degrees of freedom (numerator and denominator)\n" + tip);
    // Nothing else moved.
    EXPECT_EQ(result->text(), "54.9");
    EXPECT_TRUE(window->Controls().probabilityGraphButton->isEnabled());
    EXPECT_EQ(window->Controls().graphView->Image(), before);

    QTest::keyClicks(window->Controls().ftestEdit, "5"); // an edit clears them with the result
    EXPECT_TRUE(result->toolTip().isEmpty());
    EXPECT_FALSE(hasCopyDetails());
}

// Hovering the result shows its details; an edit that clears the result takes them down at once.
TEST_F(Commands, AnEditTakesTheResultsTooltipDownWithTheResult) {
    QLineEdit* result = window->Controls().resultEdit;
    Type(window->Controls().ftestEdit, "1.5");
    window->Calculate();
    const QString tip = result->toolTip();
    ASSERT_FALSE(tip.isEmpty());
    // The tooltip is shown directly, which avoids depending on mouse movement and the hover delay.
    // Passing the result field as the widget ties the tooltip to it.
    QToolTip::showText(result->mapToGlobal(QPoint(5, 5)), tip, result);
    ASSERT_TRUE(QToolTip::isVisible());
    Focus(window->Controls().numeratorEdit);
    QTest::keyClick(window->Controls().numeratorEdit, Qt::Key_2);
    EXPECT_FALSE(QToolTip::isVisible());

    // Another widget's tooltip is not the result's to take down.
    QToolTip::showText(QPoint(10, 10), "something else", window->Controls().ftestEdit);
    ASSERT_TRUE(QToolTip::isVisible());
    QTest::keyClick(window->Controls().numeratorEdit, Qt::Key_3);
    EXPECT_TRUE(QToolTip::isVisible());
    // The tooltip belongs to the whole application, so it is hidden here and does not carry over
    // into the next test.
    QToolTip::hideText();
}

} // namespace
} // namespace quotara::tests
