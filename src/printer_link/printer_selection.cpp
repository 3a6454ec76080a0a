#include <QLineEdit>

#include "main_window/frm_kvel.h"
#include "platform/print_queue.h"
#include "platform/tcp_socket.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

namespace {
constexpr int kPrinterPort = 9100;
const QString kNoPrinter = QStringLiteral("No Kvel Systems Printer / Printer Driver selected");
const QString kSerialKey = QStringLiteral("serial=");

// Driver-queue road: the display text, after opening the link when the URI names a serial.
QString usb_road(const QString& uri, const QString& makeAndModel) {
    Current_Port = QStringLiteral("USB");
    QString display = uri;
    display.replace(QStringLiteral("%20"), QStringLiteral(" "));
    display.replace(QLatin1Char('?'), QLatin1Char(' '));
    const qsizetype serial = uri.indexOf(kSerialKey);
    if (serial >= 0) {
        Serial_Number = uri.mid(serial + kSerialKey.size());
        display.replace(kSerialKey, QStringLiteral("DPI  Serial Number "));
    }
    // Serial_Number is empty here unless it was set just above, because Find_Kvel_Printer clears
    // it before the pick. So the display text with "Serial Number" survives only when nothing
    // follows "serial=".
    if (!Serial_Number.isEmpty()) {
        display = makeAndModel + QStringLiteral("   USB Port");
        Open_USB();
    }
    return display;
}

// TCP road: the scheme's name and every "/" are cut; a port or path stays glued to the address.
QString tcp_road(const QString& uri, const QString& makeAndModel) {
    Current_Port = QStringLiteral("IP");
    QString address = uri;
    if (uri.contains(QStringLiteral("ipp://")))
        address.remove(QStringLiteral("ipp:"));
    else if (uri.contains(QStringLiteral("lpd://")))
        address.remove(QStringLiteral("lpd:"));
    else
        address.remove(QStringLiteral("socket:"));
    address.remove(QLatin1Char('/'));
    IP_Address = address;
    if (IP_Address.isEmpty()) return address;
    Open_TCP();
    return makeAndModel + QStringLiteral("  TCP IP Address = ") + IP_Address;
}
}  // namespace

QString Find_Kvel_Printer() {
    // The pick button stays disabled until hold_pick(false) at the end, and no path returns before
    // that.
    hold_pick(true);
    // Closing first clears the old address and serial, so a cancelled pick leaves no printer
    // behind.
    if (!IP_Address.isEmpty()) Close_TCP();
    if (!Serial_Number.isEmpty()) Close_USB();

    QString uri;
    QString display;
    // A confirmed dialog without a queue (printing to a file) counts as no printer.
    const std::optional<QString> chosen = platform::PrintQueue::choose();
    if (chosen && !chosen->isEmpty()) {
        const platform::PrintQueueFacts facts = platform::PrintQueue::lookup(*chosen);
        uri = facts.deviceUri;
        Printer_Name = facts.name;
        if (uri.contains(QStringLiteral("usb://"))) {
            display = usb_road(uri, facts.makeAndModel);
        } else if (uri.contains(QStringLiteral("ipp://")) ||
                   uri.contains(QStringLiteral("lpd://")) ||
                   uri.contains(QStringLiteral("socket://"))) {
            display = tcp_road(uri, facts.makeAndModel);
        } else if (!uri.isEmpty()) {
            display_msg(
                QStringLiteral("No connection has been established.  Currently only Kvel "
                               "Systems printers with USB or Ethernet interfaces are "
                               "supported."));
            uri.clear();
        }
    }

    frmKvel* w = frmKvel::instance();
    w->current_printer->setText(uri.isEmpty() ? kNoPrinter : display);
    Enable_Operations(!uri.isEmpty());
    hold_pick(false);
    w->repaint();
    return uri;
}

void Open_TCP() {
    frmKvel* w = frmKvel::instance();
    platform::TcpSocket* socket = w->TCPSocket1;
    socket->setAddress(IP_Address);
    socket->setPort(kPrinterPort);
    // TCP_Flag is true once a link has succeeded, so a reconnect made during a later delivery
    // tries again without logging the attempt.
    if (!TCP_Flag) {
        display_msg(QStringLiteral("Attempting to connect to IP address ") + IP_Address +
                    QStringLiteral(" port ") + QString::number(socket->port()));
        w->repaint();
    }
    socket->connectToPrinter();
    // The socket gives up on its own after a bounded time, so this loop always ends; a program
    // that is quitting stops waiting at once.
    while (!socket->isConnected() && !platform::quitRequested()) {
        // A nonzero error code ends the wait early with the socket still unconnected, and control
        // falls through to the failure message below.
        if (socket->lastErrorCode() != 0) {
            display_msg(QStringLiteral("Socket failed to connect.  Reported Error number is ") +
                        QString::number(socket->lastErrorCode()));
            break;
        }
        socket->poll();
    }
    // On failure TCP_Flag keeps whatever value it had.
    if (socket->isConnected())
        TCP_Flag = true;
    else
        display_msg(QStringLiteral(
            "Printer perhaps not connected or on.  Also, verify IP address listed below. "));
}

void Close_TCP() {
    platform::TcpSocket* socket = frmKvel::instance()->TCPSocket1;
    if (socket->isConnected()) {
        socket->close();
        display_msg(QStringLiteral("The TCP connection to ") + IP_Address +
                    QStringLiteral(" has been relinquished."));
    }
    // These are cleared whether or not the socket was connected.
    TCP_Flag = false;
    IP_Address.clear();
    Enable_Operations(false);
}

void Open_USB() {
    display_msg(QStringLiteral("A USB connection has been established through the driver."));
}

void Close_USB() {
    display_msg(QStringLiteral("The USB connection  has been relinquished."));
    Serial_Number.clear();
    Enable_Operations(false);
}

}  // namespace Kvel_Systems
