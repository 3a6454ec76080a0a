// platform::TcpSocket against a real peer on loopback.
#include "platform/tcp_socket.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "support/bytes.h"
#include "support/fake_printer.h"

using platform::TcpSocket;

namespace {

// Each test gets a fresh socket with spies on five of its signals; counts add up across open()
// calls within one test.
class TcpSocketTest : public ::testing::Test {
protected:
    // Connects the way the printer link does: ask, then poll until the socket reports a
    // connection or a nonzero error code. The cap only turns a hang into a failure.
    bool open(const QString& address, int port = FakePrinter::kPort) {
        socket.setAddress(address);
        socket.setPort(port);
        // Counting signals before the call lets the check below catch any signal raised inside
        // connectToPrinter itself, which must report only later from the event loop.
        const qsizetype eventsBefore = connected.count() + errors.count();
        socket.connectToPrinter();
        EXPECT_EQ(connected.count() + errors.count(), eventsBefore) << "event inside the call";
        // Right after the request, the socket must be neither connected nor holding an error.
        EXPECT_FALSE(socket.isConnected());
        EXPECT_EQ(socket.lastErrorCode(), 0);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Each round calls poll() before reading the state, as the link does.
                socket.poll();
                return socket.isConnected() || socket.lastErrorCode() != 0;
            },
            60000));
        // False covers both an error code and running out of time.
        return socket.isConnected();
    }
    QByteArray readAtLeast(qsizetype size) {
        // Drains socket.readAll through the shared helper until `size` bytes have come.
        return ::readAtLeast(size, [&] { return socket.readAll(); });
    }

    TcpSocket socket;
    QSignalSpy connected{&socket, &TcpSocket::connected};
    QSignalSpy errors{&socket, &TcpSocket::error};
    QSignalSpy dataAvailable{&socket, &TcpSocket::dataAvailable};
    QSignalSpy sendComplete{&socket, &TcpSocket::sendComplete};
    QSignalSpy sendProgress{&socket, &TcpSocket::sendProgress};
};

TEST_F(TcpSocketTest, ConnectsToTheHostPartOnTheGivenPort) {
    FakePrinter printer;
    const QString host = printer.address();
    // Each form carries the same host: bare, with a port, with a port and a path, and in brackets.
    // The set port 9100 is used, not the glued one, because the printer listens only on 9100.
    const QString forms[] = {host, host + ":9100", host + ":631ippprint", "[" + host + "]:631"};
    int made = 0;
    for (const QString& address : forms) {
        SCOPED_TRACE(address.toStdString());
        ASSERT_TRUE(open(address));
        // connected is raised once per successful open, so after the nth form the count is n.
        EXPECT_EQ(connected.count(), ++made);
        EXPECT_TRUE(printer.waitForConnections(made));
        // Closing between forms makes the next open a new connection, which the printer counts as
        // well.
        socket.close();
        EXPECT_FALSE(socket.isConnected());
    }
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(TcpSocketTest, WritesExactBytesAndReportsTheSend) {
    FakePrinter printer;
    ASSERT_TRUE(open(printer.address()));
    const QByteArray small = QByteArray("\x1b*r0F") + everyByteValue();
    // 256 bytes repeated 96 × 1024 times gives 25,165,824 bytes.
    const QByteArray large = everyByteValue().repeated(96 * 1024);  // 24 MB
    qsizetype total = 0;
    for (const QByteArray& job : {small, large}) {
        // Cleared for each job, so each send must raise exactly one sendComplete.
        sendComplete.clear();
        socket.write(job);
        total += job.size();
        // total is cumulative because received() holds the bytes of both jobs.
        ASSERT_TRUE(printer.waitForReceived(total, 60000));
        // The signal may already have come while the test waited for the printer; the test only
        // waits for it when it has not.
        ASSERT_TRUE(sendComplete.count() > 0 || sendComplete.wait(10000));
        EXPECT_EQ(sendComplete.count(), 1);
        EXPECT_EQ(sendComplete.first().at(0).toBool(), false);
        // sendProgress is not cleared, but its last entry belongs to the newest job: all of that
        // job's bytes sent and none left.
        const QList<QVariant> last = sendProgress.last();
        EXPECT_EQ(last.at(0).toLongLong(), job.size());  // sent so far
        EXPECT_EQ(last.at(1).toLongLong(), 0);           // left
    }
    // Both jobs arrive on the one connection, back to back and unchanged.
    EXPECT_BYTES(small + large, printer.received());
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(TcpSocketTest, RepliesArriveRawAndInTheRoundsTheyWereSent) {
    FakePrinter printer;
    ASSERT_TRUE(open(printer.address()));
    ASSERT_TRUE(printer.waitForConnections(1));
    // The explicit lengths keep the zero byte and the bytes after it.
    const QByteArray first("\x02PS\x00\xff\x80", 6);
    const QByteArray second("OK\r\n\x03", 5);

    ASSERT_TRUE(printer.send(first));
    ASSERT_TRUE(dataAvailable.wait(10000));
    EXPECT_BYTES(first, readAtLeast(first.size()));
    // rounds is the number of dataAvailable signals the first reply took, so the second reply must
    // add at least one more.
    const qsizetype rounds = dataAvailable.count();

    ASSERT_TRUE(printer.send(second));
    ASSERT_TRUE(dataAvailable.wait(10000));
    EXPECT_GT(dataAvailable.count(), rounds);
    EXPECT_BYTES(second, readAtLeast(second.size()));
}

TEST_F(TcpSocketTest, RefusedConnectIs102) {
    FakePrinter printer;
    // With the listener gone, the connect is refused. This must show as kConnectionLost, numbered
    // 102, raised exactly once.
    printer.stopListening();
    EXPECT_FALSE(open(printer.address()));
    EXPECT_EQ(socket.lastErrorCode(), TcpSocket::kConnectionLost);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().at(0).toInt(), 102);
    EXPECT_EQ(connected.count(), 0);
}

TEST_F(TcpSocketTest, PeerDropIs102AndAReconnectClearsIt) {
    FakePrinter printer;
    ASSERT_TRUE(open(printer.address()));
    ASSERT_TRUE(printer.waitForConnections(1));
    // A drop from the printer side must show as error 102 without any write from the client.
    printer.dropConnection();
    ASSERT_TRUE(errors.wait(10000));
    EXPECT_EQ(errors.first().at(0).toInt(), 102);
    EXPECT_EQ(socket.lastErrorCode(), 102);
    EXPECT_FALSE(socket.isConnected());

    // A new connect resets the error code to 0 and raises a second connected.
    ASSERT_TRUE(open(printer.address()));
    EXPECT_EQ(socket.lastErrorCode(), 0);
    EXPECT_EQ(connected.count(), 2);
}

TEST_F(TcpSocketTest, FailuresBeforeAnyConnectionCarryTheirNumbers) {
    // Names the resolver rejects locally (a label over 63 characters), so no query leaves.
    const QString unresolvable = QString(64, QLatin1Char('x')) + QStringLiteral(".invalid");
    // The name fails conversion to ASCII form, so the failure happens locally and the test needs
    // no network.
    ASSERT_TRUE(QUrl::toAce(unresolvable).isEmpty());
    FakePrinter printer;
    // A bad name gives 103 with or without a glued port. Ports 0, -1 and 65536 lie outside 1 to
    // 65535 and give 107.
    const struct {
        QString address;
        int port;
        int expected;
    } cases[] = {
        {unresolvable, 9100, 103},       {unresolvable + ":9100", 9100, 103},
        {printer.address(), 0, 107},     {printer.address(), -1, 107},
        {printer.address(), 65536, 107},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.address + " port " + QString::number(c.port)).toStdString());
        // Cleared for each case, so each case must raise exactly one error.
        errors.clear();
        EXPECT_FALSE(open(c.address, c.port));
        EXPECT_EQ(socket.lastErrorCode(), c.expected);
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.first().at(0).toInt(), c.expected);
    }
    // No case may reach the printer, not even the bad-port ones aimed at its real address.
    EXPECT_EQ(printer.connections(), 0);
}

TEST_F(TcpSocketTest, UnansweredConnectGivesUp) {
    // The default connect limit is 10 s; it is cut to 300 ms so that the unanswered connect ends
    // quickly.
    EXPECT_EQ(socket.connectTimeout(), 10'000);
    FakePrinter blackHole(FakePrinter::Mode::BlackHole);
    socket.setConnectTimeout(300);
    EXPECT_FALSE(open(blackHole.address()));
    // Any nonzero code is accepted for the timeout.
    EXPECT_NE(socket.lastErrorCode(), 0);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(connected.count(), 0);
}

TEST_F(TcpSocketTest, WriteWithoutAConnectionIsReportedNotDropped) {
    // Writing with no connection must raise error 106 later from the event loop, not inside the
    // call and not silently.
    socket.write("lost");
    EXPECT_EQ(errors.count(), 0) << "event inside the call";
    ASSERT_TRUE(errors.wait(10000));
    EXPECT_EQ(errors.first().at(0).toInt(), 106);
    EXPECT_EQ(socket.lastErrorCode(), 106);
}

// Closing and at once connecting elsewhere still delivers what was written before the close.
TEST_F(TcpSocketTest, CloseStillDeliversWhatWasWritten) {
    FakePrinter slow;
    FakePrinter next;
    // With reading off, the job backs up in the socket buffers, so close() comes while most of it
    // is still unsent.
    slow.setReading(false);
    ASSERT_TRUE(open(slow.address()));
    // 256 × 32 × 1024 gives 8,388,608 bytes.
    const QByteArray job = everyByteValue().repeated(32 * 1024);  // 8 MB, more than the buffers
    socket.write(job);
    socket.close();
    EXPECT_FALSE(socket.isConnected());
    // The same socket object now talks to next, yet the earlier bytes must still go only to slow.
    ASSERT_TRUE(open(next.address()));

    slow.setReading(true);
    ASSERT_TRUE(slow.waitForReceived(job.size(), 60000));
    // Once everything is delivered, the client closes the old connection, which counts as one
    // disconnect.
    EXPECT_TRUE(slow.waitForDisconnects(1));
    EXPECT_BYTES(job, slow.received());
    // None of the job leaks into the new connection.
    EXPECT_TRUE(next.received().isEmpty());
    EXPECT_EQ(errors.count(), 0);
}

// A streamed job is read as the link drains it; what is written after it follows it, and a
// close right away still delivers both, in order, with one send-complete at the end.
TEST_F(TcpSocketTest, StreamedContentKeepsItsPlaceAndSurvivesAClose) {
    FakePrinter slow;
    FakePrinter next;
    slow.setReading(false);
    ASSERT_TRUE(open(slow.address()));
    // 256 × 40 × 1024 gives 10,485,760 bytes.
    const QByteArray streamed = everyByteValue().repeated(40 * 1024);  // 10 MB
    const QByteArray after = QByteArray("<p>") + everyByteValue();
    // writeStream takes the device as a unique_ptr, so the socket owns it from here on.
    auto device = std::make_unique<QBuffer>();
    device->setData(streamed);
    ASSERT_TRUE(device->open(QIODevice::ReadOnly));
    sendComplete.clear();
    socket.writeStream(std::move(device));
    // `after` is queued behind the stream, so it must arrive after every streamed byte.
    socket.write(after);
    socket.close();
    ASSERT_TRUE(open(next.address()));

    slow.setReading(true);
    ASSERT_TRUE(slow.waitForReceived(streamed.size() + after.size(), 60000));
    EXPECT_TRUE(slow.waitForDisconnects(1));
    // Comparing against the two parts joined checks both the content and the order.
    EXPECT_BYTES(streamed + after, slow.received());
    EXPECT_TRUE(next.received().isEmpty());
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(TcpSocketTest, StreamedContentReportsProgressUntilTheLastByte) {
    FakePrinter printer;
    ASSERT_TRUE(open(printer.address()));
    // 256 × 24 × 1024 gives 6,291,456 bytes.
    const QByteArray job = everyByteValue().repeated(24 * 1024);  // 6 MB, beyond one chunk
    auto device = std::make_unique<QBuffer>();
    device->setData(job);
    ASSERT_TRUE(device->open(QIODevice::ReadOnly));
    sendComplete.clear();
    socket.writeStream(std::move(device));
    ASSERT_TRUE(printer.waitForReceived(job.size(), 60000));
    ASSERT_TRUE(sendComplete.count() > 0 || sendComplete.wait(10000));
    EXPECT_EQ(sendComplete.count(), 1);
    // Progress also counts streamed bytes and ends at the full size with 0 left.
    const QList<QVariant> last = sendProgress.last();
    EXPECT_EQ(last.at(0).toLongLong(), job.size());
    EXPECT_EQ(last.at(1).toLongLong(), 0);
    EXPECT_BYTES(job, printer.received());
}

// hostPart strips a ":port" or ":port plus path" suffix and IPv6 brackets. A bare IPv6 address
// keeps its colons, since they are not read as a port, and an empty string stays empty.
TEST(TcpSocketHostPart, CutsAGluedPortOrPath) {
    const struct {
        const char* address;
        const char* host;
    } cases[] = {
        {"10.0.0.9", "10.0.0.9"},
        {"10.0.0.9:9100", "10.0.0.9"},
        {"10.0.0.9:631ippprint", "10.0.0.9"},
        {"printer.example:515", "printer.example"},
        {"[fe80::1]:9100", "fe80::1"},
        {"[fe80::1]:631ippprint", "fe80::1"},
        {"[fe80::1]", "fe80::1"},
        {"fe80::1", "fe80::1"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcpSocket::hostPart(QString::fromLatin1(c.address)), QString::fromLatin1(c.host))
            << c.address;
}

}  // namespace
