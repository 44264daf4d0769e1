#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

namespace quotara {

// Leave handlers for the controls of one window. A handler runs when the focus moves from its
// control to another control of the same window, directly inside the focus change, so before a
// clicked button's command. Focus going to nothing or to another window (a message box) is no
// leave, and a handler that shows a box does not start another one. The window shows its focus
// whichever way it came, by keyboard or by mouse.
class FocusTracker final : public QObject {
public:
    explicit FocusTracker(QWidget* window);

    void SetLeaveHandler(QWidget* control, std::function<void()> handler);

private:
    void OnFocusChanged(QWidget* previous, QWidget* now);

    QWidget* window_;
    QPointer<QWidget> active_;
    std::map<QWidget*, std::function<void()>> handlers_;
    bool running_ = false;
};

} // namespace quotara
