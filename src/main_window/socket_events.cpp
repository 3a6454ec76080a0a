#include "main_window/frm_kvel.h"

#include <QTimer>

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

namespace {
// The most bytes one decoding takes (unless one text run is longer): 4,096 status bytes are as
// many log lines, some 20 ms of work, well within one pass of the event loop.
constexpr qsizetype kReplySlice = 4 * 1024;
}  // namespace

// A read can hold megabytes of replies. It is decoded a slice at a time, each slice one call of
// Establish_Status, and the event loop runs between slices, so the window stays responsive
// however much the printer sends. Slices end after a byte that is not text, so the log reads
// exactly as if the read had been decoded at once. What arrives meanwhile waits in the socket.
void frmKvel::TCPSocket1_DataAvailable() {
    if (replies_decoded < replies_read.size()) return;  // the slices under way come back for it
    replies_read = TCPSocket1->readAll();
    replies_decoded = 0;
    if (!replies_read.isEmpty()) decode_reply_slice();
}

void frmKvel::decode_reply_slice() {
    const qsizetype end = Kvel_Systems::reply_slice_end(replies_read, replies_decoded, kReplySlice);
    const QByteArray slice = replies_read.mid(replies_decoded, end - replies_decoded);
    replies_decoded = end;
    const bool more = end < replies_read.size();
    if (!more) {
        replies_read.clear();
        replies_decoded = 0;
    }
    Kvel_Systems::Establish_Status(slice);
    // The rest of the read, or else what came while it was decoded.
    if (more)
        QTimer::singleShot(0, this, &frmKvel::decode_reply_slice);
    else
        QTimer::singleShot(0, this, &frmKvel::TCPSocket1_DataAvailable);
}

void frmKvel::TCPSocket1_SendComplete(bool) {}

bool frmKvel::TCPSocket1_SendProgress(qint64, qint64) { return false; }
