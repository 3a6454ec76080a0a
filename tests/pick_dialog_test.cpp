/*
 * Drives the main window's "Pick A Printer" button through the real print dialog against the
 * private CUPS server, and checks what each pick leaves behind. It checks the chosen queue name,
 * the port kind, the serial number, the current_printer field text, the log lines and whether
 * LstOperations is enabled. The fixture's pick helper adds a queue with the given device URI,
 * tells PrintDialogDriver which queue to select in the next dialog, then clicks the button. The
 * cases are a USB URI, two network URIs served by a FakePrinter, an unsupported scheme, and a
 * cancelled dialog after a successful pick.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/fake_printer.h"
#include "support/private_cups.h"

namespace {
// AppFixture supplies window() and logLines(). The helpers read the window's widgets directly, so
// each check sees the state the click left.
class PickDialog : public AppFixture {
protected:
    // Presses "Pick A Printer" and chooses the queue with this URI in the real print dialog.
    void pick(const QString& uri) {
        // The name PrivateCups returns is what the dialog is told to select and what Printer_Name
        // must equal, so it is used rather than "dialog" itself.
        const QString queue = PrivateCups::addQueue(QStringLiteral("dialog"), uri);
        // This is set before the click because the click runs the whole pick, dialog included,
        // before it returns; the checks right after it depend on that.
        PrintDialogDriver::chooseNext(queue);
        QTest::mouseClick(window()->cmd_pick, Qt::LeftButton);
        EXPECT_EQ(Kvel_Systems::Printer_Name, queue);
    }
    // The "gate" is whether LstOperations is enabled. These tests expect it open after a link is
    // made and closed after an unsupported or cancelled pick.
    bool gateOpen() const { return window()->LstOperations->isEnabled(); }
    QString field() const { return window()->current_printer->text(); }
};
}  // namespace

TEST_F(PickDialog, UsbQueueTakesTheDriverRoad) {
    ASSERT_TRUE(PrivateCups::available());
    pick(QStringLiteral("usb://Kvel/Printer?serial=12345"));
    // The serial number is expected to be the value of the URI's serial parameter, here 12345. The
    // field is the queue's model text followed by "   USB Port".
    EXPECT_EQ(Kvel_Systems::Current_Port, QStringLiteral("USB"));
    EXPECT_EQ(Kvel_Systems::Serial_Number, QStringLiteral("12345"));
    EXPECT_EQ(field(), QStringLiteral("Kvel Systems QK46   USB Port"));
    EXPECT_EQ(
        logLines(),
        QStringList{QStringLiteral("A USB connection has been established through the driver.")});
    EXPECT_TRUE(gateOpen());
}

TEST_F(PickDialog, NetworkQueuesConnectToTheFakePrinter) {
    ASSERT_TRUE(PrivateCups::available());
    FakePrinter printer;
    const struct {
        QString uri;
        QString address;
    } cases[] = {
        {QStringLiteral("socket://%1:9100"), QStringLiteral("%1:9100")},
        {QStringLiteral("ipp://%1:631/ipp/print"), QStringLiteral("%1:631ippprint")},
    };
    // Holds the address of the previous case, so the next case expects that link's release line
    // ahead of its own lines.
    QString previous;
    int connections = 0;
    for (const auto& c : cases) {
        // Clears the window before each pick so logLines holds only that pick's lines, as the
        // expected lists assume.
        window()->CmdClear_Action();
        const QString address = c.address.arg(printer.address());
        pick(c.uri.arg(printer.address()));
        QStringList expected{QStringLiteral("Attempting to connect to IP address ") + address +
                                 QStringLiteral(" port 9100"),
                             QStringLiteral("A TCP connection to ") + address +
                                 QStringLiteral(" has been established.")};
        if (!previous.isEmpty())  // the previous pick's link is released first
            expected.prepend(QStringLiteral("The TCP connection to ") + previous +
                             QStringLiteral(" has been relinquished."));
        previous = address;
        EXPECT_EQ(logLines(), expected);
        // The count grows across the loop, so the second case waits for a second connection at the
        // FakePrinter rather than seeing the first again.
        EXPECT_TRUE(printer.waitForConnections(++connections));
        EXPECT_EQ(Kvel_Systems::Current_Port, QStringLiteral("IP"));
        EXPECT_TRUE(Kvel_Systems::TCP_Flag);
        EXPECT_EQ(field(), QStringLiteral("Kvel Systems QK46  TCP IP Address = ") + address);
        EXPECT_TRUE(gateOpen());
    }
}

TEST_F(PickDialog, UnsupportedSchemeAndCancelLeaveNoLink) {
    ASSERT_TRUE(PrivateCups::available());
    // A dnssd URI is neither of the accepted roads, so the pick is expected to log the unsupported
    // line, show the no-printer text and keep the gate closed.
    pick(QStringLiteral("dnssd://Kvel%20QK46._pdl-datastream._tcp.local/"));
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("No connection has been established.  Currently only "
                                         "Kvel Systems printers with USB or Ethernet interfaces "
                                         "are supported.")});
    EXPECT_EQ(field(), QStringLiteral("No Kvel Systems Printer / Printer Driver selected"));
    EXPECT_FALSE(gateOpen());

    // A successful USB pick opens the gate first, so the cancel below has a link to release.
    pick(QStringLiteral("usb://Kvel/Printer?serial=12345"));
    ASSERT_TRUE(gateOpen());
    window()->CmdClear_Action();
    // Cancelling is expected to release the USB link with a single line, reset the field, close
    // the gate and clear the serial number.
    PrintDialogDriver::cancelNext();
    QTest::mouseClick(window()->cmd_pick, Qt::LeftButton);
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("The USB connection  has been relinquished.")});
    EXPECT_EQ(field(), QStringLiteral("No Kvel Systems Printer / Printer Driver selected"));
    EXPECT_FALSE(gateOpen());
    EXPECT_TRUE(Kvel_Systems::Serial_Number.isEmpty());
}
