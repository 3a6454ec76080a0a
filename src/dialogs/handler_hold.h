#pragma once
// A handler that sends can wait with the event loop running (a reconnect, a timed pause, a
// message box or file dialog), and the operator can close its window or press its button again
// meanwhile. A window closed for good is deleted, so the handler would go on in a deleted
// window; a second press would start the same send inside the first. Every such handler holds
// its window while it runs: a close meanwhile hides the window at once and discards it when the
// handler ends (unless the window is shown again first), and a handler that finds its window
// already held does nothing.
class QWidget;

namespace dialogs {

class CloseWatch;

class HandlerHold {
public:
    explicit HandlerHold(QWidget* window);
    ~HandlerHold();
    HandlerHold(const HandlerHold&) = delete;
    HandlerHold& operator=(const HandlerHold&) = delete;

    // False when another handler holds the window already: the caller returns at once.
    explicit operator bool() const { return watch_ != nullptr; }

private:
    CloseWatch* watch_;
};

}  // namespace dialogs
