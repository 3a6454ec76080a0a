#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

void Enable_Flash() {}
void Enable_Flash_Unicode() {}

}  // namespace Kvel_Systems
