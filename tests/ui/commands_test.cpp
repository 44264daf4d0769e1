// The calculate command and the three graph commands.
#include "form_fixture.h"
#include "platform/canvas.h"

#include <vector>

namespace quotara::testing {
namespace {

using Commands = FormTest;

struct Calculation {
    const char* num;
    const char* den;
    const char* F;
    const char* shown;
    bool densityEnabled;
    bool explanation; // Memo2 and Image2 in place of the graph buttons and Image1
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
        Type(form->Edit1, c.num);
        Type(form->Edit2, c.den);
        Type(form->Edit3, c.F);
        Focus(form->Button1);
        form->Button1->click();
        const std::string what = std::string(c.num) + "/" + c.den + " at " + c.F;
        EXPECT_EQ(form->Edit4->text(), c.shown) << what;
        EXPECT_EQ(form->Button3->isVisible(), !c.explanation) << what;
        EXPECT_EQ(form->Button4->isVisible(), !c.explanation) << what;
        EXPECT_EQ(form->Button5->isVisible(), !c.explanation) << what;
        EXPECT_EQ(form->Memo2->isVisible(), c.explanation) << what;
        EXPECT_EQ(form->Image2->isVisible(), c.explanation) << what;
        EXPECT_EQ(form->Image1->isVisible(), !c.explanation) << what;
        EXPECT_TRUE(form->Button3->isEnabled() && form->Button4->isEnabled()) << what;
        EXPECT_EQ(form->Button5->isEnabled(), c.densityEnabled) << what;
        EXPECT_EQ(form->Button3->Caption(), "See probability graph");
        EXPECT_EQ(PicturePixel(100, 100), clMoneyGreen) << what;
    }
    EXPECT_TRUE(sink.messages.isEmpty() && sink.errors.isEmpty())
        << sink.messages.join('|').toStdString() << sink.errors.join('|').toStdString();
}

TEST_F(Commands, CalculateShowsTheSavedSeparator) {
    form->State().SavedDecimalSeparator = ',';
    DecimalSeparator = ',';
    Type(form->Edit3, "4.11");
    form->Button1Click();
    EXPECT_EQ(form->Edit4->text(), "93,0");
}

TEST_F(Commands, CalculateRefusesEmptyAndNegativeValues) {
    form->Edit3->setText("");
    form->Button1Click();
    EXPECT_EQ(sink.messages, QStringList{"Please enter the F-test value"});

    Type(form->Edit3, "-1");
    form->Memo2->show(); // step 2 still runs before the value is read
    form->Button1Click();
    EXPECT_EQ(sink.messages.last(), "Please enter an F-test value of 0 or more");
    EXPECT_FALSE(form->Memo2->isVisible());
    EXPECT_EQ(form->Edit4->text(), "");
    EXPECT_EQ(form->State().FtestValue, 4.1);
}

TEST_F(Commands, CalculateWithUnreadableValueKeepsItsFirstSteps) {
    Type(form->Edit3, "abc");
    form->Button1->setEnabled(true);
    form->Button1->click();
    EXPECT_EQ(sink.errors, QStringList{"'abc' is not a valid floating point value."});
    EXPECT_TRUE(form->Button3->isEnabled()); // step 2 happened
    EXPECT_EQ(form->Button3->Caption(), "See cumulative probabilty (significance) graph");

    // A degree-of-freedom text that is no integer stops the command after DFnum is stored.
    Type(form->Edit3, "2");
    form->Edit2->setText("x");
    form->Edit1->setText("3");
    form->Edit4->setText("kept");
    form->Button1->click();
    EXPECT_EQ(sink.errors.last(), "'x' is not a valid integer value.");
    EXPECT_EQ(form->State().DFnum, 3);
    EXPECT_EQ(form->Edit4->text(), "kept");
}

// Red marker pixels that tell the two graphs apart for 1 and 10 at 4.11 (result 93.0): the
// probability graph marks F at x = 116, the F-test graph marks the probability at x = 348.
bool ProbGraphShown(const TForm1& form) {
    return (form.Image1->Image().pixel(116, 229) & 0xFFFFFF) == clRed;
}
bool FtestGraphShown(const TForm1& form) {
    return (form.Image1->Image().pixel(348, 229) & 0xFFFFFF) == clRed;
}

TEST_F(Commands, GraphButtonsDrawTheirGraphAndClearTheFtestRequest) {
    form->Button1Click();
    form->Button4Click();
    EXPECT_TRUE(FtestGraphShown(*form));
    EXPECT_FALSE(form->State().WantFtestGraph);
    form->Button3Click();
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
        Type(form->Edit3, r.F);
        for (auto click : {&TForm1::Button3Click, &TForm1::Button4Click}) {
            sink.messages.clear();
            (form.get()->*click)();
            EXPECT_EQ(sink.messages, QStringList{r.message}) << r.F;
            EXPECT_FALSE(form->State().WantFtestGraph) << r.F;
            EXPECT_EQ(PicturePixel(100, 100), clMoneyGreen) << "nothing drawn for " << r.F;
        }
    }
    // Refused F-test graph, corrected value, then Button3: the probability graph.
    Type(form->Edit3, "4,11");
    form->Edit4->setText("93.0");
    form->Button3Click();
    EXPECT_TRUE(ProbGraphShown(*form));

    Type(form->Edit3, "20");
    form->Edit4->setText("99.9");
    sink.messages.clear();
    form->Button4Click();
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_NE(PicturePixel(100, 100), clMoneyGreen);
}

TEST_F(Commands, UnreadableValueClearsTheFtestRequestToo) {
    Type(form->Edit3, "x");
    form->Button4->setEnabled(true);
    form->Button4->click();
    EXPECT_EQ(sink.errors.size(), 1);
    EXPECT_FALSE(form->State().WantFtestGraph);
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
        Type(form->Edit3, r.F);
        form->Edit4->setText("99.0");
        sink.messages.clear();
        form->Button5Click();
        if (r.message) {
            EXPECT_EQ(sink.messages, QStringList{r.message}) << r.F;
            EXPECT_EQ(PicturePixel(100, 100), clMoneyGreen) << r.F;
        } else {
            EXPECT_TRUE(sink.messages.isEmpty()) << r.F;
            EXPECT_EQ(form->State().FTable[99], StringToFloat(r.F));
        }
    }
    // After the density grid, a graph command builds the quantile table again.
    EXPECT_GT(form->State().ProbTable[1], 0.05);
    form->Button3Click();
    EXPECT_EQ(form->State().ProbTable[1], 0.001);
    EXPECT_EQ(form->State().ProbTable[999], 0.999);
}

TEST_F(Commands, EveryCommandPutsTheSavedSeparatorBack) {
    // The settings changed to a comma meanwhile; the point typed is read at the second try.
    for (auto command : {&TForm1::Button1Click, &TForm1::Button3Click, &TForm1::Button5Click}) {
        DecimalSeparator = ',';
        (form.get()->*command)();
        EXPECT_EQ(DecimalSeparator, '.');
    }
    EXPECT_TRUE(sink.errors.isEmpty());
}

} // namespace
} // namespace quotara::testing
