#include "application_window.h"

#include "closing_window.h"
#include "effect_size_window.h"
#include "error_boundary.h"
#include "f_table_window.h"
#include "help_windows.h"
#include "power_window.h"
#include "result_details.h"
#include "window_style.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>

namespace quotara {

ApplicationWindow::ApplicationWindow() : calculator_(new MainWindow), status_(new QLabel) {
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
    calculator_->SetResultListener([this](const Calculation* shown) { ShowStatus(shown); });
    CreateMenus();
}

void ApplicationWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setAccessibleName("Menu bar");
    const auto guarded = [](auto command) { return [command] { RunGuarded(command); }; };

    QMenu* file = bar->addMenu("&File");
    file->setAccessibleName("File");
    QAction* copy = file->addAction("&Copy picture", guarded([this] {
                                        calculator_->Pictures().Copy(calculator_->ShownPicture());
                                    }));
    // Ctrl+C stays with the fields.
    copy->setShortcut(QKeySequence("Ctrl+Shift+C"));
    file->addAction("&Save picture as…", guarded([this] {
                        calculator_->Pictures().SaveAs(calculator_->ShownPicture());
                    }))
        ->setShortcut(QKeySequence::Save);
    file->addAction("&Print picture…",
                    guarded([this] { calculator_->Pictures().Print(calculator_->ShownPicture()); }))
        ->setShortcut(QKeySequence::Print);
    file->addSeparator();
    file->addAction("&Quit", [this] { Quit(); })->setShortcut(QKeySequence("Ctrl+Q"));

    QMenu* tools = bar->addMenu("&Tools");
    tools->setAccessibleName("Tools");
    tools->addAction("&F table…", guarded([this] { FTableWindow(); }));
    tools->addAction("&Power and sample size…", guarded([this] { PowerWindow(); }));
    tools->addAction("&Effect size…", guarded([this] { EffectSizeWindow(); }));

    QMenu* help = bar->addMenu("&Help");
    help->setAccessibleName("Help");
    help->addAction("&How to read the result", guarded([this] { ReadingHelpWindow(); }))
        ->setShortcut(QKeySequence::HelpContents);
    help->addAction("&About Quotara", guarded([this] { AboutWindow(); }));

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
    status_->setText(shown ? QString::fromStdString(
                                 StatusLine(*shown, DecimalSeparatorOf(calculator_->locale())))
                           : QString());
}

void ApplicationWindow::Quit() {
    if (!closingWindow_) return;
    closingWindow_->show();
    closingWindow_->raise();
    closingWindow_->activateWindow();
}

void ApplicationWindow::closeEvent(QCloseEvent* event) {
    // The closing window ends the program; closing this one only offers it.
    event->ignore();
    Quit();
}

QWidget* ApplicationWindow::Open(QWidget*& window, const std::function<QWidget*()>& make) {
    if (!window) window = make();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* ApplicationWindow::FTableWindow() {
    return Open(fTable_, [this] {
        return new quotara::FTableWindow(this, [this] { return calculator_->ShownCalculation(); });
    });
}

QWidget* ApplicationWindow::EffectSizeWindow() {
    QWidget* window = Open(effectSize_, [this] { return new quotara::EffectSizeWindow(this); });
    // Each opening takes the calculator's latest result.
    if (const auto& shown = calculator_->ShownCalculation())
        static_cast<quotara::EffectSizeWindow*>(window)->Prefill(
            QString::fromStdString(shown->ftestText), shown->numerator, shown->denominator);
    return window;
}

QWidget* ApplicationWindow::PowerWindow() {
    return Open(power_, [this] { return new quotara::PowerWindow(this); });
}

QWidget* ApplicationWindow::ReadingHelpWindow() {
    return Open(readingHelp_, [this] { return MakeReadingHelpWindow(this); });
}

QWidget* ApplicationWindow::AboutWindow() {
    return Open(about_, [this] { return MakeAboutWindow(this); });
}

} // namespace quotara
