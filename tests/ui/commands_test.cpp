// The calculate command and the three graph commands.
#include "main_window_fixture.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QToolTip>

#include "canvas.h"
#include <memory>

#include <vector>

namespace quotara::tests {
namespace {

using Commands = MainWindowFixture;

struct Calculation {
    const char* num;
    const char* den;
    const char* F;
    const char* shown;
    bool densityEnabled;
    bool explanation; // the significance text and example in place of the graph buttons and graph
};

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
        Type(form->Controls().numeratorEdit, c.num);
        Type(form->Controls().denominatorEdit, c.den);
        Type(form->Controls().ftestEdit, c.F);
        Focus(form->Controls().calculateButton);
        form->Controls().calculateButton->click();
        const std::string what = std::string(c.num) + "/" + c.den + " at " + c.F;
        EXPECT_EQ(form->Controls().resultEdit->text(), c.shown) << what;
        EXPECT_EQ(form->Controls().probabilityGraphButton->isVisible(), !c.explanation) << what;
        EXPECT_EQ(form->Controls().ftestGraphButton->isVisible(), !c.explanation) << what;
        EXPECT_EQ(form->Controls().densityGraphButton->isVisible(), !c.explanation) << what;
        EXPECT_EQ(form->Controls().significanceText->isVisible(), c.explanation) << what;
        EXPECT_EQ(form->Controls().examplePicture->isVisible(), c.explanation) << what;
        EXPECT_EQ(form->Controls().graphView->isVisible(), !c.explanation) << what;
        EXPECT_TRUE(form->Controls().probabilityGraphButton->isEnabled() &&
                    form->Controls().ftestGraphButton->isEnabled())
            << what;
        EXPECT_EQ(form->Controls().densityGraphButton->isEnabled(), c.densityEnabled) << what;
        EXPECT_EQ(form->Controls().probabilityGraphButton->findChild<QLabel*>()->text(),
                  "See probability graph");
        EXPECT_EQ(PicturePixel(100, 100), kPaleGreen) << what;
    }
    EXPECT_TRUE(sink.messages.isEmpty() && sink.errors.isEmpty())
        << sink.messages.join('|').toStdString() << sink.errors.join('|').toStdString();
}

TEST_F(Commands, CalculateShowsTheSavedSeparator) {
    Open(kCommaLocale);
    Type(form->Controls().ftestEdit, "4.11");
    form->Calculate();
    EXPECT_EQ(form->Controls().resultEdit->text(), "93,0");
}

TEST_F(Commands, CalculateRefusesEmptyAndNegativeValues) {
    form->Controls().ftestEdit->setText("");
    form->Calculate();
    EXPECT_EQ(sink.messages, QStringList{"Please enter the F-test value"});

    // A refused value changes nothing, like the empty field: the graph buttons stay off, the
    // explanation shown for large values stays, and the probability button keeps its caption.
    for (const char* negative : {"-1", "-0,5", "-1e-300"}) {
        Type(form->Controls().ftestEdit, "25");
        form->Calculate();
        ASSERT_TRUE(form->Controls().significanceText->isVisible());
        Type(form->Controls().ftestEdit, negative);
        const MainWindowControls& c = form->Controls();
        ASSERT_FALSE(c.probabilityGraphButton->isEnabled());
        form->Calculate();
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
    Type(form->Controls().ftestEdit, "abc");
    form->Controls().calculateButton->setEnabled(true);
    form->Controls().calculateButton->click();
    EXPECT_EQ(sink.errors, QStringList{"'abc' is not a valid floating point value."});
    EXPECT_TRUE(form->Controls().probabilityGraphButton->isEnabled()); // done before the read
    EXPECT_EQ(form->Controls().probabilityGraphButton->findChild<QLabel*>()->text(),
              "See cumulative probabilty (significance) graph");

    // A degree-of-freedom text that is no integer stops the command before a result.
    Type(form->Controls().ftestEdit, "2");
    form->Controls().denominatorEdit->setText("x");
    form->Controls().numeratorEdit->setText("3");
    form->Controls().resultEdit->setText("kept");
    form->Controls().calculateButton->click();
    EXPECT_EQ(sink.errors.last(), "'x' is not a valid integer value.");
    EXPECT_EQ(form->Controls().resultEdit->text(), "kept");
}

// Red marker pixels that tell the two graphs apart for 1 and 10 at 4.11 (result 93.0): the
// probability graph marks F at x = 116, the F-test graph marks the probability at x = 348.
bool ProbGraphShown(const MainWindow& form) {
    return (form.Controls().graphView->Image().pixel(116, 229) & 0xFFFFFF) == kRed;
}
bool FtestGraphShown(const MainWindow& form) {
    return (form.Controls().graphView->Image().pixel(348, 229) & 0xFFFFFF) == kRed;
}

TEST_F(Commands, GraphButtonsDrawTheirGraphAndClearTheFtestRequest) {
    form->Calculate();
    form->ShowFtestGraph();
    EXPECT_TRUE(FtestGraphShown(*form));
    form->ShowProbabilityGraph();
    EXPECT_TRUE(ProbGraphShown(*form));
    EXPECT_FALSE(FtestGraphShown(*form));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(Commands, GraphCommandsRefuseValuesAboveTwentyAndBelowZero) {
    struct Refusal {
        const char* F;
        const char* message;
    };
    for (const Refusal& r : {Refusal{"20.01", "Sorry, graph cannot be made for F-test values > 20"},
                             Refusal{"-3", "Please enter an F-test value of 0 or more"}}) {
        Type(form->Controls().ftestEdit, r.F);
        for (auto click : {&MainWindow::ShowProbabilityGraph, &MainWindow::ShowFtestGraph}) {
            sink.messages.clear();
            (form.get()->*click)();
            EXPECT_EQ(sink.messages, QStringList{r.message}) << r.F;
            EXPECT_EQ(PicturePixel(100, 100), kPaleGreen) << "nothing drawn for " << r.F;
        }
    }
    // Refused F-test graph, corrected value, then the probability button: the probability graph.
    Type(form->Controls().ftestEdit, "4,11");
    form->Controls().resultEdit->setText("93.0");
    form->ShowProbabilityGraph();
    EXPECT_TRUE(ProbGraphShown(*form));

    Type(form->Controls().ftestEdit, "20");
    form->Controls().resultEdit->setText("99.9");
    sink.messages.clear();
    form->ShowFtestGraph();
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_NE(PicturePixel(100, 100), kPaleGreen);
}

TEST_F(Commands, UnreadableValueClearsTheFtestRequestToo) {
    Type(form->Controls().ftestEdit, "x");
    form->Controls().ftestGraphButton->setEnabled(true);
    form->Controls().ftestGraphButton->click();
    EXPECT_EQ(sink.errors.size(), 1);
    Type(form->Controls().ftestEdit, "4.11");
    form->Controls().resultEdit->setText("93.0");
    form->ShowProbabilityGraph();
    EXPECT_TRUE(ProbGraphShown(*form));
}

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
        Type(form->Controls().ftestEdit, r.F);
        form->Controls().resultEdit->setText("99.0");
        sink.messages.clear();
        form->ShowDensityGraph();
        if (r.message) {
            EXPECT_EQ(sink.messages, QStringList{r.message}) << r.F;
            EXPECT_EQ(PicturePixel(100, 100), kPaleGreen) << r.F;
        } else {
            EXPECT_TRUE(sink.messages.isEmpty()) << r.F;
            EXPECT_TRUE(form->Controls().graphView->accessibleDescription().startsWith(
                "Probability density graph"))
                << r.F;
        }
    }
    // After the density graph, the probability graph is drawn from its own table.
    form->ShowProbabilityGraph();
    EXPECT_TRUE(form->Controls().graphView->accessibleDescription().startsWith(
        "Cumulative probability graph"));
}

// The waiting screen an edit draws shows the separator in force in its tick labels.
TEST_F(Commands, EveryCommandPutsTheSavedSeparatorBack) {
    const QImage withPoint = form->Controls().graphView->Image();
    QLineEdit* ftest = form->Controls().ftestEdit;
    // The settings changed to a comma meanwhile; the point typed is read at the second try.
    for (auto command : {&MainWindow::Calculate, &MainWindow::ShowProbabilityGraph,
                         &MainWindow::ShowDensityGraph}) {
        ChangeLocale(kCommaLocale);
        (form.get()->*command)();
        QTest::keyClick(ftest, Qt::Key_End);
        QTest::keyClick(ftest, '1');
        EXPECT_EQ(form->Controls().graphView->Image(), withPoint) << ftest->text().toStdString();
    }
    EXPECT_TRUE(sink.errors.isEmpty());
}

TEST_F(Commands, ResultDetailsComeWithAResultAndGoWithIt) {
    QLineEdit* result = form->Controls().resultEdit;
    EXPECT_TRUE(result->toolTip().isEmpty()); // the start's 93 was not calculated
    const auto hasCopyDetails = [&] {
        std::unique_ptr<QMenu> menu(form->CreateResultMenu());
        for (QAction* action : menu->actions())
            if (action->text() == "Copy details") return true;
        return false;
    };
    EXPECT_FALSE(hasCopyDetails());

    Type(form->Controls().numeratorEdit, "1");
    Type(form->Controls().denominatorEdit, "1");
    Type(form->Controls().ftestEdit, "1");
    form->Calculate();
    ASSERT_EQ(result->text(), "54.9");
    const QString tip = result->toolTip();
    EXPECT_TRUE(tip.contains("Exact cumulative probability: 50 %")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("p-value P(X > F): 0.5")) << tip.toStdString();
    const QImage before = form->Controls().graphView->Image();

    std::unique_ptr<QMenu> menu(form->CreateResultMenu());
    QAction* copy = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Copy details") copy = action;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(menu->actions().size() > 2); // the usual entries stay
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    // The copied block first says what it belongs to, then what the tooltip says.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "F-test value 1 with 1 and 1 degrees of freedom (numerator and denominator)\n" + tip);
    // Nothing else moved.
    EXPECT_EQ(result->text(), "54.9");
    EXPECT_TRUE(form->Controls().probabilityGraphButton->isEnabled());
    EXPECT_EQ(form->Controls().graphView->Image(), before);

    QTest::keyClicks(form->Controls().ftestEdit, "5"); // an edit clears them with the result
    EXPECT_TRUE(result->toolTip().isEmpty());
    EXPECT_FALSE(hasCopyDetails());
}

// Hovering the result shows its details; an edit that clears the result takes them down at once.
TEST_F(Commands, AnEditTakesTheResultsTooltipDownWithTheResult) {
    QLineEdit* result = form->Controls().resultEdit;
    Type(form->Controls().ftestEdit, "1.5");
    form->Calculate();
    const QString tip = result->toolTip();
    ASSERT_FALSE(tip.isEmpty());
    QToolTip::showText(result->mapToGlobal(QPoint(5, 5)), tip, result);
    ASSERT_TRUE(QToolTip::isVisible());
    Focus(form->Controls().numeratorEdit);
    QTest::keyClick(form->Controls().numeratorEdit, Qt::Key_2);
    EXPECT_FALSE(QToolTip::isVisible());

    // Another widget's tooltip is not the result's to take down.
    QToolTip::showText(QPoint(10, 10), "something else", form->Controls().ftestEdit);
    ASSERT_TRUE(QToolTip::isVisible());
    QTest::keyClick(form->Controls().numeratorEdit, Qt::Key_3);
    EXPECT_TRUE(QToolTip::isVisible());
    QToolTip::hideText();
}

} // namespace
} // namespace quotara::tests
