#include "main_window/frm_kvel.h"
#include "main_window/socket_errors.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"

void frmKvel::TCPSocket1_Connected() {
    if (!Kvel_Systems::TCP_Flag)
        Kvel_Systems::display_msg(QStringLiteral("A TCP connection to ") + Kvel_Systems::IP_Address +
                                  QStringLiteral(" has been established."));
    Kvel_Systems::Enable_Operations(true);
}

// Every error is reported: a lost connection must be told.
void frmKvel::TCPSocket1_Error(int error) {
    const QString message = QString::fromLatin1(socket_error_message(error));
    Kvel_Systems::display_msg(QStringLiteral("TCP Socket Error: ") +
                              QString::number(TCPSocket1->lastErrorCode()));
    Kvel_Systems::display_msg(message);
    repaint();
    TCPSocket1->poll();
    if (!TCPSocket1->isConnected()) Kvel_Systems::Enable_Operations(false);
}

void frmKvel::TCPSocket1_DataAvailable() {
    const QByteArray data = TCPSocket1->readAll();
    if (!data.isEmpty()) Kvel_Systems::Establish_Status(data);
}

void frmKvel::TCPSocket1_SendComplete(bool) {}

bool frmKvel::TCPSocket1_SendProgress(qint64, qint64) { return false; }
