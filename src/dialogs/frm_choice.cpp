#include "dialogs/frm_choice.h"

frmChoice::frmChoice() {
    setObjectName(QStringLiteral("frmChoice"));
    setWindowFlags(Qt::Window);
}

void frmChoice::Event_Open() {}

void frmChoice::Show() {
    show();
    raise();
    activateWindow();
}
