// The window around the calculator: its menus and shortcuts, the windows they open, the status
// bar, printing, and a calculator area that is the calculator's own, pixel for pixel.
#include "application_window.h"
#include "closing_window.h"
#include "effect_size_window.h"
#include "f_table_window.h"
#include "open_file.h"
#include "power_window.h"
#include "recording_sink.h"
#include "scripted_chooser.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace quotara::tests {
namespace {

class ApplicationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window = std::make_unique<ApplicationWindow>();
        closing = std::make_unique<ClosingWindow>();
        window->SetClosingWindow(closing.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QMenu* Menu(const QString& title) const {
        for (QAction* action : window->menuBar()->actions())
            if (action->text() == title) return action->menu();
        return nullptr;
    }
    QAction* Item(const QString& menu, const QString& text) const {
        QMenu* m = Menu(menu);
        if (!m) return nullptr;
        for (QAction* action : m->actions())
            if (action->text() == text) return action;
        return nullptr;
    }

    // Each window the menus open, opened (or shown again) the way its item does.
    std::vector<std::function<QWidget*()>> ToolWindowOpeners() {
        return {
            [this] { return static_cast<QWidget*>(window->OpenFTableWindow()); },
            [this] { return static_cast<QWidget*>(window->OpenPowerWindow()); },
            [this] { return static_cast<QWidget*>(window->OpenEffectSizeWindow()); },
            [this] { return window->OpenReadingHelpWindow(); },
            [this] { return window->OpenAboutWindow(); },
        };
    }

    RecordingSink sink;
    std::unique_ptr<ApplicationWindow> window;
    std::unique_ptr<ClosingWindow> closing;
};

TEST_F(ApplicationWindowTest, MenusItemsAndShortcutsAreTheDocumentedOnes) {
    struct Entry {
        const char* menu;
        const char* item;
        const char* shortcut; // empty: none
    };
    for (const Entry& e : {Entry{"&File", "&Copy picture", "Ctrl+Shift+C"},
                           {"&File", "&Save picture as…", "Ctrl+S"},
                           {"&File", "&Print picture…", "Ctrl+P"},
                           {"&File", "&Open analysis…", "Ctrl+O"},
                           {"&File", "Save &analysis…", ""},
                           {"&File", "&Quit", "Ctrl+Q"},
                           {"&Tools", "&F table…", ""},
                           {"&Tools", "&Power and sample size…", ""},
                           {"&Tools", "&Effect size…", ""},
                           {"&Help", "&How to read the result", "F1"},
                           {"&Help", "&About Quotara", ""}}) {
        QAction* action = Item(e.menu, QString::fromUtf8(e.item));
        ASSERT_NE(action, nullptr) << e.menu << " " << e.item;
        EXPECT_EQ(action->shortcut().toString().toStdString(), e.shortcut) << e.item;
    }
    for (const char* menu : {"&File", "&Tools", "&Help"})
        EXPECT_FALSE(Menu(menu)->accessibleName().isEmpty()) << menu;
}

TEST_F(ApplicationWindowTest, FTenOpensTheFileMenu) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F10);
    EXPECT_EQ(window->menuBar()->activeAction(), Menu("&File")->menuAction());
    if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, Qt::Key_Escape);
}

// Shift+F10 opens the focused picture's menu as the Menu key does, in the power window as on the
// calculator's result, and leaves the menu bar alone.
TEST_F(ApplicationWindowTest, ShiftFTenOpensTheFocusedControlsMenu) {
    window->Calculator().Calculate();
    PowerWindow* power = window->OpenPowerWindow();
    const struct {
        QWidget* control;
        const char* entry;
    } cases[] = {
        {power->Controls().distributions, "Copy data"},
        {power->Controls().curve, "Print picture…"},
        {window->Calculator().Controls().resultEdit, "Copy details"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QWidget* top = c.control->window();
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }));
        c.control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.control->hasFocus());
        QTest::keyClick(c.control, Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        QStringList entries;
        for (const QAction* action : menu->actions())
            entries << action->text();
        EXPECT_TRUE(entries.contains(c.entry)) << entries.join('|').toStdString();
        EXPECT_EQ(window->menuBar()->activeAction(), nullptr);
        menu->close();
    }
}

// The window keeps its usual spot where the screen has room, and moves only as far as it must to
// lie on the screen where it has not (the test screen is 800 pixels wide: too narrow for it there).
TEST_F(ApplicationWindowTest, TheWindowOpensWithinTheScreen) {
    const QRect room = window->screen()->availableGeometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return room.contains(window->frameGeometry()); }))
        << window->frameGeometry().y() << " + " << window->frameGeometry().height() << " in "
        << room.height();
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.x(), std::min(174, room.x() + room.width() - frame.width()))
        << "moved no further than needed";
    EXPECT_EQ(frame.y(), std::min(117, room.y() + room.height() - frame.height()));
}

// Each window the program opens asks for its size within nine tenths of the screen, so that at
// 200 % (or on this 800-pixel test screen) none runs off it.
TEST_F(ApplicationWindowTest, EveryToolWindowFitsTheScreen) {
    const QSize room = window->screen()->availableGeometry().size();
    const auto opens = ToolWindowOpeners();
    for (const auto& open : opens) {
        QWidget* tool = open();
        EXPECT_LE(tool->width(), room.width() * 9 / 10) << tool->windowTitle().toStdString();
        EXPECT_LE(tool->height(), room.height() * 9 / 10) << tool->windowTitle().toStdString();
        tool->close();
    }
}

TEST_F(ApplicationWindowTest, EachToolAndHelpItemOpensItsWindowOnce) {
    struct Opened {
        const char* menu;
        const char* item;
        const char* title;
    };
    for (const Opened& o : {Opened{"&Tools", "&F table…", "F table"},
                            {"&Tools", "&Power and sample size…", "Power and sample size"},
                            {"&Tools", "&Effect size…", "Effect size"},
                            {"&Help", "&How to read the result", "How to read the result"},
                            {"&Help", "&About Quotara", "About Quotara"}}) {
        Item(o.menu, QString::fromUtf8(o.item))->trigger();
        QWidget* shown = QApplication::activeWindow();
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == o.title) found = found ? found : w;
        ASSERT_NE(found, nullptr) << o.title << " (active: "
                                  << (shown ? shown->windowTitle().toStdString() : "none") << ")";
        found->close();
        Item(o.menu, QString::fromUtf8(o.item))->trigger();
        int windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows += w->windowTitle() == o.title;
        EXPECT_EQ(windows, 1) << o.title << " is kept and shown again, not made twice";
    }
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

// File ▸ Save analysis… saves what the power window shows, and File ▸ Open analysis… brings it back
// into that window; with nothing to save it says so.
TEST_F(ApplicationWindowTest, AnalysesAreSavedAndOpenedFromTheFileMenu) {
    QSettings().remove("power");
    QTemporaryDir folder;
    const QString path = folder.filePath("saved.json");
    {
        ScriptedChooser chooser;
        chooser.Answer(path);
        Item("&File", "Save &analysis…")->trigger();
    }
    PowerWindow* power = window->OpenPowerWindow(); // the one the item opened
    ASSERT_NE(power, nullptr);
    ASSERT_TRUE(power->Report());
    const double n = power->Report()->result.n;
    ASSERT_TRUE(QFile::exists(path));
    power->Controls().groupsBox->setValue(1); // one group: no result
    ASSERT_FALSE(power->Report());
    Item("&File", "Save &analysis…")->trigger();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith("There is no analysis to save"));
    power->close();
    SetOpenChooser([path](QWidget*, const QString&, const QString&,
                          const std::vector<FileType>&) -> std::optional<QString> { return path; });
    Item("&File", "&Open analysis…")->trigger();
    SetOpenChooser({});
    EXPECT_TRUE(power->isVisible());
    ASSERT_TRUE(power->Report()) << power->Problem().toStdString();
    EXPECT_EQ(power->Report()->result.n, n);
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
    QSettings().remove("power");
}

// Every window the program opens answers to Esc, and the shared shortcuts work from each.
TEST_F(ApplicationWindowTest, EscClosesEachWindowAndTheSharedShortcutsWorkFromEach) {
    const auto opens = ToolWindowOpeners();
    // The window opened, once it has the keyboard.
    const auto active = [](QWidget* opened) {
        opened->activateWindow();
        return QTest::qWaitFor([opened] { return QApplication::activeWindow() == opened; });
    };
    for (const auto& open : opens) {
        QWidget* tool = open();
        ASSERT_TRUE(active(tool)) << tool->windowTitle().toStdString();
        const std::string title = tool->windowTitle().toStdString();
        // Ctrl+Q offers the closing window, whichever window has the keyboard.
        QTest::keyClick(tool, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(closing->isVisible()) << title;
        closing->hide();
        // F1 opens the help, also from a window of the Tools menu.
        if (tool->windowTitle() != "How to read the result") {
            ASSERT_TRUE(active(open())) << title;
            QTest::keyClick(tool, Qt::Key_F1);
            QWidget* help = window->OpenReadingHelpWindow();
            EXPECT_TRUE(help->isVisible()) << title;
            help->close();
        }
        ASSERT_TRUE(active(open())) << title;
        QTest::keyClick(tool, Qt::Key_Escape);
        EXPECT_FALSE(tool->isVisible()) << title << " stays open after Esc";
    }
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

// Esc in an open list closes the list, not the window it belongs to; in a field, the window.
TEST_F(ApplicationWindowTest, EscInAnOpenListClosesOnlyTheList) {
    PowerWindow* power = window->OpenPowerWindow();
    power->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([power] { return QApplication::activeWindow() == power; }));
    QComboBox* designs = power->Controls().designBox;
    designs->setFocus();
    designs->showPopup();
    QWidget* popup = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (popup = QApplication::activePopupWidget()); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    EXPECT_TRUE(power->isVisible()) << "Esc in the design list closed the power window";
    // With the list closed, Esc in a field closes the window.
    power->Controls().alphaBox->setFocus();
    QTest::keyClick(power->Controls().alphaBox, Qt::Key_Escape);
    EXPECT_FALSE(power->isVisible());
}

// Return presses a dialog's default button: About's Close.
TEST_F(ApplicationWindowTest, ReturnClosesAboutByItsDefaultButton) {
    QWidget* about = window->OpenAboutWindow();
    ASSERT_TRUE(QTest::qWaitFor([about] { return QApplication::activeWindow() == about; }));
    QTest::keyClick(about, Qt::Key_Return);
    EXPECT_FALSE(about->isVisible());
}

TEST_F(ApplicationWindowTest, TheCalculatorAreaIsTheCalculatorsOwnPixelForPixel) {
    CalculatorPanel standalone;
    standalone.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&standalone));
    CalculatorPanel& inside = window->Calculator();
    EXPECT_EQ(inside.size(), standalone.size());
    // Only one of the two windows can be active; the focus frame and caret are left out of it.
    for (CalculatorPanel* calculator : {&inside, &standalone})
        if (QWidget* focused = calculator->focusWidget()) focused->clearFocus();
    EXPECT_EQ(inside.grab().toImage(), standalone.grab().toImage());
    // Below the menu bar, above the status bar.
    EXPECT_EQ(inside.geometry().top(), window->menuBar()->height());
}

TEST_F(ApplicationWindowTest, TheStatusBarGivesTheExactValuesAndClearsWithTheResult) {
    CalculatorPanel& c = window->Calculator();
    EXPECT_EQ(window->StatusText(), "");
    c.Calculate();
    EXPECT_TRUE(window->StatusText().startsWith("Exact: cumulative 92.98814 %"))
        << window->StatusText().toStdString();
    c.Controls().ftestEdit->setText("4.2");
    EXPECT_EQ(window->StatusText(), "");
    c.Controls().numeratorEdit->setText("3");
    c.Controls().denominatorEdit->setText("5");
    c.Calculate();
    EXPECT_TRUE(window->StatusText().contains("points")) << window->StatusText().toStdString();
}

// An open F table follows the calculator: each new calculation marks its pair and writes its line,
// and a result cleared by an edit takes them down; nothing speaks of an earlier calculation.
TEST_F(ApplicationWindowTest, AnOpenFTableFollowsTheCalculatorsResult) {
    FTableWindow* table = window->OpenFTableWindow();
    const QLabel& line = *table->Controls().calculatorLine;
    CalculatorPanel& c = window->Calculator();
    c.Controls().numeratorEdit->setText("3");
    c.Controls().denominatorEdit->setText("7");
    c.Calculate();
    EXPECT_TRUE(line.text().startsWith("Calculator: 3 and 7 degrees of freedom, F = 4.11"))
        << line.text().toStdString();
    EXPECT_TRUE(table->Model().MarkedCell().isValid());
    c.Controls().ftestEdit->setText("2");
    EXPECT_FALSE(line.text().startsWith("Calculator: ")) << line.text().toStdString();
    EXPECT_FALSE(table->Model().MarkedCell().isValid());
}

// The status line stands whole in the status bar at 100 %, for the longest sentences it makes:
// two odd degrees of freedom, long exact values, a comma locale's semicolons; and its tooltip
// holds the whole text whatever the scale.
TEST_F(ApplicationWindowTest, TheStatusBarShowsItsWholeLine) {
    CalculatorPanel& c = window->Calculator();
    const QLabel& status = window->StatusLabel();
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        c.setLocale(locale);
        for (const auto& [num, den, F] : {std::tuple{"3", "3", "1.03"},
                                          {"3", "5", "2.0003"},
                                          {"1", "1", "0.1"},
                                          {"7", "9", "2.5"},
                                          {"2147483647", "2147483645", "1.0000001"},
                                          {"1", "1", "1e-300"},
                                          {"13", "17", "1e300"}}) {
            c.Controls().numeratorEdit->setText(num);
            c.Controls().denominatorEdit->setText(den);
            c.Controls().ftestEdit->setText(F);
            c.Calculate();
            const QString text = window->StatusText();
            ASSERT_FALSE(text.isEmpty()) << num << " " << den << " " << F;
            EXPECT_LE(status.fontMetrics().horizontalAdvance(text), status.contentsRect().width())
                << text.toStdString();
            EXPECT_EQ(status.toolTip(), text);
        }
    }
}

TEST_F(ApplicationWindowTest, PrintingPutsTheShownPictureOnAPdfPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("printed.pdf");
    QString document;
    window->Calculator().Pictures().SetPrintSetup([&](QPrinter& printer) {
        document = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    window->Calculator().ShowDensityGraph();
    Item("&File", QString::fromUtf8("&Print picture…"))->trigger();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "nothing printed";
    EXPECT_EQ(pdf.read(5), "%PDF-");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('|').toStdString();
    // The print dialog names its file after the document with the last extension replaced:
    // density-1-10-4.11.pdf, not density-1-10-4.pdf.
    EXPECT_EQ(document, "density-1-10-4.11.pdf");

    // A cancelled print dialog prints nothing.
    QFile::remove(path);
    window->Calculator().Pictures().SetPrintSetup([](QPrinter&) { return false; });
    Item("&File", QString::fromUtf8("&Print picture…"))->trigger();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ApplicationWindowTest, QuitOffersTheClosingWindowAsClosingDoes) {
    Item("&File", "&Quit")->trigger();
    EXPECT_TRUE(closing->isVisible());
    closing->hide();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(closing->isVisible());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace quotara::tests
