/*
 * Tests frmNum, the number dialog opened by selecting a row of the main window's operations list.
 * Row 3 sends the typed ASCII value as one byte, or refuses values outside 0 to 255. If formnum is
 * changed to 8 or 9 after opening, OK instead sends test-ticket copies. An unknown formnum shows
 * an error box with the dialog already hidden. Cancel after row 14 empties and unmasks the fields,
 * and closing the dialog deletes it, so the next opening starts fresh. Printer output is read back
 * from the spool file through SpoolFixture, and the PCL test goes through a private CUPS queue and
 * is skipped when none is available.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/frm_num.h"
#include "main_window/frm_kvel.h"
#include "platform/message_box.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/qkl_ticket_bytes.h"
#include "support/spool_fixture.h"
#include "support/usb_road.h"

namespace {
class NumberDialog : public SpoolFixture {
protected:
    // Selecting the row is what opens the dialog; instance returns the window it opened.
    frmNum* open(int row) {
        window()->LstOperations->setCurrentIndex(row);
        return frmNum::instance();
    }
    // Fills only the first field and clicks OK.
    void ok(frmNum* d, const QString& first) {
        d->TxtNum1->setText(first);
        QTest::mouseClick(d->CmdOK, Qt::LeftButton);
    }
    // Emptying the log and removing the spool file between rows lets each row see only its own
    // output.
    void clear() {
        window()->TxtMsg->clear();
        QFile::remove(Kvel_Systems::spool_file_path());
    }
};

// Row indexes in the operations list.
const int kSendAsciiValue = 3;
const int kChangeSerialNumber = 14;
}  // namespace

TEST_F(NumberDialog, SendAsciiValueSendsOneByteOrRefuses) {
    const QString refused = QStringLiteral(
        "The Ascii value must be from 0 to 255, so nothing was sent to the printer.");
    const struct {
        const char* typed;
        bool unicode;
        QByteArray sent;
        bool refused;
    } rows[] = {
        {"65", false, "A", false},
        {"65.9", false, "A", false},
        {"-0.5", false, QByteArray(1, 0), false},
        {"", false, QByteArray(1, 0), false},
        {"255", false, "\xff", false},
        {"65", true, "A", false},
        {"300", false, {}, true},
        {"-1", false, {}, true},
        {"256", false, {}, true},
        {"1e30", false, {}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        frmNum* d = open(kSendAsciiValue);
        (r.unicode ? d->OptUnicode : d->OptAscii)->setChecked(true);
        ok(d, QString::fromLatin1(r.typed));
        // The "Sent Ascii" line carries the typed text even for a refused value, and the refusal
        // line follows it.
        QStringList expected = {QStringLiteral("Sent Ascii ") + QString::fromLatin1(r.typed) +
                                QStringLiteral(" to the printer")};
        if (r.refused) expected << refused;
        EXPECT_EQ(logLines(), expected);
        EXPECT_BYTES(r.sent, spoolBytes());
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->TxtNum1->text(), QString::fromLatin1(r.typed));  // kept until the next opening
        clear();
    }
}

// Out of 1..1000 (compared before the fraction goes) means one copy, logged as "1"; every count
// the dialog takes is sent, all copies in one job.
TEST_F(NumberDialog, CopiesForTheStandardQklTicket) {
    const struct {
        const char* typed;
        qint64 count;
        const char* countText;
        bool outOfRange;
    } rows[] = {
        {"0", 1, "1", true},      {"-3", 1, "1", true},       {"1500", 1, "1", true},
        {"2.7", 2, "2.7", false}, {"100", 100, "100", false}, {"1000", 1000, "1000", false},
        {"1000.5", 1, "1", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        frmNum* d = open(kSendAsciiValue);
        Kvel_Systems::formnum = 8;  // the test-ticket entry was chosen after
        ok(d, QString::fromLatin1(r.typed));
        QStringList expected;
        // The range check sees the typed value before its fraction goes, so 1000.5 is out of range
        // while 2.7 gives 2 copies but is logged as typed.
        if (r.outOfRange)
            expected << QStringLiteral("Number of copies must be between 1 and 1000.");
        expected << QStringLiteral("Sent ") + QString::fromLatin1(r.countText) +
                        QStringLiteral(" Standard QKL test tickets.");
        EXPECT_EQ(logLines(), expected);
        EXPECT_EQ(Kvel_Systems::Num_Copies, r.count);
        // All copies appear together in one spool job.
        EXPECT_BYTES(ticket_copies(standard_ticket(), int(r.count)), spoolBytes());
        clear();
    }
}

TEST_F(NumberDialog, CopiesForThePclTicketGoThroughTheQueue) {
    UsbRoad road;
    // Skipped when no private CUPS server can be opened.
    if (!road.open(QStringLiteral("numpcl"))) GTEST_SKIP() << "no private CUPS server";
    platform::setTickSpeed(1000);
    frmNum* d = open(kSendAsciiValue);
    Kvel_Systems::formnum = 9;
    ok(d, QStringLiteral("2.7"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("Sent 2.7 Standard PCL test tickets.")});
    // For 2.7, three jobs reach the queue, and the last two are each compared with the shipped PCL
    // ticket file.
    ASSERT_TRUE(road.waitForJobs(3));
    const QList<QByteArray> jobs = road.jobs();
    ASSERT_EQ(jobs.size(), 3);
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/pcl_ticket_alt.prn"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray ticket = shipped.readAll();
    EXPECT_BYTES(ticket, jobs[1]);
    EXPECT_BYTES(ticket, jobs[2]);
}

// "OK" hides the window before it acts, even when it then only shows the error box.
TEST_F(NumberDialog, UnknownSelectorShowsTheBoxWithTheWindowHidden) {
    frmNum* d = open(kSendAsciiValue);
    // 16 is a form number no case of OK handles, so only the error box appears.
    Kvel_Systems::formnum = 16;
    bool hiddenAtBox = false;
    // The recorder stands in for the box, keeping its text and whether the dialog was already
    // hidden when it appeared.
    platform::MessageBox::setRecorder([&](const QString& text) {
        messages << text;
        hiddenAtBox = !d->isVisible();
    });
    ok(d, QStringLiteral("5"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Form Number error- See variable formnum")});
    EXPECT_TRUE(hiddenAtBox);
    EXPECT_EQ(logLines(), QStringList());
    EXPECT_BYTES(QByteArray(), spoolBytes());
}

TEST_F(NumberDialog, CancelAfterAPasswordEmptiesAndUnmasks) {
    frmNum* d = open(kChangeSerialNumber);
    // Row 14 is the serial-number change; after Cancel both fields are empty and the echo mode is
    // Normal, but the Unicode choice stays and formnum reads 15.
    d->OptUnicode->setChecked(true);
    QTest::keyClicks(d->TxtNum1, QStringLiteral("secret"));
    d->TxtNum2->setText(QStringLiteral("x"));
    QTest::mouseClick(d->CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->TxtNum1->text(), QString());
    EXPECT_EQ(d->TxtNum2->text(), QString());
    EXPECT_EQ(d->TxtNum1->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(d->OptUnicode->isChecked());
    EXPECT_EQ(Kvel_Systems::formnum, 15);
    EXPECT_EQ(logLines(), QStringList());
}

TEST_F(NumberDialog, CloseBoxDiscardsTheWindowAndItsFormat) {
    frmNum* d = open(kSendAsciiValue);
    d->OptUnicode->setChecked(true);
    QPointer<frmNum> old(d);
    d->close();
    // Closing schedules the dialog's deletion, and delivering deferred-delete events carries it
    // out, so the QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    // A freshly made dialog starts with Ascii chosen, showing that the earlier Unicode choice went
    // with the deleted one.
    EXPECT_TRUE(open(kSendAsciiValue)->OptAscii->isChecked());
}
