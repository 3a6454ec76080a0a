#include "platform/ticks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace platform {

namespace {
constexpr int kPumpMs = 2;

struct Clock {
    QElapsedTimer timer;
    double speed = 1.0;
    double baseTicks = 0;  // ticks counted before the last speed change
    Clock() { timer.start(); }
    double now() const { return baseTicks + timer.nsecsElapsed() * 60.0 * speed / 1e9; }
};
Clock& clock() {
    static Clock c;
    return c;
}
}  // namespace

qint64 ticks() { return static_cast<qint64>(clock().now()); }

void setTickSpeed(double factor) {
    Clock& c = clock();
    c.baseTicks = c.now();
    c.timer.restart();
    c.speed = factor > 0 ? factor : 1.0;
}

// Handles what is pending, or waits a few milliseconds for something to arrive, so a waiting
// loop neither spins nor sleeps. (A nested QEventLoop would return at once after a quit.)
void pumpEvents() {
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(kPumpMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

namespace {
bool quitting = false;
}  // namespace

void requestQuit(int code) {
    quitting = true;
    QCoreApplication::exit(code);
}

bool quitRequested() { return quitting; }

void clearQuitRequest() { quitting = false; }

}  // namespace platform
