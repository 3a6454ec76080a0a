/*
 * Drives the Ethernet static-mode window the way an operator does and checks what each OK, Cancel
 * and close does. Each case opens the window through the choice window, types a gateway, picks a
 * subnet row and types an address, then clicks a button. An accepted entry sends one command and
 * logs four lines; a refused one shows a single message and sends nothing. Cancel keeps the same
 * window and its entries, while the close box destroys it so that the next opening starts empty.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "choice_setup.h"
#include "dialogs/frm_eth.h"
#include "main_window/frm_kvel.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/fake_printer.h"
#include "support/pick_row.h"
#include "support/printer_roads.h"
#include "support/spool_fixture.h"

namespace {
// Builds on SpoolFixture, whose messages, logLines and spoolBytes the tests read after each click.
class EthDialog : public SpoolFixture {
protected:
    // "Ethernet Enabled", "Static Mode", "OK": the way the operator reaches the window.
    frmEth* open_static_mode() {
        // The choice window is set to its Ethernet entry, and Option2 is the static-mode choice
        // whose OK opens the dialog.
        frmChoice* choice = set_up_choice(ChoiceEntry::Ethernet);
        choice->Option2->click();
        QTest::mouseClick(choice->CmdOK, Qt::LeftButton);
        return frmEth::instance();
    }
    // keyClicks appends to whatever the boxes already hold, so this is only called on a window
    // that has just been built. A row of -1 leaves the subnet list with nothing picked.
    void fill(frmEth* w, const QString& gateway, int row, const QString& address) {
        QTest::keyClicks(w->TxtNum1, gateway);
        if (row >= 0) pick_row(w->SubnetComboBox, row);
        QTest::keyClicks(w->TxtNum2, address);
    }
    const QString kNoCommand = QStringLiteral("No Command was Sent to the printer.");
};

// A subnet row maps to the prefix length in the command, one more than the row: row 23 gives
// <sub24> and logs the mask 255.255.255.0.
struct StaticCase {
    const char* gateway;
    int row;
    const char* address;
    const char* mask;
    const char* command;
};

TEST_F(EthDialog, OkSendsTheStaticCommandAndLogsFourLines) {
    // The command goes over TCP to the fake printer, so it is read from the printer and not from
    // the spool.
    FakePrinter printer;
    ASSERT_TRUE(roads::linkTo(printer));

    // Covers the first row (0, /1), the last row (31, /32), and a gateway with leading zeros,
    // which is passed on unchanged.
    const StaticCase cases[] = {
        {"192.168.1.1", 23, "192.168.1.50", "255.255.255.0",
         "<n><VS1><bce><eth1><dgw192.168.1.1><sub24><ip192.168.1.50><bcd>"},
        {"10.0.0.1", 7, "10.0.0.20", "255.0.0.0",
         "<n><VS1><bce><eth1><dgw10.0.0.1><sub8><ip10.0.0.20><bcd>"},
        {"010.000.000.001", 0, "1.2.3.4", "128.0.0.0",
         "<n><VS1><bce><eth1><dgw010.000.000.001><sub1><ip1.2.3.4><bcd>"},
        {"1.1.1.1", 31, "2.2.2.2", "255.255.255.255",
         "<n><VS1><bce><eth1><dgw1.1.1.1><sub32><ip2.2.2.2><bcd>"},
    };
    for (const StaticCase& c : cases) {
        SCOPED_TRACE(c.command);
        frmEth* w = open_static_mode();
        fill(w, QString::fromLatin1(c.gateway), c.row, QString::fromLatin1(c.address));
        window()->TxtMsg->clear();
        QTest::mouseClick(w->CmdOK, Qt::LeftButton);

        const QByteArray command(c.command);
        // TCP delivery is asynchronous, so the test waits for the full command length before
        // comparing.
        EXPECT_TRUE(printer.waitForReceived(command.size()));
        EXPECT_BYTES(command, printer.received());
        // The received buffer keeps growing across connections, so it is emptied before the next
        // case compares.
        printer.clearReceived();
        EXPECT_EQ(logLines(),
                  (QStringList{QStringLiteral("Ethernet Port Enabled - Static Mode"),
                               QStringLiteral("Gateway: ") + QString::fromLatin1(c.gateway),
                               QStringLiteral("Subnet : ") + QString::fromLatin1(c.mask),
                               QStringLiteral("IP     : ") + QString::fromLatin1(c.address)}));
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_FALSE(Kvel_Systems::quick_mode);
        // Start the next case on a new window and an empty job.
        w->close();
        // Waiting until the window no longer exists ensures that the next case opens a fresh one;
        // fill would otherwise append to the old text.
        ASSERT_TRUE(QTest::qWaitFor([] { return !frmEth::exists(); }));
    }
}

struct Refusal {
    const char* gateway;
    int row;  // -1: no row picked
    const char* address;
    const char* message;
};

TEST_F(EthDialog, OnlyTheFirstBadEntryIsReportedAndNothingIsSent) {
    // The checks run gateway, then subnet, then IP. With a valid gateway, no row and the bad
    // address "nonsense", only the missing subnet is reported.
    const Refusal cases[] = {
        {"1.2.3", -1, "", "Invalid Gateway Address = 1.2.3"},
        {"", 23, "1.2.3.4", "Invalid Gateway Address = "},
        {"10.0.0.1", -1, "nonsense", "You need to select a Subnet Address to continue"},
        {"10.0.0.1", 7, "", "Invalid IP Address = "},
        {"10.0.0.1", 7, "10.0.0.256", "Invalid IP Address = 10.0.0.256"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.message);
        frmEth* w = open_static_mode();
        fill(w, QString::fromLatin1(c.gateway), c.row, QString::fromLatin1(c.address));
        messages.clear();
        window()->TxtMsg->clear();
        QTest::mouseClick(w->CmdOK, Qt::LeftButton);

        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(logLines().isEmpty());
        EXPECT_TRUE(spoolBytes().isEmpty());
        // A refusal leaves the window open with the typed text untouched.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->TxtNum1->text(), QString::fromLatin1(c.gateway));
        EXPECT_EQ(w->TxtNum2->text(), QString::fromLatin1(c.address));
        w->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return !frmEth::exists(); }));
    }
}

// Text typed into the editable subnet box selects no row, so SubnetIndex stays "-1" and OK refuses
// even a valid mask.
TEST_F(EthDialog, TypingIntoTheSubnetBoxPicksNoNetmask) {
    frmEth* w = open_static_mode();
    QTest::keyClicks(w->TxtNum1, QStringLiteral("10.0.0.1"));
    QTest::keyClicks(w->SubnetComboBox->lineEdit(), QStringLiteral("255.0.0.0"));
    QTest::keyClicks(w->TxtNum2, QStringLiteral("10.0.0.20"));
    EXPECT_EQ(Kvel_Systems::SubnetIndex, QStringLiteral("-1"));
    QTest::mouseClick(w->CmdOK, Qt::LeftButton);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("You need to select a Subnet Address to continue")});
    EXPECT_TRUE(spoolBytes().isEmpty());
}

TEST_F(EthDialog, CancelKeepsTheEntriesForTheNextStaticMode) {
    frmEth* w = open_static_mode();
    fill(w, QStringLiteral("10.0.0.1"), 7, QStringLiteral("10.0.0.20"));
    // Cancel only hides the window, so the next opening returns the same object with the same
    // entries.
    QTest::mouseClick(w->CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(spoolBytes().isEmpty());

    ASSERT_EQ(open_static_mode(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->TxtNum1->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(w->SubnetComboBox->currentIndex(), 7);
    EXPECT_EQ(w->TxtNum2->text(), QStringLiteral("10.0.0.20"));
    // No fake printer is linked here, so the command is read from the spool.
    QTest::mouseClick(w->CmdOK, Qt::LeftButton);
    EXPECT_BYTES("<n><VS1><bce><eth1><dgw10.0.0.1><sub8><ip10.0.0.20><bcd>", spoolBytes());
}

TEST_F(EthDialog, TheCloseBoxStartsAfresh) {
    frmEth* w = open_static_mode();
    fill(w, QStringLiteral("10.0.0.1"), 7, QStringLiteral("10.0.0.20"));
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !frmEth::exists(); }));
    // Row 7 left "8" here, the same number as the <sub8> tag.
    EXPECT_EQ(Kvel_Systems::SubnetIndex, QStringLiteral("8"));  // kept until a new window opens

    w = open_static_mode();
    EXPECT_TRUE(w->TxtNum1->text().isEmpty());
    EXPECT_TRUE(w->TxtNum2->text().isEmpty());
    EXPECT_EQ(w->SubnetComboBox->currentIndex(), -1);
    EXPECT_TRUE(w->SubnetComboBox->currentText().isEmpty());
    // There are 32 rows; the rows used above map row n to prefix n+1, from /1 to /32.
    EXPECT_EQ(w->SubnetComboBox->count(), 32);
    EXPECT_EQ(Kvel_Systems::SubnetIndex, QStringLiteral("-1"));
    EXPECT_EQ(Kvel_Systems::SubnetAddress, QString());
    EXPECT_EQ(w->focusWidget(), w->TxtNum1);

    // With no row picked again, OK refuses, which shows the reset cleared the old pick.
    fill(w, QStringLiteral("10.0.0.1"), -1, QStringLiteral("10.0.0.20"));
    QTest::mouseClick(w->CmdOK, Qt::LeftButton);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("You need to select a Subnet Address to continue")});
    EXPECT_TRUE(spoolBytes().isEmpty());
}
}  // namespace
