#pragma once
// One instance per window class, created on first use. The instance is known before its
// Event_Open runs, so a reference made while the window opens reaches that same window. A
// window closed with WA_DeleteOnClose is gone, and the next reference builds a fresh one.
#include <QPointer>

template <class W>
class SingleInstance {
public:
    static W* instance() {
        if (!slot()) {
            W* w = new W;
            slot() = w;
            w->Event_Open();
        }
        return slot();
    }
    static bool exists() { return !slot().isNull(); }

    // Makes the window visible and brings it to the front with the entries it holds.
    void Show() {
        W* w = static_cast<W*>(this);
        w->show();
        w->raise();
        w->activateWindow();
    }

private:
    static QPointer<W>& slot() {
        static QPointer<W> p;
        return p;
    }
};
