#include <QComboBox>

#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

namespace {
int holds = 0;        // nested holds end only when the outermost is released
bool wanted = false;  // the state the gate asked for last
}  // namespace

void hold_operations() {
    QComboBox* list = frmKvel::instance()->LstOperations;
    if (holds++ == 0) wanted = list->isEnabled();
    list->setEnabled(false);
}

void release_operations() {
    if (holds == 0 || --holds > 0) return;
    frmKvel::instance()->LstOperations->setEnabled(wanted);
}

void set_operations_enabled(bool on) {
    wanted = on;
    if (holds == 0) frmKvel::instance()->LstOperations->setEnabled(on);
}

}  // namespace Kvel_Systems
