/*
 * Drives the test-ticket dialog the way an operator does, by picking an option, typing copies and
 * clicking OK. Each test then checks the log lines, messages and bytes that result. Most tests run
 * on SpoolFixture's PAR road, so sent bytes are read back from the spool file; one goes through a
 * private CUPS queue on the USB road. open() prepares the dialog through operation_setups and
 * returns FrmTestTickets::instance(), so repeated calls reuse the same window until it is closed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/frm_test_tickets.h"
#include "main_window/frm_kvel.h"
#include "main_window/operation_setups.h"
#include "platform/file_dialog.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/spool_fixture.h"
#include "support/usb_road.h"

namespace {
class TestTicketDialog : public SpoolFixture {
protected:
    FrmTestTickets* open(bool qkl) {
        // One dialog serves both variants; the setup routine that runs decides which one shows.
        qkl ? operation_setups::qkl_test_tickets() : operation_setups::pcl_test_tickets();
        return FrmTestTickets::instance();
    }
    void ok(FrmTestTickets* d, int option, const QString& copies) {
        // options() counts from zero, while the rows number options from 1.
        d->options()[option - 1]->click();
        d->TxtNum1->setText(copies);
        // A real mouse click on OK, so the button's click handling runs as it would for the
        // operator.
        QTest::mouseClick(d->CmdOK, Qt::LeftButton);
    }
};
}  // namespace

TEST_F(TestTicketDialog, QklLogLinesNameTheOptionAndTheCopiesAsTyped) {
    // Option 3 is Pelkora and option 7 is New Line. The copies text enters the line as typed,
    // whether it is empty, zero, negative or fractional.
    const struct {
        int option;
        const char* copies;
        const char* line;
    } rows[] = {
        {1, "3", "3 QKL Standard Test ticket(s) sent to printer."},
        {2, "3", "3 QKL Standard - No Line Test ticket(s) sent to printer."},
        {3, "0", "0 QKL Pelkora Test ticket(s) sent to printer."},
        {7, "-2", "-2 QKL Standard - New Line Test ticket(s) sent to printer."},
        {1, "", " QKL Standard Test ticket(s) sent to printer."},
        {1, "2.9", "2.9 QKL Standard Test ticket(s) sent to printer."},
    };
    FrmTestTickets* d = open(true);
    for (const auto& r : rows) {
        d->TxtNum1->clear();
        ok(d, r.option, QString::fromLatin1(r.copies));
        // value(0) gives an empty string when no line was logged, so a missing line fails the
        // comparison instead of crashing.
        EXPECT_EQ(logLines().value(0), QString::fromLatin1(r.line));
        window()->TxtMsg->clear();
    }
    EXPECT_TRUE(d->isVisible());  // "OK" leaves the window open
}

// The dialog sends exactly what the ticket routine sends for the truncated count.
TEST_F(TestTicketDialog, QklOkSendsTheChosenTicketInTheTruncatedCount) {
    // Option 4 runs Config_Test and option 7 runs Standard_Newline; each row pairs a dialog option
    // with the routine it must match.
    const struct {
        int option;
        void (*routine)();
    } rows[] = {
        {1, &Kvel_Systems::Standard},         {2, &Kvel_Systems::Noline},
        {3, &Kvel_Systems::Standard_Pelkora}, {4, &Kvel_Systems::Config_Test},
        {7, &Kvel_Systems::Standard_Newline},
    };
    FrmTestTickets* d = open(true);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.option);
        // "2.9" is cut to 2 copies, which Num_Copies shows.
        ok(d, r.option, QStringLiteral("2.9"));
        EXPECT_EQ(Kvel_Systems::Num_Copies, 2);
        const QByteArray sent = spoolBytes();
        // The spool file is removed between sends, so each comparison covers exactly one job.
        QFile::remove(Kvel_Systems::spool_file_path());
        // The routine runs with Num_Copies still at 2, so its spool bytes are the reference for
        // the dialog's.
        r.routine();
        EXPECT_FALSE(sent.isEmpty());
        EXPECT_BYTES(spoolBytes(), sent);
        QFile::remove(Kvel_Systems::spool_file_path());
    }
}

TEST_F(TestTicketDialog, QklOtherLogsFirstThenItsFileDialogIsCancelled) {
    FrmTestTickets* d = open(true);
    // The queued empty answer makes the next file dialog come back as cancelled.
    platform::FileDialog::queueAnswer(std::nullopt);
    ok(d, 6, QStringLiteral("1"));
    // The log line is written before the file is asked for, so it stays even though printing
    // aborts.
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("1 other Test ticket(s) sent to printer.")});
    EXPECT_EQ(messages, QStringList{QStringLiteral("No file selected, Print aborted")});
    // Nothing reaches the spool.
    EXPECT_BYTES(QByteArray(), spoolBytes());
}

// A selection carried over from the QKL variant names no PCL option: the PCL standard ticket.
// With no copies, only the paper-path command goes out.
TEST_F(TestTicketDialog, PclLogLinesAndTheCarriedSelection) {
    const struct {
        int option;
        const char* line;
    } rows[] = {
        {1, "HP Standard Test ticket(s) sent to printer.  Number of copies = 0"},
        {2, "HP Pelkora Test ticket(s) sent to printer.  Number of copies = 0"},
        {3, "HP Configuration Test ticket(s) sent to printer.  Number of copies = 0"},
    };
    platform::setTickSpeed(1000);
    FrmTestTickets* d = open(false);
    for (const auto& r : rows) {
        ok(d, r.option, QStringLiteral("0"));
        EXPECT_EQ(logLines(), QStringList{QString::fromLatin1(r.line)});
        window()->TxtMsg->clear();
    }

    // These open() calls reuse the window d, so the click on Option6 carries into the PCL variant.
    open(true);
    d->Option6->click();
    open(false);
    QTest::mouseClick(d->CmdOK, Qt::LeftButton);
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral(
                  "HP Standard Test ticket(s) sent to printer.  Number of copies = 0")});
    // No error message is shown either.
    EXPECT_EQ(messages, QStringList());
}

// Through the real print queue: the paper-path command, then each copy of the shipped file.
TEST_F(TestTicketDialog, PclConfigurationGoesThroughTheQueueInTwoCopies) {
    UsbRoad road;
    // The test is skipped, not failed, when there is no private CUPS server.
    if (!road.open(QStringLiteral("pcltickets"))) GTEST_SKIP() << "no private CUPS server";
    platform::setTickSpeed(1000);
    FrmTestTickets* d = open(false);
    ok(d, 3, QStringLiteral("2"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral(
                              "HP Configuration Test ticket(s) sent to printer.  Number of "
                              "copies = 2")});
    // Three jobs: the paper-path command, then two copies, each one a job of its own.
    ASSERT_TRUE(road.waitForJobs(3));
    const QList<QByteArray> jobs = road.jobs();
    ASSERT_EQ(jobs.size(), 3);
    // 37 bytes: 32 spaces, then the 5-byte escape command.
    EXPECT_BYTES(QByteArray(32, ' ') + "\x1b&l1H", jobs[0]);
    // The reference copy is read from pcl_config.txt in the executable's folder.
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/pcl_config.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray ticket = shipped.readAll();
    EXPECT_BYTES(ticket, jobs[1]);
    // Each copy must be the whole file, unchanged.
    EXPECT_BYTES(ticket, jobs[2]);
    EXPECT_EQ(messages, QStringList());
}

TEST_F(TestTicketDialog, PclOtherWritesNoLineOfItsOwn) {
    FrmTestTickets* d = open(false);
    platform::FileDialog::queueAnswer(std::nullopt);
    // Unlike the QKL variant, PCL's other-file option logs nothing before its file dialog and
    // shows only the abort message.
    ok(d, 4, QStringLiteral("1"));
    EXPECT_EQ(logLines(), QStringList());
    EXPECT_EQ(messages, QStringList{QStringLiteral("No file selected, Print aborted")});
}

TEST_F(TestTicketDialog, AnotherDialogsSelectorIsAnError) {
    FrmTestTickets* d = open(true);
    Kvel_Systems::formnum = 1;  // the number dialog was prepared after this one
    ok(d, 1, QStringLiteral("5"));
    // OK with a wrong formnum only shows the error: no log line and no spool bytes, yet the typed
    // copies are still stored as 5.
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Form Number error- See variable frmKvel.formnum")});
    EXPECT_EQ(logLines(), QStringList());
    EXPECT_BYTES(QByteArray(), spoolBytes());
    EXPECT_EQ(Kvel_Systems::Num_Copies, 5);
}

TEST_F(TestTicketDialog, CopiesFieldStoresItsCountOnEveryChange) {
    FrmTestTickets* d = open(true);
    // The conversion truncates toward zero, stops at the first non-numeric character and accepts
    // exponent form. It gives 0 for empty text or a value too large for the count.
    const struct {
        const char* text;
        qint64 count;
    } rows[] = {{"7", 7},
                {"2.9", 2},
                {"-3.5", -3},
                {"", 0},
                {"12abc", 12},
                {"1e3", 1000},
                {"99999999999999999999", 0},
                {"-99999999999999999999", 0}};
    for (const auto& r : rows) {
        d->TxtNum1->setText(QString::fromLatin1(r.text));
        EXPECT_EQ(Kvel_Systems::Num_Copies, r.count) << r.text;
    }
    // Cancel hides the window but keeps the last count, and reopening shows the same text.
    d->TxtNum1->setText(QStringLiteral("7"));
    QTest::mouseClick(d->CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Kvel_Systems::Num_Copies, 7);
    open(true);
    EXPECT_EQ(d->TxtNum1->text(), QStringLiteral("7"));
}

// The close box discards the window: the next opening builds a fresh one on Option1.
TEST_F(TestTicketDialog, CloseBoxDiscardsCancelOnlyHides) {
    FrmTestTickets* d = open(true);
    d->Option3->click();
    QTest::mouseClick(d->CmdCancel, Qt::LeftButton);
    // Cancel only hides, so the next open returns the same window with its option still picked.
    EXPECT_EQ(open(true), d);
    EXPECT_TRUE(d->Option3->isChecked());

    QPointer<FrmTestTickets> old(d);
    d->close();
    // close() leads to a deferred delete; flushing DeferredDelete events runs it now, so the
    // QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    FrmTestTickets* fresh = open(true);
    EXPECT_TRUE(fresh->Option1->isChecked());
}
