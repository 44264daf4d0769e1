#include "application_window.h"

#include "closing_window.h"
#include "decimal_input.h"
#include "effect_size_window.h"
#include "error_boundary.h"
#include "f_table_window.h"
#include "help_windows.h"
#include "keyboard_menus.h"
#include "message_sink.h"
#include "power_window.h"
#include "result_details.h"
#include "window_style.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>

namespace quotara {

ApplicationWindow::ApplicationWindow() : calculator_(new CalculatorPanel), status_(new QLabel) {
    setWindowTitle(calculator_->windowTitle());
    // The calculator keeps its size; the window is the calculator with the bars around it.
    calculator_->setFixedSize(calculator_->size());
    setCentralWidget(calculator_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(174, 117);

    status_->setAccessibleName("Exact values of the calculation");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(false);
    calculator_->SetResultListener([this](const Calculation* shown) {
        ShowStatus(shown);
        // A table out of sight catches up when it is shown again.
        if (fTable_ && fTable_->isVisible()) fTable_->CalculationChanged();
    });
    CreateActions();
    CreateMenus();
    OpenContextMenusOnShiftF10();
}

void ApplicationWindow::CreateActions() {
    const auto make = [this](const char* text, const QKeySequence& keys, auto command) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, [command] { RunGuarded(command); });
        shared_ << action;
        return action;
    };
    // Ctrl+C stays with the fields and the F table's cells.
    actions_.copyPicture = make("&Copy picture", QKeySequence("Ctrl+Shift+C"), [this] {
        calculator_->Pictures().Copy(calculator_->ShownPicture());
    });
    actions_.savePicture = make("&Save picture as…", QKeySequence::Save, [this] {
        calculator_->Pictures().SaveAs(calculator_->ShownPicture());
    });
    actions_.printPicture = make("&Print picture…", QKeySequence::Print, [this] {
        calculator_->Pictures().Print(calculator_->ShownPicture());
    });
    actions_.quit = make("&Quit", QKeySequence("Ctrl+Q"), [this] { Quit(); });
    actions_.readingHelp = make("&How to read the result", QKeySequence::HelpContents,
                                [this] { OpenReadingHelpWindow(); });
    actions_.about = make("&About Quotara", QKeySequence(), [this] { OpenAboutWindow(); });
}

void ApplicationWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setAccessibleName("Menu bar");
    const auto guarded = [](auto command) { return [command] { RunGuarded(command); }; };

    QMenu* file = bar->addMenu("&File");
    file->setAccessibleName("File");
    file->addActions({actions_.copyPicture, actions_.savePicture, actions_.printPicture});
    file->addSeparator();
    // A power analysis as a file: the power window shows what is opened and saves what it shows.
    file->addAction("&Open analysis…", QKeySequence::Open, guarded([this] {
                        if (const auto opened = AskForAnalysis(this))
                            OpenPowerWindow()->Show(*opened);
                    }));
    file->addAction("Save &analysis…", guarded([this] {
                        PowerWindow* power = OpenPowerWindow();
                        if (power->Report())
                            power->SaveAnalysis();
                        else
                            Messages().ShowMessage(
                                "There is no analysis to save: the power window says what its "
                                "inputs lack.",
                                kProgramTitle);
                    }));
    file->addSeparator();
    file->addAction(actions_.quit);

    QMenu* tools = bar->addMenu("&Tools");
    tools->setAccessibleName("Tools");
    tools->addAction("&F table…", guarded([this] { OpenFTableWindow(); }));
    tools->addAction("&Power and sample size…", guarded([this] { OpenPowerWindow(); }));
    tools->addAction("&Effect size…", guarded([this] { OpenEffectSizeWindow(); }));

    QMenu* help = bar->addMenu("&Help");
    help->setAccessibleName("Help");
    help->addActions({actions_.readingHelp, actions_.about});

    // F10 opens the first menu, as on most desktops; Alt and a menu's letter open that menu.
    auto* openMenus = new QAction(this);
    openMenus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(openMenus, &QAction::triggered, this,
            [bar, file] { bar->setActiveAction(file->menuAction()); });
    addAction(openMenus);
}

void ApplicationWindow::SetClosingWindow(ClosingWindow* window) {
    closingWindow_ = window;
    calculator_->SetClosingWindow(window);
}

void ApplicationWindow::ShowStatus(const Calculation* shown) {
    const QString text =
        shown ? QString::fromStdString(StatusLine(*shown, WrittenSeparator(calculator_)))
              : QString();
    status_->setText(text);
    status_->setToolTip(text);
}

void ApplicationWindow::Quit() {
    if (closingWindow_) ShowOnTop(closingWindow_);
}

void ApplicationWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // At 200 % the calculator is twice as tall, and its usual spot leaves the status bar below a
    // 1080-pixel screen.
    KeepOnScreen(this);
}

void ApplicationWindow::closeEvent(QCloseEvent* event) {
    // The closing window ends the program; closing this one only offers it.
    event->ignore();
    Quit();
}

template <typename Window>
Window* ApplicationWindow::Open(Window*& window, const std::function<Window*()>& make) {
    if (!window) {
        window = make();
        window->addActions(shared_);
        CloseOnEscape(window);
        PlaceOver(window, this);
    }
    ShowOnTop(window);
    return window;
}

FTableWindow* ApplicationWindow::OpenFTableWindow() {
    return Open<FTableWindow>(fTable_, [this] {
        return new FTableWindow(this, [this] { return calculator_->ShownCalculation(); });
    });
}

EffectSizeWindow* ApplicationWindow::OpenEffectSizeWindow() {
    EffectSizeWindow* window =
        Open<EffectSizeWindow>(effectSize_, [this] { return new EffectSizeWindow(this); });
    // Each opening takes the calculator's latest result; without one the window keeps its own.
    if (const auto& shown = calculator_->ShownCalculation())
        window->Prefill(QString::fromStdString(shown->ftestText), shown->numerator,
                        shown->denominator);
    return window;
}

PowerWindow* ApplicationWindow::OpenPowerWindow() {
    return Open<PowerWindow>(power_, [this] { return new PowerWindow(this); });
}

QWidget* ApplicationWindow::OpenReadingHelpWindow() {
    return Open<QWidget>(readingHelp_, [this] { return MakeReadingHelpWindow(this); });
}

QWidget* ApplicationWindow::OpenAboutWindow() {
    return Open<QWidget>(about_, [this] { return MakeAboutWindow(this); });
}

} // namespace quotara
