#pragma once
// The 60-per-second tick counter and the event pump behind the timed pause.
#include <QtGlobal>

namespace platform {

qint64 ticks();
// Test seam: the tick counter runs `factor` times faster than real time (1 is real time).
void setTickSpeed(double factor);
// Lets the event loop handle what is pending, waiting briefly for something to arrive.
void pumpEvents();

}  // namespace platform
