// A dark desktop: every text of the window stays readable, because the controls take their
// colours from the palette in force when the window is made.
#include "application_window.h"
#include "calculator_panel_fixture.h"
#include "effect_size_window.h"
#include "f_table_window.h"
#include "power_map_window.h"
#include "power_window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>

#include <QPalette>
#include <QStyle>

#include <cmath>

namespace quotara::tests {
namespace {

// WCAG 2 relative luminance and contrast ratio.
double Luminance(const QColor& c) {
    // Turns a colour channel from 0 to 1 into linear light, with a straight line near black and a
    // power curve above it. The channel 0x35, about 0.208, becomes about 0.036.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black on white. The dark scheme's text 0xee on
// its window 0x35 gives about 0.905 / 0.086, or 10.6.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark scheme as desktops ship it: every role set.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xee, 0xee, 0xee);
    // All three groups are filled because a widget picks its colours by its state: an inactive
    // window or a disabled control would otherwise use colours from the default palette.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText,
                   g == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
        p.setColor(g, QPalette::Text, g == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : text);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText,
                   g == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : text);
        p.setColor(g, QPalette::Light, QColor(0x5a, 0x5a, 0x5a));
        p.setColor(g, QPalette::Midlight, QColor(0x48, 0x48, 0x48));
        p.setColor(g, QPalette::Mid, QColor(0x25, 0x25, 0x25));
        p.setColor(g, QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
        p.setColor(g, QPalette::Shadow, QColor(0x10, 0x10, 0x10));
        p.setColor(g, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        p.setColor(g, QPalette::HighlightedText, Qt::black);
        p.setColor(g, QPalette::ToolTipBase, base);
        p.setColor(g, QPalette::ToolTipText, text);
    }
    return p;
}

// Runs the calculator fixture under the dark palette. The palette is set before the base class's
// SetUp, because the controls take their colours when the window is made. It is application-wide,
// so TearDown puts the saved one back for later tests, after the base class has finished its own
// teardown.
class DarkDesktop : public CalculatorPanelFixture {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        CalculatorPanelFixture::SetUp();
    }
    void TearDown() override {
        CalculatorPanelFixture::TearDown();
        QApplication::setPalette(saved_);
    }

private:
    QPalette saved_;
};

// Every text of the window against its background, at least 4.5 : 1 (WCAG AA).
void ExpectReadable(const CalculatorControls& c) {
    c.significanceText->show(); // shown for large F-test values
    const std::vector<QWidget*> texts = {
        c.introText,       c.numeratorLabel, c.numeratorEdit,    c.denominatorLabel,
        c.denominatorEdit, c.ftestLabel,     c.ftestEdit,        c.calculateButton,
        c.resultLabel,     c.resultEdit,     c.ftestGraphButton, c.significanceText,
    };
    for (QWidget* w : texts) {
        const QPalette p = w->palette();
        // Asking each widget for its roles compares the colours assigned to it, not a fixed pair.
        // color() without a group uses the widget's current state, so an inactive window is judged
        // by its inactive colours.
        const double ratio = Contrast(p.color(w->foregroundRole()), p.color(w->backgroundRole()));
        EXPECT_GE(ratio, 4.5) << w->metaObject()->className() << " "
                              << w->accessibleName().toStdString();
    }
    // The wrapped captions are labels inside their buttons.
    for (WrappingButton* b : {c.probabilityGraphButton, c.densityGraphButton}) {
        const QLabel* caption = b->findChild<QLabel*>();
        ASSERT_NE(caption, nullptr);
        // The caption lies on top of the button, so its text is compared with the button's colour
        // and not with the label's own background role.
        EXPECT_GE(Contrast(caption->palette().color(caption->foregroundRole()),
                           b->palette().color(QPalette::Button)),
                  4.5)
            << b->findChild<QLabel*>()->text().toStdString();
    }
}

TEST_F(DarkDesktop, EveryTextIsReadable) {
    ExpectReadable(window->Controls());
    // The pictures keep their own colours.
    EXPECT_EQ(PicturePixel(100, 100), kPaleGreen);
}

// The desktop switches between light and dark while the program runs.
TEST_F(DarkDesktop, SwitchingSchemesWhileRunningKeepsEveryTextReadable) {
    // The window was made under the dark palette, so this switch tests that existing controls
    // follow the change. Events are processed before checking so that pending updates from the
    // palette change are done.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QCoreApplication::processEvents();
    ExpectReadable(window->Controls());
    QApplication::setPalette(DarkPalette());
    QCoreApplication::processEvents();
    ExpectReadable(window->Controls());
}

// The window around the calculator and its tool windows take the desktop's palette everywhere.
TEST_F(DarkDesktop, TheToolWindowsAreReadableToo) {
    ApplicationWindow app;
    app.show();
    // All the windows are opened while this list is built, before the first one is checked. The
    // application window stands last, so the windows opened from it are checked and closed before
    // it is.
    for (QWidget* tool :
         {static_cast<QWidget*>(app.OpenFTableWindow()),
          static_cast<QWidget*>(app.OpenPowerWindow()),
          static_cast<QWidget*>(app.OpenPowerWindow()->OpenMap()),
          static_cast<QWidget*>(app.OpenEffectSizeWindow()), app.OpenReadingHelpWindow(),
          app.OpenAboutWindow(), static_cast<QWidget*>(&app)}) {
        // Counts the widgets compared, so that a window in which the filter skips everything fails
        // instead of passing unchecked.
        int checked = 0;
        // The search goes through all nested children, and isVisibleTo asks whether a widget would
        // show within its window, so hidden pages and controls drop out. Pictures are left out
        // because they keep their own colours. Disabled text could not pass: its grey 0x80 on the
        // window's 0x35 gives only about 3.1.
        for (QWidget* w : tool->findChildren<QWidget*>()) {
            // Disabled controls are exempt, as WCAG has them.
            if (!w->isVisibleTo(tool) || !w->isEnabled() || dynamic_cast<PictureBox*>(w) ||
                !(qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                  qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                  qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractScrollArea*>(w)))
                continue;
            const QPalette p = w->palette();
            EXPECT_GE(Contrast(p.color(w->foregroundRole()), p.color(w->backgroundRole())), 4.5)
                << tool->windowTitle().toStdString() << ": " << w->metaObject()->className() << " "
                << w->accessibleName().toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 0) << tool->windowTitle().toStdString();
        tool->close();
    }
}

} // namespace
} // namespace quotara::tests
