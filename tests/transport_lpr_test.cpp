// The "USB" road and the file sends: jobs leave through the real lpr into the private print
// server's capture queues. A missing lpr needs no server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>

#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/private_cups.h"
#include "support/qt_print.h"
#include "support/test_files.h"
#include "support/test_text.h"
#include "support/usb_road.h"

namespace {
const QByteArray kBlanks(32, ' ');
// The line the quick mode of Transmit logs when lpr prints nothing back.
const QString kQuickEmpty = QStringLiteral("Transmit - Quick Mode No data read from printer");

// Puts an empty folder first and alone on PATH for the life of the object.
class PathWithoutLpr {
public:
    // PATH is saved, then replaced by a single empty folder so that no lpr can be found on it.
    PathWithoutLpr() : saved_(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(empty_.path()));
    }
    // The old PATH comes back when the object goes out of scope. The test ends that scope before
    // it checks anything.
    ~PathWithoutLpr() { qputenv("PATH", saved_); }

private:
    QTemporaryDir empty_;
    QByteArray saved_;
};

// The command text that outgoing and error boxes are expected to show: "lpr -l", two spaces, "-P",
// the queue as given, then the spool path in shell form.
QString spool_command(const QString& queue) {
    return QStringLiteral("lpr -l  -P ") + queue + QLatin1Char(' ') +
           shell(Kvel_Systems::spool_file_path());
}
}  // namespace

class TransportLpr : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Kvel_Systems::Current_Port = QStringLiteral("USB");
    }
    // A USB queue of the private server; the test is skipped when there is none.
    bool useQueue(const QString& name) { return road.open(name, QStringLiteral("4711")); }
    UsbRoad road;
    TestFiles files;
};

#define REQUIRE_CUPS(name) \
    if (!useQueue(name)) GTEST_SKIP() << "no private CUPS server (run under CTest)"

struct JobCase {
    const char* label;
    std::function<void()> send;
    QByteArray bytes;
};

TEST_F(TransportLpr, UsbRoadDeliversEachJobByteExactThroughTheQueue) {
    REQUIRE_CUPS(QStringLiteral("usb_jobs"));
    // A three-byte file whose name contains a space, so the path has to travel in shell form.
    const QByteArray tiny("\x0A\x05\x01");
    const QByteArray filePath = shell(files.write(QStringLiteral("tiny file.pcx"), tiny)).toUtf8();
    // Each case's expected bytes follow the 32-byte rule. A piece of 31 bytes gets blanks, 32
    // bytes gets none, and a file piece (mode 1) is its contents alone. Two-byte text gets
    // single-byte blanks in front of "<\0p\0>\0".
    const JobCase cases[] = {
        {"tag alone", [] { Kvel_Systems::Transmit("<p>", 0, true); }, kBlanks + "<p>"},
        {"three short pieces",
         [] {
             Kvel_Systems::Transmit("<RC80,862>", 0, false);
             Kvel_Systems::Transmit("<F6>", 0, false);
             Kvel_Systems::Transmit("<p>", 0, true);
         },
         kBlanks + "<RC80,862>" + kBlanks + "<F6>" + kBlanks + "<p>"},
        {"31 characters", [] { Kvel_Systems::Transmit(QByteArray(31, 'A'), 0, true); },
         kBlanks + QByteArray(31, 'A')},
        {"32 characters", [] { Kvel_Systems::Transmit(QByteArray(32, 'B'), 0, true); },
         QByteArray(32, 'B')},
        {"file piece", [&] { Kvel_Systems::Transmit(filePath, 1, true); }, tiny},
        {"two-byte text", [] { Kvel_Systems::Transmit_Unicode("<p>", 0, true); },
         kBlanks + QByteArray("<\0p\0>\0", 6)},
    };
    int count = 0;
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.send();
        // road.jobs returns every job captured so far, so count grows by one per case and the
        // newest job is last().
        const QList<QByteArray> got = road.jobs(++count);
        ASSERT_EQ(got.size(), count);
        EXPECT_BYTES(c.bytes, got.last());
        // After each finished job the spool file is gone and outgoing holds the command that was
        // run.
        EXPECT_FALSE(QFile::exists(Kvel_Systems::spool_file_path()));
        EXPECT_EQ(Kvel_Systems::outgoing, spool_command(Kvel_Systems::Printer_Name));
    }
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(TransportLpr, QuickModeWithLprThatPrintsNothingLogsTheEmptyLineOnce) {
    REQUIRE_CUPS(QStringLiteral("usb_quick"));
    const QString ticket = shell(files.write(QStringLiteral("pcl_ticket.prn"), "\033E"));
    Kvel_Systems::quick_mode = true;
    Kvel_Systems::Transmit("<p>", 0, true);
    // The first send in quick mode logs the empty line and clears quick_mode. The second send
    // therefore runs in normal mode and logs nothing.
    EXPECT_FALSE(Kvel_Systems::quick_mode);
    Kvel_Systems::Transmit("<p>", 0, true);
    Kvel_Systems::quick_mode = true;
    // Send_Known_File in quick mode logs its own "Send Known File" line and clears the flag too.
    Kvel_Systems::Send_Known_File(ticket);
    EXPECT_FALSE(Kvel_Systems::quick_mode);
    EXPECT_EQ(road.jobs(3).size(), 3);
    EXPECT_EQ(logLines(),
              QStringList({kQuickEmpty, QStringLiteral("Send Known File - Quick Mode No data "
                                                       "read from printer")}));
    EXPECT_TRUE(messages.isEmpty());
}

// A failed spooler command: one box (the command, its exit code, the runner's text), the job
// dropped, the quick-mode line, and nothing reported as sent.
void expect_dropped_with_box(const QStringList& messages, const QStringList& log,
                             const QString& queue, int code, const QString& textPart) {
    ASSERT_EQ(messages.size(), 1);
    // Box lines are split on carriage returns, which gives three parts: the command, the exit
    // code, and the runner's text.
    const QStringList lines = messages[0].split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 3) << messages[0].toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Could not execute ") + spool_command(queue));
    EXPECT_EQ(lines[1], QStringLiteral("Error Code: ") + QString::number(code));
    EXPECT_TRUE(lines[2].contains(textPart)) << lines[2].toStdString();
    EXPECT_EQ(log, QStringList(kQuickEmpty));
    EXPECT_FALSE(Kvel_Systems::quick_mode);
    EXPECT_FALSE(QFile::exists(Kvel_Systems::spool_file_path()));
}

TEST_F(TransportLpr, MissingLprIsAnOrdinaryFailure) {
    Kvel_Systems::Printer_Name = QStringLiteral("Kvel_QK46");
    Kvel_Systems::quick_mode = true;
    {
        const PathWithoutLpr noLpr;
        // With lpr missing, the send fails with exit code 127 and a "could not be started" text.
        // The test treats this as an ordinary failed command.
        Kvel_Systems::Transmit("<p>", 0, true);
    }
    expect_dropped_with_box(messages, logLines(), QStringLiteral("Kvel_QK46"), 127,
                            QStringLiteral("lpr could not be started"));
}

TEST_F(TransportLpr, RejectingQueueIsAFailureAndTheJobIsDropped) {
    REQUIRE_CUPS(QStringLiteral("usb_rejecting"));
    // A queue that rejects jobs makes lpr exit with 1, and the capture backend records nothing.
    PrivateCups::rejectJobs(Kvel_Systems::Printer_Name);
    Kvel_Systems::quick_mode = true;
    Kvel_Systems::Transmit("<p>", 0, true);
    expect_dropped_with_box(messages, logLines(), Kvel_Systems::Printer_Name, 1,
                            QStringLiteral("not accepting jobs"));
    EXPECT_TRUE(PrivateCups::capturedJobs(Kvel_Systems::Printer_Name).isEmpty());
}

TEST_F(TransportLpr, ShellCharactersInQueueAndPathsReachLprUnchanged) {
    // Relative markers: a queue name cannot hold "/". Anything a shell ran would create them in
    // the current folder or in the spool's own folder.
    const QString savedCurrent = QDir::currentPath();
    const QByteArray savedHome = qgetenv("HOME");
    QDir::setCurrent(files.folder());
    const QString home =
        files.path(QStringLiteral("home; touch m1 $(touch m2) 'q' \"d\" `touch m3` &"));
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    // The guard restores HOME and the current folder even when REQUIRE_CUPS skips the test by
    // returning early.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", savedHome);
        QDir::setCurrent(savedCurrent);
    });
    // The queue name holds shell syntax that needs no spaces, and no "/". Any marker it produced
    // would land in the current folder.
    REQUIRE_CUPS(QStringLiteral("-Kvel;touch${IFS}m4$(touch${IFS}m5)&`touch${IFS}m6`|x"));
    const QString queue = Kvel_Systems::Printer_Name;
    const QString file =
        files.write(QStringLiteral("-a b;touch m7 $(touch m8) `touch m9`.prn"), "\033E ticket");

    Kvel_Systems::Transmit("<p>", 0, true);
    Kvel_Systems::Send_Known_File(shell(file));
    // No m-something marker may exist in the current folder, the home folder, or its Documents.
    for (const QString& folder : {files.folder(), home, home + QStringLiteral("/Documents")})
        EXPECT_TRUE(QDir(folder)
                        .entryList({QStringLiteral("m?")}, QDir::AllEntries | QDir::Hidden)
                        .isEmpty())
            << folder.toStdString();
    const QList<QByteArray> got = road.jobs(2);
    ASSERT_EQ(got.size(), 2);
    EXPECT_BYTES(kBlanks + "<p>", got[0]);
    EXPECT_BYTES("\033E ticket", got[1]);
    // The queue appears unquoted in outgoing, while the file path is in shell form.
    EXPECT_EQ(Kvel_Systems::outgoing,
              QStringLiteral("lpr -l  -P ") + queue + QLatin1Char(' ') + shell(file));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TransportLpr, PendingPiecesLeadTheNextJob) {
    REQUIRE_CUPS(QStringLiteral("usb_pending"));
    // A job left by an earlier run, then pieces queued while the road was "PAR".
    QFile earlier(Kvel_Systems::spool_file_path());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // Leftover spool content is kept, and the next job starts with it.
    earlier.write("<earlier>");
    earlier.close();
    // Pieces sent while the road is "PAR" are added to the spool without blanks and are not sent.
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    Kvel_Systems::Transmit("<F6>", 0, false);
    Kvel_Systems::Transmit("<RC0,0>", 0, true);
    Kvel_Systems::Current_Port = QStringLiteral("USB");
    Kvel_Systems::Transmit("<p>", 0, true);
    const QList<QByteArray> got = road.jobs(1);
    ASSERT_EQ(got.size(), 1);
    // The single USB job carries the earlier content and the PAR pieces as they were. Only the
    // piece sent on USB gets blanks.
    EXPECT_BYTES(QByteArray("<earlier><F6><RC0,0>") + kBlanks + "<p>", got[0]);
}

TEST_F(TransportLpr, FileSendsGoThroughTheQueueOnEveryRoadAndLeaveThePendingJob) {
    REQUIRE_CUPS(QStringLiteral("usb_known"));
    // The road is "IP", but file sends still go through the print queue.
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = QStringLiteral("127.0.0.1");
    // This unfinished piece stays in the spool through both file sends.
    Kvel_Systems::Transmit("<pending>", 0, false);
    const QByteArray ticket("\033E\x1B&l0O short");
    const QString known = files.write(QStringLiteral("pcl ticket.prn"), ticket);
    const QString text = files.write(QStringLiteral("notes.txt"), "hello\n");

    Kvel_Systems::Send_Known_File(shell(known));
    EXPECT_EQ(Kvel_Systems::file_name, shell(known));
    // queueAnswer supplies the path that Send_File's file dialog returns.
    platform::FileDialog::queueAnswer(text);
    Kvel_Systems::Send_File();
    EXPECT_EQ(Kvel_Systems::file_name, shell(text));
    EXPECT_EQ(Kvel_Systems::outgoing, QStringLiteral("lpr -l  -P ") + Kvel_Systems::Printer_Name +
                                          QLatin1Char(' ') + shell(text));

    const QList<QByteArray> got = road.jobs(2);
    ASSERT_EQ(got.size(), 2);
    EXPECT_BYTES(ticket, got[0]);
    EXPECT_BYTES("hello\n", got[1]);
    // The sent file itself is left in place.
    EXPECT_TRUE(QFile::exists(known));
    EXPECT_BYTES("<pending>", spoolBytes());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}
