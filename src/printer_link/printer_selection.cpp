#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

QString Find_Kvel_Printer() { return {}; }
void Open_TCP() {}
void Close_TCP() {}
void Open_USB() {}
void Close_USB() {}

}  // namespace Kvel_Systems
