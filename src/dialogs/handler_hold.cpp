#include "dialogs/handler_hold.h"

#include <QEvent>
#include <QWidget>

namespace dialogs {

// Lives as a child of its window and filters the window's events, so no window needs a close
// handler of its own for this.
class CloseWatch : public QObject {
    Q_OBJECT
public:
    explicit CloseWatch(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    static CloseWatch* of(QWidget* window) {
        auto* watch = window->findChild<CloseWatch*>(QString(), Qt::FindDirectChildrenOnly);
        return watch ? watch : new CloseWatch(window);
    }

    bool held = false;
    bool closeWanted = false;
    QWidget* window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        if (event->type() == QEvent::Close && held) {
            event->ignore();
            closeWanted = true;
            window_->hide();
            return true;
        }
        if (event->type() == QEvent::Show) closeWanted = false;  // wanted again: it stays
        return false;
    }

private:
    QWidget* window_;
};

HandlerHold::HandlerHold(QWidget* window) : watch_(CloseWatch::of(window)) {
    if (watch_->held)
        watch_ = nullptr;
    else
        watch_->held = true;
}

HandlerHold::~HandlerHold() {
    if (!watch_) return;
    watch_->held = false;
    if (watch_->closeWanted) {
        watch_->closeWanted = false;
        watch_->window()->close();
    }
}

}  // namespace dialogs

#include "handler_hold.moc"
