#include "dialogs/frm_test_tickets.h"

FrmTestTickets::FrmTestTickets() {
    setObjectName(QStringLiteral("FrmTestTickets"));
    setWindowFlags(Qt::Window);
}

void FrmTestTickets::Event_Open() {}

void FrmTestTickets::Show() {
    show();
    raise();
    activateWindow();
}
