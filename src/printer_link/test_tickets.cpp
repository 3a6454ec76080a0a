#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

void Standard() {}
void Noline() {}
void Standard_Newline() {}
void Standard_Pelkora() {}
void Config_Test() {}
void pcx_test(const QString&) {}
void Other_test() {}
void pcl_test(const QString&) {}
void Print_Graphics(const QString&) {}
void Download_file(const QString&, qint64) {}

}  // namespace Kvel_Systems
