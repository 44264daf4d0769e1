#pragma once

// The program's window: the calculator, a menu bar above it and a status bar below. The
// calculator keeps its size and every pixel; the window grows around it. It opens the tool and
// help windows and shares its actions with them, so that F1, Ctrl+Q and the File shortcuts work
// from every window of the program.
#include "calculator_panel.h"

#include <QLabel>
#include <QMainWindow>

#include <functional>

namespace quotara {

class ClosingWindow;
class EffectSizeWindow;
class FTableWindow;
class PowerWindow;

class ApplicationWindow final : public QMainWindow {
public:
    ApplicationWindow();

    CalculatorPanel& Calculator() { return *calculator_; }
    // The window that Quit and a close request show.
    void SetClosingWindow(ClosingWindow* window);
    // The status bar's text, and the whole of it in its tooltip.
    QString StatusText() const { return status_->text(); }
    const QLabel& StatusLabel() const { return *status_; }

    // The Tools and Help windows, made on first use and kept, shown and raised.
    FTableWindow* OpenFTableWindow();
    PowerWindow* OpenPowerWindow();
    EffectSizeWindow* OpenEffectSizeWindow();
    QWidget* OpenReadingHelpWindow();
    QWidget* OpenAboutWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void ShowStatus(const Calculation* shown);
    void Quit();
    // Shows a kept window, making it with `make` the first time and giving it the shared
    // actions and Esc to close it.
    template <typename Window> Window* Open(Window*& window, const std::function<Window*()>& make);

    CalculatorPanel* calculator_;
    QLabel* status_;
    ClosingWindow* closingWindow_ = nullptr;
    // The actions every window of the program answers to.
    QList<QAction*> shared_;
    struct {
        QAction* copyPicture;
        QAction* savePicture;
        QAction* printPicture;
        QAction* quit;
        QAction* readingHelp;
        QAction* about;
    } actions_{};
    FTableWindow* fTable_ = nullptr;
    PowerWindow* power_ = nullptr;
    EffectSizeWindow* effectSize_ = nullptr;
    QWidget* readingHelp_ = nullptr;
    QWidget* about_ = nullptr;
};

} // namespace quotara
