// The fake printer itself, seen from a plain QTcpSocket.
#include "support/fake_printer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include "support/bytes.h"

namespace {

// The :: prefix reaches the global helper from support/bytes, handing it a reader that drains the
// socket.
QByteArray readAtLeast(QTcpSocket& socket, qsizetype size) {
    return ::readAtLeast(size, [&] { return socket.readAll(); });
}

// Each fake printer listens on its own address at FakePrinter::kPort. A failed ASSERT here returns
// only from this helper, so the caller carries on.
void connectTo(QTcpSocket& socket, const FakePrinter& printer) {
    socket.connectToHost(printer.address(), FakePrinter::kPort);
    ASSERT_TRUE(socket.waitForConnected(10000)) << socket.errorString().toStdString();
}

}  // namespace

TEST(FakePrinter, RecordsEveryByteAndCountsConnections) {
    FakePrinter printer;
    // The job holds an escape prefix, every byte value and a trailing NUL, so any byte that is
    // dropped or changed shows in the comparison.
    const QByteArray job = QByteArray("\x1b%-12345X") + everyByteValue() + QByteArray(1, '\0');
    {
        QTcpSocket socket;
        connectTo(socket, printer);
        socket.write(job);
        ASSERT_TRUE(printer.waitForReceived(job.size()));
        socket.disconnectFromHost();
        EXPECT_TRUE(printer.waitForDisconnects(1));
    }
    QTcpSocket again;
    connectTo(again, printer);
    again.write("more");
    ASSERT_TRUE(printer.waitForReceived(job.size() + 4));
    // Bytes from both connections build up in one buffer, in the order they arrived.
    EXPECT_BYTES(job + "more", printer.received());
    EXPECT_EQ(printer.connections(), 2);

    printer.clearReceived();
    EXPECT_TRUE(printer.received().isEmpty());
}

// The printer's own thread drains a job larger than the socket buffers while this thread is
// blocked in waitForBytesWritten and runs no event loop.
TEST(FakePrinter, KeepsReadingWhileTheTestThreadIsBlocked) {
    FakePrinter printer;
    QTcpSocket socket;
    connectTo(socket, printer);
    // 256 byte values repeated 64 Ki times is well past the socket buffers, so the write can only
    // finish if the printer keeps reading.
    const QByteArray job = everyByteValue().repeated(64 * 1024);  // 16 MB
    socket.write(job);
    // waitForBytesWritten blocks this thread without an event loop until all bytes are handed off
    // or 10 s pass.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(10000)) {
    }
    EXPECT_EQ(socket.bytesToWrite(), 0);
    ASSERT_TRUE(printer.waitForReceived(job.size()));
    EXPECT_BYTES(job, printer.received());
}

TEST(FakePrinter, GreetsAndSendsScriptedReplies) {
    FakePrinter printer;
    // With no client connected, send has no one to write to and returns false.
    EXPECT_FALSE(printer.send("nobody listens"));
    printer.setGreeting("READY\r\n");
    QTcpSocket socket;
    connectTo(socket, printer);
    EXPECT_EQ(readAtLeast(socket, 7), QByteArray("READY\r\n"));

    // The literal is split so that "00" is not read as part of the \x02 escape. The length 8 is
    // given explicitly because the data holds a NUL.
    const QByteArray status(
        "\x02"
        "00,0\x03\x00\xff",
        8);
    ASSERT_TRUE(printer.send(status));
    EXPECT_BYTES(status, readAtLeast(socket, status.size()));

    // 3 MiB + 1 = 3145729 bytes of the repeating "ST" is 1572864 full pairs plus one "S", which is
    // what the next comparison builds.
    ASSERT_TRUE(printer.flood(3 * 1024 * 1024 + 1, "ST"));
    const QByteArray flood = readAtLeast(socket, 3 * 1024 * 1024 + 1);
    EXPECT_BYTES(QByteArray("ST").repeated(1536 * 1024) + "S", flood);
    EXPECT_TRUE(printer.waitForSent());
}

TEST(FakePrinter, DropClosesFromThePrinterSideAfterQueuedBytes) {
    FakePrinter printer;
    QTcpSocket socket;
    connectTo(socket, printer);
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    // Waiting for the connection ensures the printer side holds the socket before it sends and
    // drops.
    ASSERT_TRUE(printer.waitForConnections(1));
    printer.send("last words");
    printer.dropConnection();
    ASSERT_TRUE(closed.wait(10000));
    // The close comes from the printer, and the bytes queued before the drop are still readable
    // afterwards.
    EXPECT_EQ(socket.error(), QAbstractSocket::RemoteHostClosedError);
    EXPECT_EQ(socket.readAll(), QByteArray("last words"));

    QTcpSocket next;  // the printer still listens
    connectTo(next, printer);
    EXPECT_TRUE(printer.waitForConnections(2));
}

TEST(FakePrinter, StopListeningRefusesLaterConnects) {
    FakePrinter printer;
    printer.stopListening();
    QTcpSocket socket;
    QSignalSpy failed(&socket, &QTcpSocket::errorOccurred);
    socket.connectToHost(printer.address(), FakePrinter::kPort);
    // The error can arrive before the spy starts waiting, so a signal that has already been
    // counted is accepted.
    ASSERT_TRUE(failed.count() > 0 || failed.wait(10000));
    EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_EQ(printer.connections(), 0);
}

TEST(FakePrinter, NotReadingHoldsBytesBackUntilReadingResumes) {
    FakePrinter printer;
    // With reading off, the 8 MB job fills the buffers and part of it stays unsent after 200 ms.
    printer.setReading(false);
    QTcpSocket socket;
    connectTo(socket, printer);
    const QByteArray job = everyByteValue().repeated(32 * 1024);  // 8 MB
    socket.write(job);
    QTest::qWait(200);
    EXPECT_TRUE(printer.received().isEmpty());
    EXPECT_GT(socket.bytesToWrite(), 0);

    printer.setReading(true);
    ASSERT_TRUE(printer.waitForReceived(job.size()));
    EXPECT_BYTES(job, printer.received());
}

TEST(FakePrinter, BlackHoleNeitherAcceptsNorRefuses) {
    FakePrinter printer(FakePrinter::Mode::BlackHole);
    QTcpSocket socket;
    QSignalSpy failed(&socket, &QTcpSocket::errorOccurred);
    QSignalSpy connected(&socket, &QTcpSocket::connected);
    socket.connectToHost(printer.address(), FakePrinter::kPort);
    QTest::qWait(1000);
    // After a full second the socket is still connecting: no accept and no refusal.
    EXPECT_EQ(socket.state(), QAbstractSocket::ConnectingState);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(printer.connections(), 0);
}

TEST(FakePrinter, TwoPrintersGetTheirOwnLoopbackAddresses) {
    FakePrinter first;
    FakePrinter second;
    for (const FakePrinter* p : {&first, &second}) {
        EXPECT_TRUE(p->address().startsWith(QStringLiteral("127."))) << p->address().toStdString();
        EXPECT_NE(p->address(), QStringLiteral("127.0.0.1"));
    }
    EXPECT_NE(first.address(), second.address());

    QTcpSocket socket;
    connectTo(socket, second);
    socket.write("for the second");
    // 14 is the length of "for the second".
    ASSERT_TRUE(second.waitForReceived(14));
    EXPECT_EQ(first.connections(), 0);
    EXPECT_TRUE(first.received().isEmpty());
}
