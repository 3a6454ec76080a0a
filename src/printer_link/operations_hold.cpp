#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

namespace {
int holds = 0;        // nested holds end only when the outermost is released
bool wanted = false;  // the state the gate asked for last
// What the hold disabled besides the list and "Pick A Printer": the open dialogs, whose OK
// would carry the pending job away.
QList<QPointer<QWidget>> held;
bool picking = false;

// A new pick would send a held job to another printer, or start inside a running pick.
void update_pick_button() { frmKvel::instance()->cmd_pick->setEnabled(holds == 0 && !picking); }
}  // namespace

void hold_operations() {
    frmKvel* w = frmKvel::instance();
    if (holds++ == 0) {
        wanted = w->LstOperations->isEnabled();
        held.clear();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != w && window->isVisible() && window->isEnabled()) held << window;
        for (const QPointer<QWidget>& h : held) h->setEnabled(false);
        update_pick_button();
    }
    w->LstOperations->setEnabled(false);
}

void release_operations() {
    if (holds == 0 || --holds > 0) return;
    frmKvel::instance()->LstOperations->setEnabled(wanted);
    for (const QPointer<QWidget>& h : held)
        if (h) h->setEnabled(true);
    held.clear();
    update_pick_button();
}

void hold_pick(bool on) {
    picking = on;
    update_pick_button();
}

void set_operations_enabled(bool on) {
    wanted = on;
    if (holds == 0) frmKvel::instance()->LstOperations->setEnabled(on);
}

}  // namespace Kvel_Systems
