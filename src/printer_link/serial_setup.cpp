#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

void new_default() {}
void new_sn() {}

}  // namespace Kvel_Systems
