#include "dialogs/frm_graphics.h"

frmGraphics::frmGraphics() {
    setObjectName(QStringLiteral("frmGraphics"));
    setWindowFlags(Qt::Window);
}

void frmGraphics::Event_Open() {}

void frmGraphics::Show() {
    show();
    raise();
    activateWindow();
}
