#include "dialogs/frm_text.h"

frmText::frmText() {
    setObjectName(QStringLiteral("frmText"));
    setWindowFlags(Qt::Window);
}

void frmText::Event_Open() {}

void frmText::Show() {
    show();
    raise();
    activateWindow();
}
