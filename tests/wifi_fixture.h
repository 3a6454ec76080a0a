#pragma once
// The wireless window as the operator drives it: opened from "Wifi Setup", rows picked from its
// lists, text typed key by key into its fields.
#include <QStringList>

#include "support/app_fixture.h"
#include "wireless/wifi.h"

class QComboBox;
class QWidget;

class WifiFixture : public AppFixture {
public:
    // Picks the row with this text, as a click in the list does.
    static void pick(QComboBox* box, const QString& text);
    // One key press per character (code point), each carrying its character as text.
    static void type(QWidget* field, const QString& text);
    // Names of the controls that are on screen, the network-type row and "Cancel" left out.
    static QStringList shown(const wifi* w);
    // Runs the deferred deletion of a closed window, as the event loop would.
    static void settle();
    // Infrastructure and DHCP; then, when given, an SSID typed and a security mode picked.
    static void dhcp(wifi* w, const QString& name = QString(), const QString& security = QString());

protected:
    void TearDown() override;
    wifi* open();
};
