/*
 * Tests Kvel_Systems::Find_Kvel_Printer and the link functions it drives, mostly through the
 * PrintQueue chooser seam so no dialog appears, with queue facts read from the private CUPS
 * server. Each pick is judged as an Outcome made of several parts. These are the returned string,
 * the Kvel_Systems globals Current_Port, Serial_Number, IP_Address and TCP_Flag, the
 * current_printer field, the log lines and whether LstOperations is enabled. The device URI picks
 * the road: usb URIs take a driver link keyed by serial, while socket, ipp and lpd URIs take a TCP
 * connect to a FakePrinter. The malformed URIs tried here are reported as unsupported. The TCP
 * tests also cover refused, silent and dropped peers, quiet reconnects, release on a new pick or
 * on close, and holding the pick button during a connect.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "main_window/frm_kvel.h"
#include "platform/print_queue.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/fake_printer.h"
#include "support/private_cups.h"

namespace {
// The expected texts are spelled exactly as the program writes them, spacing included, because log
// lines are compared whole.
const QString kNoPrinter = QStringLiteral("No Kvel Systems Printer / Printer Driver selected");
const QString kUsbOpened =
    QStringLiteral("A USB connection has been established through the driver.");
const QString kUsbReleased = QStringLiteral("The USB connection  has been relinquished.");
const QString kUnsupported = QStringLiteral(
    "No connection has been established.  Currently only Kvel Systems printers with USB or "
    "Ethernet interfaces are supported.");
const QString kPerhaps =
    QStringLiteral("Printer perhaps not connected or on.  Also, verify IP address listed below. ");

QString attempting(const QString& address) {
    return QStringLiteral("Attempting to connect to IP address ") + address +
           QStringLiteral(" port 9100");
}
QString established(const QString& address) {
    return QStringLiteral("A TCP connection to ") + address +
           QStringLiteral(" has been established.");
}
QString relinquished(const QString& address) {
    return QStringLiteral("The TCP connection to ") + address +
           QStringLiteral(" has been relinquished.");
}
// This is the full sequence for a connect that is refused with error 102, starting with the
// attempt line. The reconnect test drops that first entry, since a reconnect writes no attempt
// line.
QStringList refused(const QString& address) {
    return {attempting(address), QStringLiteral("TCP Socket Error: 102"),
            QStringLiteral("The connection was lost. Probably from the remote side. Try picking "
                           "the printer again."),
            QStringLiteral("Socket failed to connect.  Reported Error number is 102"), kPerhaps};
}

// Everything a pick leaves behind.
struct Outcome {
    // The string Find_Kvel_Printer returned. It is empty when nothing usable was picked; in
    // DeviceUriChoosesTheRoad, "=" in a row means "the URI itself".
    QString result;
    QString port;
    QString serial;
    QString address;
    // The value of Kvel_Systems::TCP_Flag. Tests expect it set only after a successful connect,
    // and still set after a later drop so that the next job reconnects.
    bool tcpFlag;
    QString field;
    QStringList log;
    // Whether LstOperations is enabled after the pick.
    bool gateOpen;
};

// gtest finds this PrintTo by argument-dependent lookup and uses it to print a whole Outcome when
// an expectation fails, instead of raw bytes.
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "result \"" << o.result.toStdString() << "\" port \"" << o.port.toStdString()
        << "\" serial \"" << o.serial.toStdString() << "\" address \"" << o.address.toStdString()
        << "\" flag " << o.tcpFlag << " field \"" << o.field.toStdString() << "\" log ["
        << o.log.join(QStringLiteral(" | ")).toStdString() << "] gate " << o.gateOpen;
}

// Compares every field, so an EXPECT_EQ on two Outcomes fails on any single difference.
bool operator==(const Outcome& a, const Outcome& b) {
    return a.result == b.result && a.port == b.port && a.serial == b.serial &&
           a.address == b.address && a.tcpFlag == b.tcpFlag && a.field == b.field &&
           a.log == b.log && a.gateOpen == b.gateOpen;
}

class PrinterPick : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The "before" markers show whether a pick wrote these globals. For example, a cancelled
        // pick is expected to leave Current_Port as "before".
        Kvel_Systems::Current_Port = QStringLiteral("before");
        Kvel_Systems::Printer_Name = QStringLiteral("before");
    }

    // Picks through the chooser seam; the queue's facts come from the private CUPS server.
    QString pickQueue(const std::optional<QString>& queue) {
        // Replaces the dialog with a lambda returning the given value. nullopt acts as a cancelled
        // dialog and an empty QString as a confirm with no queue.
        platform::PrintQueue::setChooser([queue] { return queue; });
        return Kvel_Systems::Find_Kvel_Printer();
    }
    QString pickUri(const QString& uri,
                    const QString& model = QStringLiteral("Kvel Systems QK46")) {
        // queue_ keeps the created queue's name so tests can compare Printer_Name with it.
        queue_ = PrivateCups::addQueue(QStringLiteral("pick"), uri, model);
        return pickQueue(queue_);
    }
    // Reads all state right after a pick. The result is passed in because it is the pick's return
    // value, which this helper cannot read itself.
    Outcome outcome(const QString& result) {
        return {result,
                Kvel_Systems::Current_Port,
                Kvel_Systems::Serial_Number,
                Kvel_Systems::IP_Address,
                Kvel_Systems::TCP_Flag,
                window()->current_printer->text(),
                logLines(),
                window()->LstOperations->isEnabled()};
    }
    QString queue_;
};
}  // namespace

// No printer to read: the link is released, the field says so and the gate stays closed.
TEST_F(PrinterPick, CancelOrNoQueueLeavesNoLink) {
    const struct {
        const char* name;
        std::optional<QString> chosen;
        QString printerName;
    } cases[] = {
        {"cancelled", std::nullopt, "before"},
        {"confirmed without a queue", QString(), "before"},
        {"queue unknown to CUPS", "no_such_queue", "no_such_queue"},
    };
    for (const auto& c : cases) {
        window()->CmdClear_Action();
        // Each case first sets up state as if a USB link were open: a name, a serial, an open gate
        // and typed field text. The expected release line, and the cleared serial, field and gate,
        // then prove the release happened.
        Kvel_Systems::Printer_Name = QStringLiteral("before");
        Kvel_Systems::Serial_Number = QStringLiteral("4711");
        Kvel_Systems::Enable_Operations(true);
        window()->current_printer->setText(QStringLiteral("typed"));
        EXPECT_EQ(outcome(pickQueue(c.chosen)),
                  (Outcome{"", "before", "", "", false, kNoPrinter, {kUsbReleased}, false}))
            << c.name;
        // Printer_Name stays "before" when no name comes back, but takes a name that CUPS does not
        // know.
        EXPECT_EQ(Kvel_Systems::Printer_Name, c.printerName) << c.name;
    }
}

// A TCP link whose connect had failed is released without a line, but released all the same.
TEST_F(PrinterPick, ReleasingAFailedTcpLinkWritesNoLine) {
    // Sets an address and opens the gate without any connect. Close_TCP is expected to clear the
    // address, the flag and the gate while logging nothing.
    Kvel_Systems::IP_Address = QStringLiteral("10.0.0.9");
    Kvel_Systems::Enable_Operations(true);
    Kvel_Systems::Close_TCP();
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(Kvel_Systems::IP_Address.isEmpty());
    EXPECT_FALSE(Kvel_Systems::TCP_Flag);
    EXPECT_FALSE(window()->LstOperations->isEnabled());
}

// Every road that needs no network peer, with the device URI read from a real CUPS queue.
TEST_F(PrinterPick, DeviceUriChoosesTheRoad) {
    ASSERT_TRUE(PrivateCups::available());
    const QString model = QStringLiteral("Kvel Systems QK46");
    // The USB rows, as expected results. "serial=12345&interface=1" keeps everything after
    // "serial=" as the serial. An empty serial, a "location" parameter or an upper-case "SERIAL"
    // give no serial and no log line; the field then shows the URI with %20 decoded and the query
    // appended, and the gate still opens.
    const struct {
        QString uri;
        Outcome expected;  // the result is the URI unless the row says ""
    } cases[] = {
        {"usb://Kvel/QK46?serial=12345",
         {"=", "USB", "12345", "", false, model + "   USB Port", {kUsbOpened}, true}},
        {"usb://Kvel/QK46%20Plus?serial=12345&interface=1",
         {"=", "USB", "12345&interface=1", "", false, model + "   USB Port", {kUsbOpened}, true}},
        {"usb://Kvel/QK46%20Plus?serial=",
         {"=", "USB", "", "", false, "usb://Kvel/QK46 Plus DPI  Serial Number ", {}, true}},
        {"usb://Kvel/QK46%20Plus?location=1",
         {"=", "USB", "", "", false, "usb://Kvel/QK46 Plus location=1", {}, true}},
        {"usb://Kvel/QK46?SERIAL=77",
         {"=", "USB", "", "", false, "usb://Kvel/QK46 SERIAL=77", {}, true}},
        {"usb:/Kvel/QK46", {"", "before", "", "", false, kNoPrinter, {kUnsupported}, false}},
        {"socket:10.0.0.9", {"", "before", "", "", false, kNoPrinter, {kUnsupported}, false}},
        {"lpd:///", {"=", "IP", "", "", false, "", {}, true}},
    };
    for (const auto& c : cases) {
        window()->CmdClear_Action();
        Kvel_Systems::Current_Port = QStringLiteral("before");
        // Sets the gate opposite to the expected end state, so each row proves the pick itself
        // opened or closed it.
        Kvel_Systems::Enable_Operations(!c.expected.gateOpen);
        Outcome expected = c.expected;
        if (expected.result == QStringLiteral("=")) expected.result = c.uri;
        EXPECT_EQ(outcome(pickUri(c.uri)), expected) << c.uri.toStdString();
        EXPECT_EQ(Kvel_Systems::Printer_Name, queue_) << c.uri.toStdString();
        // The next pick releases a serial-number link first.
        Kvel_Systems::Serial_Number.clear();
    }
}

TEST_F(PrinterPick, AnEmptyModelNameLeavesTheBareSuffix) {
    ASSERT_TRUE(PrivateCups::available());
    pickUri(QStringLiteral("usb://Kvel/QK46?serial=1"), QString());
    EXPECT_EQ(window()->current_printer->text(), QStringLiteral("   USB Port"));
}

// The FakePrinter member is built with the fixture, so each TCP test has a listening peer at
// printer.address().
class TcpLink : public PrinterPick {
protected:
    FakePrinter printer;
};

// A raw-socket queue keeps its port glued to the address; the connect reaches port 9100.
TEST_F(TcpLink, SocketQueueConnectsAndRepliesAreLogged) {
    ASSERT_TRUE(PrivateCups::available());
    // The address keeps ":9100" from the URI, and the field, IP_Address and both log lines use
    // that whole string.
    const QString address = printer.address() + QStringLiteral(":9100");
    const QString uri = QStringLiteral("socket://") + address;
    EXPECT_EQ(outcome(pickUri(uri)),
              (Outcome{uri,
                       "IP",
                       "",
                       address,
                       true,
                       QStringLiteral("Kvel Systems QK46  TCP IP Address = ") + address,
                       {attempting(address), established(address)},
                       true}));
    ASSERT_TRUE(printer.waitForConnections(1));

    // Each read is decoded by itself: a text split over two reads gives two lines.
    window()->CmdClear_Action();
    printer.send("PRINT");
    // Waiting for the first line before the second send keeps the two sends in separate reads. The
    // trailing control byte of the second send is expected as its own "Ticket ACK" line.
    ASSERT_TRUE(QTest::qWaitFor([this] { return logLines().size() == 1; }));
    printer.send("ER OK\x06");
    ASSERT_TRUE(QTest::qWaitFor([this] { return logLines().size() == 3; }));
    EXPECT_EQ(logLines(), (QStringList{"PRINT", "ER OK", "Ticket ACK"}));
}

TEST_F(TcpLink, IppPathStaysGluedAndStillReachesPort9100) {
    ASSERT_TRUE(PrivateCups::available());
    const QString address = printer.address() + QStringLiteral(":631ippprint");
    pickUri(QStringLiteral("ipp://") + printer.address() + QStringLiteral(":631/ipp/print"));
    EXPECT_EQ(Kvel_Systems::IP_Address, address);
    EXPECT_EQ(logLines(), (QStringList{attempting(address), established(address)}));
    EXPECT_TRUE(Kvel_Systems::TCP_Flag);
    EXPECT_TRUE(printer.waitForConnections(1));
}

// A refused connect, or nobody at the address: the failure lines, yet the pick completes with
// the gate open and the flag down.
TEST_F(TcpLink, ConnectFailureStillCompletesThePick) {
    ASSERT_TRUE(PrivateCups::available());
    // Once the listener stops, connects to printer's address are refused. The FakePrinter built
    // and destroyed in the block gives a second address with nobody behind it.
    printer.stopListening();
    QString nobody;
    {
        FakePrinter gone;
        nobody = gone.address();
    }
    // lpd URIs without a port make the address just the host. Both hosts expect the same refused
    // lines with error 102, an open gate and a lowered flag.
    for (const QString& host : {printer.address(), nobody}) {
        window()->CmdClear_Action();
        const QString uri = QStringLiteral("lpd://") + host;
        EXPECT_EQ(outcome(pickUri(uri)),
                  (Outcome{uri, "IP", "", host, false,
                           QStringLiteral("Kvel Systems QK46  TCP IP Address = ") + host,
                           refused(host), true}));
        // The ready text stays "Ready" after a failed connect; only a later drop, as the test
        // below checks, turns it to "No Connection".
        EXPECT_EQ(window()->Txtready->text(), QStringLiteral("Ready"));
    }
}

// A peer that never answers: the socket gives up after its bounded wait, so the pick ends.
TEST_F(TcpLink, ConnectToASilentPeerGivesUp) {
    ASSERT_TRUE(PrivateCups::available());
    FakePrinter silent(FakePrinter::Mode::BlackHole);
    const QString host = silent.address();
    window()->TCPSocket1->setConnectTimeout(300);  // only that the wait ends matters here
    pickUri(QStringLiteral("socket://") + host);
    // A silent peer ends with error 22 and "Socket Connection Failure", where a refused connect
    // gives error 102 and the lost-connection text.
    EXPECT_EQ(logLines(),
              (QStringList{attempting(host), QStringLiteral("TCP Socket Error: 22"),
                           QStringLiteral("Socket Connection Failure"),
                           QStringLiteral("Socket failed to connect.  Reported Error number is 22"),
                           kPerhaps}));
    EXPECT_FALSE(Kvel_Systems::TCP_Flag);
    EXPECT_TRUE(window()->LstOperations->isEnabled());
}

TEST_F(TcpLink, DroppedConnectionIsReportedAndClosesTheGate) {
    ASSERT_TRUE(PrivateCups::available());
    pickUri(QStringLiteral("socket://") + printer.address());
    ASSERT_TRUE(printer.waitForConnections(1));
    window()->CmdClear_Action();
    printer.dropConnection();
    // The drop is reported through the event loop, so the test waits for the gate to close before
    // reading the log.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window()->LstOperations->isEnabled(); }));
    EXPECT_EQ(logLines(),
              (QStringList{QStringLiteral("TCP Socket Error: 102"),
                           QStringLiteral("The connection was lost. Probably from the remote "
                                          "side. Try picking the printer again.")}));
    EXPECT_EQ(window()->Txtready->text(), QStringLiteral("No Connection"));
    EXPECT_TRUE(Kvel_Systems::TCP_Flag);  // so the next job reconnects
}

// A reconnect of a link made before writes no "Attempting" line; a failed one keeps the flag.
TEST_F(TcpLink, ReconnectIsQuietAndAFailedOneKeepsTheFlag) {
    ASSERT_TRUE(PrivateCups::available());
    const QString host = printer.address();
    pickUri(QStringLiteral("socket://") + host);
    ASSERT_TRUE(printer.waitForConnections(1));
    printer.dropConnection();
    // Waits until the socket has seen the drop, so Open_TCP starts from a closed socket.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window()->TCPSocket1->isConnected(); }));

    window()->CmdClear_Action();
    // Open_TCP is expected to reconnect to the stored address without an attempt line, and the
    // printer sees a second connection.
    Kvel_Systems::Open_TCP();
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(window()->TCPSocket1->isConnected());
    EXPECT_TRUE(printer.waitForConnections(2));

    // Stopping the listener and then dropping the link makes the next Open_TCP be refused.
    printer.stopListening();
    printer.dropConnection();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window()->TCPSocket1->isConnected(); }));
    window()->CmdClear_Action();
    Kvel_Systems::Open_TCP();
    QStringList expected = refused(host);
    // The expected lines are the refused ones minus the attempt line, which a reconnect does not
    // write.
    expected.removeFirst();
    EXPECT_EQ(logLines(), expected);
    EXPECT_TRUE(Kvel_Systems::TCP_Flag);
}

// Picking again releases the old link first, with its line; closing the window releases the
// link that is open then.
TEST_F(TcpLink, PickingAgainAndClosingReleaseTheOpenLink) {
    ASSERT_TRUE(PrivateCups::available());
    const QString host = printer.address();
    pickUri(QStringLiteral("socket://") + host);
    ASSERT_TRUE(printer.waitForConnections(1));

    window()->CmdClear_Action();
    // Switching to USB is expected to release the TCP link first: its line comes before the USB
    // line, and the printer sees a disconnect.
    pickUri(QStringLiteral("usb://Kvel/QK46?serial=9"));
    EXPECT_EQ(logLines(), (QStringList{relinquished(host), kUsbOpened}));
    EXPECT_TRUE(printer.waitForDisconnects(1));
    EXPECT_FALSE(Kvel_Systems::TCP_Flag);

    window()->CmdClear_Action();
    pickUri(QStringLiteral("socket://") + host);
    // Going from USB back to TCP writes the USB release line ahead of the attempt and established
    // lines.
    EXPECT_EQ(logLines(), (QStringList{kUsbReleased, attempting(host), established(host)}));

    window()->CmdClear_Action();
    // Closing the window is expected to release the open TCP link with its line and to clear
    // IP_Address.
    window()->close();
    EXPECT_EQ(logLines(), QStringList{relinquished(host)});
    EXPECT_TRUE(printer.waitForDisconnects(2));
    EXPECT_TRUE(Kvel_Systems::IP_Address.isEmpty());
}

// "Pick A Printer" is held while a pick waits on its connection: a press meanwhile starts no
// second pick inside the first, so the field, the link and the log tell of the one printer.
TEST_F(TcpLink, PickIsHeldWhileItsConnectionIsMade) {
    ASSERT_TRUE(PrivateCups::available());
    FakePrinter silent(FakePrinter::Mode::BlackHole);
    const QString host = silent.address();
    const QString first =
        PrivateCups::addQueue(QStringLiteral("silent"), QStringLiteral("socket://") + host);
    const QString second = PrivateCups::addQueue(QStringLiteral("serving"),
                                                 QStringLiteral("socket://") + printer.address());
    // The 500 ms connect timeout outlasts the 100 ms timer, so the timer's click lands while the
    // first pick is still connecting.
    window()->TCPSocket1->setConnectTimeout(500);
    int chosen = 0;
    // The chooser counts its calls. chosen staying 1 shows that the second click started no pick.
    platform::PrintQueue::setChooser(
        [&]() -> std::optional<QString> { return ++chosen == 1 ? first : second; });
    bool heldDuringWait = false;
    // Fires inside the event loop that runs while the first pick waits. It records whether the
    // button was disabled, then clicks it anyway.
    QTimer::singleShot(100, window(), [&] {
        heldDuringWait = !window()->cmd_pick->isEnabled();
        QTest::mouseClick(window()->cmd_pick, Qt::LeftButton);
    });
    // This click returns only after the first pick's connect to the silent peer has timed out.
    QTest::mouseClick(window()->cmd_pick, Qt::LeftButton);

    EXPECT_TRUE(heldDuringWait);
    EXPECT_EQ(chosen, 1);
    // The click's return value is not captured, so an empty result is passed to outcome.
    EXPECT_EQ(outcome(QString()),
              (Outcome{QString(),
                       "IP",
                       "",
                       host,
                       false,
                       QStringLiteral("Kvel Systems QK46  TCP IP Address = ") + host,
                       {attempting(host), QStringLiteral("TCP Socket Error: 22"),
                        QStringLiteral("Socket Connection Failure"),
                        QStringLiteral("Socket failed to connect.  Reported Error number is 22"),
                        kPerhaps},
                       true}));
    EXPECT_TRUE(window()->cmd_pick->isEnabled());
    // No connection at the serving printer shows that the second queue was never picked.
    EXPECT_EQ(printer.connections(), 0);
}
