#include "dialogs/frm_eth.h"

frmEth::frmEth() {
    setObjectName(QStringLiteral("frmEth"));
    setWindowFlags(Qt::Window);
}

void frmEth::Event_Open() {}

void frmEth::Show() {
    show();
    raise();
    activateWindow();
}
