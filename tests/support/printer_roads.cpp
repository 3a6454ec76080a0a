/*
 * Points the program's IP link settings and the main window's socket at a fake printer, then waits
 * until both the socket and the printer's own thread see the connection.
 */
#include "support/printer_roads.h"

#include <QTest>

#include "main_window/frm_kvel.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"
#include "support/fake_printer.h"

namespace roads {

bool linkTo(FakePrinter& fake) {
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = fake.address();
    platform::TcpSocket* socket = frmKvel::instance()->TCPSocket1;
    socket->setAddress(fake.address());
    socket->setPort(FakePrinter::kPort);
    socket->connectToPrinter();
    // TCP_Flag is set only after the socket reports connected; on a timeout the function returns
    // false before setting it.
    if (!QTest::qWaitFor([socket] { return socket->isConnected(); }, 10000)) return false;
    Kvel_Systems::TCP_Flag = true;
    return fake.waitForConnections(1);
}

}  // namespace roads
