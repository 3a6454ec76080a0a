#pragma once
// The 60-per-second tick counter and the event pump behind the timed pause.
#include <QtGlobal>

namespace platform {

qint64 ticks();
// Test seam: the tick counter runs `factor` times faster than real time (1 is real time).
void setTickSpeed(double factor);
// Lets the event loop handle what is pending, waiting briefly for something to arrive. It keeps
// working after a quit has been requested, so a wait in progress can still finish.
void pumpEvents();

// Ends the program's event loop with `code` once the handler running now returns; waits in
// progress see quitRequested() and end early rather than keep a closed program alive.
void requestQuit(int code);
bool quitRequested();
// Test seam: the next test starts with no quit requested.
void clearQuitRequest();

}  // namespace platform
