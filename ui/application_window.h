#pragma once

// The program's window: the calculator, a menu bar above it and a status bar below. The
// calculator keeps its size and every pixel; the window grows around it.
#include "main_window.h"

#include <QLabel>
#include <QMainWindow>

#include <functional>

namespace quotara {

class ClosingWindow;

class ApplicationWindow final : public QMainWindow {
public:
    ApplicationWindow();

    MainWindow& Calculator() { return *calculator_; }
    // The window that Quit and a close request show.
    void SetClosingWindow(ClosingWindow* window);
    // The status bar's text.
    QString StatusText() const { return status_->text(); }

    // The Tools and Help windows, made on first use and kept.
    QWidget* FTableWindow();
    QWidget* PowerWindow();
    QWidget* EffectSizeWindow();
    QWidget* ReadingHelpWindow();
    QWidget* AboutWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void ShowStatus(const Calculation* shown);
    void Quit();
    // Shows a kept window, making it with `make` the first time.
    QWidget* Open(QWidget*& window, const std::function<QWidget*()>& make);

    MainWindow* calculator_;
    QLabel* status_;
    ClosingWindow* closingWindow_ = nullptr;
    QWidget* fTable_ = nullptr;
    QWidget* power_ = nullptr;
    QWidget* effectSize_ = nullptr;
    QWidget* readingHelp_ = nullptr;
    QWidget* about_ = nullptr;
};

} // namespace quotara
