#include <QNetworkInterface>
#include <QPrinterInfo>

#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"

// Never reachable by the operator (its button stays hidden): lists the network interfaces and
// the default printer, as a quick look at the workstation.
void frmKvel::Print_Text_File_Action() {
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : iface.addressEntries())
            Kvel_Systems::display_msg(entry.ip().toString() + QLatin1Char(' ') +
                                      entry.netmask().toString() + QLatin1Char(' ') +
                                      iface.hardwareAddress());
    }
    Kvel_Systems::display_msg(QPrinterInfo::defaultPrinterName());
}
