// The "IP" road: jobs written raw to a printer on port 9100 (the fake printer on loopback).
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "main_window/frm_kvel.h"
#include "platform/file_item.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/fake_printer.h"
#include "support/qt_print.h"

class TransportTcp : public AppFixture {
protected:
    // The link as a pick of this printer leaves it: road "IP", connected, TCP_Flag set.
    void linkTo(const FakePrinter& printer) {
        // These are the settings a user's pick of this printer leaves: road "IP", the address, and
        // a connected TCPSocket1.
        Kvel_Systems::Current_Port = QStringLiteral("IP");
        Kvel_Systems::IP_Address = printer.address();
        platform::TcpSocket* socket = window()->TCPSocket1;
        socket->setAddress(printer.address());
        socket->setPort(FakePrinter::kPort);
        socket->connectToPrinter();
        // The test waits up to 10 s for the socket, then for the printer to see one connection.
        ASSERT_TRUE(QTest::qWaitFor([socket] { return socket->isConnected(); }, 10000));
        ASSERT_TRUE(printer.waitForConnections(1));
        Kvel_Systems::TCP_Flag = true;
        // Connection messages are cleared so that logLines() in the test shows only what the jobs
        // log.
        window()->TxtMsg->clear();
    }
    bool spoolExists() const { return QFile::exists(Kvel_Systems::spool_file_path()); }
};

TEST_F(TransportTcp, JobsArriveExactlyAsQueuedAndTheSpoolIsDeleted) {
    FakePrinter printer;
    linkTo(printer);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("picture one.pcx"));
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file holding every byte value shows that a file piece reaches the printer raw.
    f.write(everyByteValue());
    f.close();
    Kvel_Systems::quick_mode = true;

    Kvel_Systems::Transmit("<p>", 0, true);
    ASSERT_TRUE(printer.waitForReceived(3));
    EXPECT_FALSE(spoolExists());
    Kvel_Systems::Transmit("<G1,0>", 0, false);
    // Mode 1 sends the contents of the named file, given in shell form because its name has a
    // space.
    Kvel_Systems::Transmit(platform::FileItem::toShellForm(picture).toUtf8(), 1, false);
    // An empty piece adds nothing to the job.
    Kvel_Systems::Transmit("", 0, false);
    Kvel_Systems::Transmit("\xC3\xA9<p>", 0, true);

    // On this road no blanks are added, even to short pieces.
    const QByteArray expected = QByteArray("<p><G1,0>") + everyByteValue() + "\xC3\xA9<p>";
    ASSERT_TRUE(printer.waitForReceived(expected.size()));
    EXPECT_BYTES(expected, printer.received());
    EXPECT_FALSE(spoolExists());
    EXPECT_TRUE(Kvel_Systems::quick_mode);  // only the print-queue road uses it
    EXPECT_EQ(printer.connections(), 1);
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TransportTcp, EmptyJobWritesNothingAndStillDeletesTheSpool) {
    FakePrinter printer;
    linkTo(printer);
    // An empty finished job writes nothing but still removes the spool.
    Kvel_Systems::Transmit("", 0, true);
    EXPECT_FALSE(spoolExists());
    Kvel_Systems::Transmit("next", 0, true);
    // The printer holds only the 4 bytes of "next", so the empty job left nothing behind.
    ASSERT_TRUE(printer.waitForReceived(4));
    EXPECT_BYTES("next", printer.received());
    EXPECT_TRUE(logLines().isEmpty());
}

namespace {
// True when `lines` holds `wanted` in this order, other lines allowed between them.
bool holds_in_order(const QStringList& lines, const QStringList& wanted) {
    qsizetype next = 0;
    for (const QString& line : lines)
        if (next < wanted.size() && line == wanted[next]) ++next;
    return next == wanted.size();
}
}  // namespace

TEST_F(TransportTcp, DroppedConnectionIsReopenedQuietlyForTheNextJob) {
    FakePrinter printer;
    linkTo(printer);
    platform::TcpSocket* socket = window()->TCPSocket1;
    Kvel_Systems::Transmit("first", 0, true);
    ASSERT_TRUE(printer.waitForReceived(5));
    printer.dropConnection();
    // The test waits until the socket itself notices the drop before the next job.
    ASSERT_TRUE(QTest::qWaitFor([socket] { return !socket->isConnected(); }, 10000));
    window()->TxtMsg->clear();

    Kvel_Systems::Transmit("<p>", 0, true);
    // Eight bytes are "first" (5) plus "<p>" (3), all delivered after a second connection.
    ASSERT_TRUE(printer.waitForReceived(8));
    EXPECT_BYTES("first<p>", printer.received());
    EXPECT_EQ(printer.connections(), 2);
    EXPECT_TRUE(Kvel_Systems::TCP_Flag);
    EXPECT_FALSE(spoolExists());
    for (const QString& line : logLines()) {
        // The reconnection is expected to log neither an "Attempting" line nor a "Job not sent"
        // line.
        EXPECT_FALSE(line.startsWith(QStringLiteral("Attempting"))) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QStringLiteral("Job not sent"))) << line.toStdString();
    }
}

TEST_F(TransportTcp, JobForAPrinterThatNoLongerListensIsReportedNotSent) {
    FakePrinter printer;
    linkTo(printer);
    platform::TcpSocket* socket = window()->TCPSocket1;
    // With no listener left, the reconnect that Transmit makes has to fail.
    printer.stopListening();
    printer.dropConnection();
    ASSERT_TRUE(QTest::qWaitFor([socket] { return !socket->isConnected(); }, 10000));
    window()->TxtMsg->clear();

    Kvel_Systems::Transmit("<p>", 0, true);
    const QStringList log = logLines();
    EXPECT_TRUE(holds_in_order(
        log, {QStringLiteral("Socket failed to connect.  Reported Error number is 102"),
              QStringLiteral("Printer perhaps not connected or on.  Also, verify IP address "
                             "listed below. "),
              QStringLiteral("Job not sent: no TCP connection to ") + printer.address()}))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("Attempting")).size(), 0);
    // TCP_Flag stays set after the failed reconnect.
    EXPECT_TRUE(Kvel_Systems::TCP_Flag);
    EXPECT_FALSE(spoolExists());
    // The job is dropped: the spool is gone and the printer received nothing.
    EXPECT_TRUE(printer.received().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}
