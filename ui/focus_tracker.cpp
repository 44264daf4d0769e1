#include "focus_tracker.h"

#include "error_boundary.h"

#include <QApplication>

namespace quotara {

FocusTracker::FocusTracker(QWidget* window) : QObject(window), window_(window) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* previous, QWidget* now) { OnFocusChanged(previous, now); });
}

void FocusTracker::SetLeaveHandler(QWidget* control, std::function<void()> handler) {
    handlers_[control] = std::move(handler);
}

void FocusTracker::OnFocusChanged(QWidget*, QWidget* now) {
    if (!now || now->window() != window_) return;
    // Focus is always shown, also where a click put it: a click that a leave handler's box
    // swallowed leaves the focus on a button the user must be able to see.
    window_->setAttribute(Qt::WA_KeyboardFocusChange);
    if (running_) return;
    QWidget* left = active_;
    active_ = now;
    if (!left || left == now) return;
    const auto handler = handlers_.find(left);
    if (handler == handlers_.end()) return;

    running_ = true;
    RunGuarded(handler->second);
    running_ = false;
    // A box may have moved the focus meanwhile; follow where it is now.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window_) active_ = focused;
}

} // namespace quotara
