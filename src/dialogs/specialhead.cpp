#include "dialogs/specialhead.h"

specialhead::specialhead() {
    setObjectName(QStringLiteral("specialhead"));
    setWindowFlags(Qt::Window);
}

void specialhead::Event_Open() {}

void specialhead::Show() {
    show();
    raise();
    activateWindow();
}
