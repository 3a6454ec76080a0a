/*
 * Sets the program's IP link state to a fake printer and connects the main window's socket to it.
 */
#include "support/tcp_road.h"

#include <QTest>

#include "main_window/frm_kvel.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"
#include "support/fake_printer.h"

bool open_tcp_road(FakePrinter& printer) {
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = printer.address();
    platform::TcpSocket* socket = frmKvel::instance()->TCPSocket1;
    socket->setAddress(printer.address());
    socket->setPort(FakePrinter::kPort);
    socket->connectToPrinter();
    // Unlike roads::linkTo, this waits only for the socket, with qWaitFor's default limit of 5 s,
    // and not for the printer's thread to accept.
    if (!QTest::qWaitFor([socket] { return socket->isConnected(); })) return false;
    Kvel_Systems::TCP_Flag = true;
    return true;
}
