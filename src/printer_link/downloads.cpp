#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

void Download_Code_Font(const QString&) {}
void Download_ttf_file() {}
void Download_Graphics(const QString&) {}

}  // namespace Kvel_Systems
