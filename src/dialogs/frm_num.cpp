#include "dialogs/frm_num.h"

frmNum::frmNum() {
    setObjectName(QStringLiteral("frmNum"));
    setWindowFlags(Qt::Window);
}

void frmNum::Event_Open() {}

void frmNum::Show() {
    show();
    raise();
    activateWindow();
}
