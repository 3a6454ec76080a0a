#include "wireless/wifi.h"

wifi::wifi() {
    setObjectName(QStringLiteral("wifi"));
    setWindowFlags(Qt::Window);
}

void wifi::Event_Open() {}

void wifi::Show() {
    show();
    raise();
    activateWindow();
}
