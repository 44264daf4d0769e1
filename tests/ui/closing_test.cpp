// Closing the main window offers the closing window; only the closing window ends the program.
#include "calculator_panel_fixture.h"

#include <QTimer>

namespace quotara::tests {
namespace {

using Closing = CalculatorPanelFixture;

// The rounds after the first run with the closing window already showing, since nothing hides it
// in between, so a repeated close has to be refused just like the first one. close() returns false
// when the window rejects the close event.
TEST_F(Closing, ClosingTheMainWindowShowsTheClosingWindowEveryTime) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(closing->isVisible());
    }
    EXPECT_EQ(closing->windowTitle(), "Close calculator");
    EXPECT_EQ(closing->Controls().thanksText->toPlainText(),
              "\nThank you for the using the F-test calculator\n\n     quotara@example.org\n"
              "     https://quotara.example.org");
    EXPECT_EQ(closing->Controls().finishButton->text(), "Finish");
    // The main window keeps working meanwhile.
    window->Calculate();
    EXPECT_EQ(window->Controls().resultEdit->text(), "93.0");
}

TEST_F(Closing, FinishEndsTheEventLoop) {
    window->close();
    // The click is queued before exec() because exec() blocks. The zero timer fires once the loop
    // is running; a click made earlier would ask a loop to end that had not started, and exec()
    // would then wait on.
    QTimer::singleShot(0, closing->Controls().finishButton,
                       [this] { closing->Controls().finishButton->click(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(window->isVisible()); // ended without closing the main window
}

TEST_F(Closing, ReturnOnTheFocusedFinishButtonEndsTheEventLoop) {
    window->close();
    QTimer::singleShot(0, closing.get(), [this] {
        // A widget receives the keyboard focus only in an active window, so activation is awaited
        // before the focus is set and the key is sent.
        closing->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(closing.get()));
        closing->Controls().finishButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(closing->Controls().finishButton, Qt::Key_Return);
    });
    EXPECT_EQ(QApplication::exec(), 0);
}

// The thanks are a message: Finish has the keyboard when the window opens, Return presses it,
// and typed letters change nothing.
TEST_F(Closing, TheThanksAreReadOnlyAndReturnFinishes) {
    const QString thanks = closing->Controls().thanksText->toPlainText();
    window->close();
    QTimer::singleShot(0, closing.get(), [this, thanks] {
        closing->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(closing.get()));
        EXPECT_TRUE(closing->Controls().finishButton->hasFocus());
        EXPECT_TRUE(closing->Controls().finishButton->isDefault());
        // The letters go first to whatever holds the focus, as a user's typing would, and then
        // straight to the text box, so that read-only is tested even though the focus is
        // elsewhere.
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        QTest::keyClicks(closing->Controls().thanksText, "abc");
        EXPECT_EQ(closing->Controls().thanksText->toPlainText(), thanks);
        EXPECT_TRUE(closing->Controls().thanksText->isReadOnly());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(QApplication::exec(), 0);
}

// The main window is still open here, as the first test shows, so the loop has to end through the
// closing window alone.
TEST_F(Closing, ClosingTheClosingWindowEndsTheEventLoop) {
    window->close();
    QTimer::singleShot(0, closing.get(), [this] { closing->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(closing->isVisible());
}

TEST_F(Closing, FinishButtonKeepsItsDistanceToTheCorner) {
    // Shown before the resize because Qt holds back resize events for a hidden widget, and the
    // button would not have moved yet.
    closing->show();
    closing->resize(400, 300);
    // The button keeps its size of 57 by 20 and its gaps of 13 to the right and 9 to the bottom:
    // at 400 by 300 its corner is at x = 330, y = 271.
    EXPECT_EQ(closing->Controls().finishButton->geometry(),
              QRect(400 - 13 - 57, 300 - 9 - 20, 57, 20));
}

} // namespace
} // namespace quotara::tests
