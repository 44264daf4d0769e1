// Start-up, layout, entry fields and button states of the main window.
#include "form_fixture.h"
#include "platform/canvas.h"

#include <vector>

namespace quotara::testing {
namespace {

using Form1 = FormTest;

TEST_F(Form1, StartsWithItsValuesAndTheWaitingScreen) {
    EXPECT_EQ(form->windowTitle(), "F-test and probability");
    EXPECT_EQ(form->Edit1->text(), "1");
    EXPECT_EQ(form->Edit2->text(), "10");
    EXPECT_EQ(form->Edit3->text(), "4.11");
    EXPECT_EQ(form->Edit4->text(), "93");
    const CalculatorState& s = form->State();
    EXPECT_EQ(s.DFnum, 1);
    EXPECT_EQ(s.DFden, 10);
    EXPECT_EQ(s.FtestValue, 4.1);
    EXPECT_EQ(s.SavedDecimalSeparator, '.');
    for (QWidget* b : {static_cast<QWidget*>(form->Button1), static_cast<QWidget*>(form->Button3),
                       static_cast<QWidget*>(form->Button4), static_cast<QWidget*>(form->Button5)})
        EXPECT_TRUE(b->isEnabled() && b->isVisible()) << b->objectName().toStdString();
    EXPECT_FALSE(form->Memo2->isVisible());
    EXPECT_FALSE(form->Image2->isVisible());
    EXPECT_EQ(form->Button3->Caption(), "See cumulative probabilty (significance) graph");
    EXPECT_EQ(PicturePixel(100, 100), clMoneyGreen);
    EXPECT_TRUE(form->Edit4->isReadOnly());
    EXPECT_TRUE(form->Memo1->isReadOnly());
    EXPECT_TRUE(sink.messages.isEmpty() && sink.errors.isEmpty());
}

TEST_F(Form1, ControlsStandWhereTheFormPutsThem) {
    struct Place {
        QWidget* control;
        QRect rect;
    };
    const std::vector<Place> places = {
        {form->Edit1, {544, 48, 57, 21}},     {form->Edit2, {544, 88, 57, 21}},
        {form->Memo1, {32, 16, 377, 113}},    {form->Panel1, {32, 144, 193, 121}},
        {form->Edit3, {88, 12, 81, 21}},      {form->Button1, {88, 45, 81, 25}},
        {form->Edit4, {88, 84, 81, 21}},      {form->Button5, {72, 376, 113, 41}},
        {form->Button3, {40, 280, 177, 41}},  {form->Button4, {72, 336, 115, 25}},
        {form->Memo2, {32, 272, 193, 169}},   {form->Image1, {240, 144, 425, 289}},
        {form->Image2, {256, 160, 385, 265}},
    };
    for (const Place& p : places)
        EXPECT_EQ(p.control->geometry(), p.rect);
    EXPECT_EQ(form->Image2->pixmap().size(), QSize(373, 253));
}

TEST_F(Form1, TabVisitsTheControlsInOrderAndSkipsHiddenMemo2) {
    Focus(form->Edit1);
    const std::vector<QWidget*> order = {form->Edit2,   form->Memo1,   form->Edit3,
                                         form->Button1, form->Edit4,   form->Button5,
                                         form->Button3, form->Button4, form->Edit1};
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    EXPECT_TRUE(sink.errors.isEmpty());
}

struct Rewrite {
    const char* typed;
    const char* shown;
    std::int32_t value;
};

TEST_F(Form1, LeavingADegreeOfFreedomFieldRewritesItAsAWholeNumber) {
    const std::vector<Rewrite> numerator = {{"2.6", "3", 3},   {"2.5", "2", 2},    {"3.5", "4", 4},
                                            {"1e1", "10", 10}, {"0.4", "1", 1},    {"-2", "1", 1},
                                            {"4,6", "5", 5},   {"-1e300", "1", 1}, {"05", "5", 5}};
    for (const Rewrite& r : numerator) {
        Type(form->Edit1, r.typed);
        Focus(form->Edit2);
        EXPECT_EQ(form->Edit1->text(), r.shown) << r.typed;
        EXPECT_EQ(form->State().DFnum, r.value) << r.typed;
    }
    const std::vector<Rewrite> denominator = {{"0", "10", 10}, {"-5", "10", 10}, {"7.5", "8", 8}};
    for (const Rewrite& r : denominator) {
        Type(form->Edit2, r.typed);
        Focus(form->Edit3);
        EXPECT_EQ(form->Edit2->text(), r.shown) << r.typed;
        EXPECT_EQ(form->State().DFden, r.value) << r.typed;
    }
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

// A rewrite runs the change handler, an unchanged text runs nothing: the result field shows which.
TEST_F(Form1, RewriteRunsTheChangeHandlerOnlyWhenTheTextDiffers) {
    for (const auto& [typed, handlerRuns] : {std::pair{"5", false}, std::pair{"05", true}}) {
        Type(form->Edit1, typed);
        form->Edit4->setText("marker");
        form->Button3->setEnabled(true);
        Focus(form->Edit2);
        EXPECT_EQ(form->Edit4->text(), handlerRuns ? "" : "marker") << typed;
        EXPECT_EQ(form->Button3->isEnabled(), !handlerRuns) << typed;
        EXPECT_EQ(form->Edit1->text(), "5");
    }
}

TEST_F(Form1, UnreadableOrTooLargeDegreesOfFreedomChangeNothing) {
    struct Bad {
        const char* typed;
        const char* error;
    };
    for (const Bad& b : {Bad{"", "'' is not a valid floating point value."},
                         Bad{"abc", "'abc' is not a valid floating point value."},
                         Bad{"4294967297", "Degrees of freedom must be at most 2147483647."},
                         Bad{"2147483647.6", "Degrees of freedom must be at most 2147483647."},
                         Bad{"1e400", "Floating point overflow."}}) {
        sink.errors.clear();
        Type(form->Edit1, b.typed);
        Focus(form->Edit2);
        ASSERT_EQ(sink.errors.size(), 1) << b.typed;
        EXPECT_EQ(sink.errors[0], b.error);
        EXPECT_EQ(form->Edit1->text(), b.typed);
        EXPECT_EQ(form->State().DFnum, 1) << b.typed;
        EXPECT_EQ(DecimalSeparator, '.');
    }
    Type(form->Edit1, "2147483647");
    Focus(form->Edit2);
    EXPECT_EQ(form->State().DFnum, 2147483647);
}

// The box of a failed leave handler takes the focus and gives it back: no second leave, no loop.
TEST_F(Form1, AnErrorBoxTakingTheFocusStartsNoFurtherBoxes) {
    QWidget box;
    sink.onBox = [&] {
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.hide();
        Activate();
    };
    Type(form->Edit1, "abc");
    Focus(form->Edit2);
    QTest::qWait(50);
    EXPECT_EQ(sink.errors.size(), 1);
    Focus(form->Edit3); // leaving Edit2 with its good text reads it quietly
    EXPECT_EQ(sink.errors.size(), 1);
}

TEST_F(Form1, EmptyingTheFtestFieldDisablesCalculate) {
    Type(form->Edit3, "");
    EXPECT_FALSE(form->Button1->isEnabled());
    QTest::keyClicks(form->Edit3, "7");
    EXPECT_TRUE(form->Button1->isEnabled());
    form->Edit3->setText("");
    Focus(form->Edit1);
    EXPECT_FALSE(form->Button1->isEnabled());
}

TEST_F(Form1, AnyKeystrokeClearsTheResultButtonsAndGraph) {
    for (QLineEdit* edit : {form->Edit1, form->Edit2, form->Edit3}) {
        form->Edit4->setText("93.0");
        for (QWidget* b :
             {static_cast<QWidget*>(form->Button3), static_cast<QWidget*>(form->Button4),
              static_cast<QWidget*>(form->Button5)})
            b->setEnabled(true);
        form->Button5Click(); // a graph on the picture
        ASSERT_NE(PicturePixel(100, 100), clMoneyGreen);
        Focus(edit);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_1);
        EXPECT_EQ(form->Edit4->text(), "");
        EXPECT_FALSE(form->Button3->isEnabled() || form->Button4->isEnabled() ||
                     form->Button5->isEnabled());
        EXPECT_EQ(PicturePixel(100, 100), clMoneyGreen);
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
}

TEST_F(Form1, ReadingPutsTheSavedSeparatorBackAfterSettingsChanged) {
    Type(form->Edit2, "7");
    DecimalSeparator = ';'; // the regional settings changed while the program ran
    Focus(form->Edit1);
    EXPECT_EQ(DecimalSeparator, '.');
}

} // namespace
} // namespace quotara::testing
