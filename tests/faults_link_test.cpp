// A printer that misbehaves on the network road: it never answers a job's reconnect, drops the
// connection in the middle of a large job, or floods the program with replies while the
// operator works. The refused connect and the drop between jobs have their tests with the TCP
// road and the printer pick.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <thread>

#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/tcp_socket.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/fake_printer.h"
#include "support/printer_roads.h"
#include "support/test_text.h"

namespace {
const QString kLost = QStringLiteral(
    "The connection was lost. Probably from the remote side. Try picking the printer again.");

// Runs the event loop until `done` holds; the longest time meanwhile in which no timer could
// fire (the window could not answer), or -1 when `done` did not come within `timeoutMs`.
qint64 longest_stall_until(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        longest = qMax(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    timer.start();
    if (!QTest::qWaitFor(done, timeoutMs)) return -1;
    return qMax(longest, clock.elapsed() - last);
}
}  // namespace

class LinkFaults : public AppFixture {};

// A link made earlier whose printer has gone silent: the job's reconnect gives up after the
// socket's bounded wait, and the job is reported not sent.
TEST_F(LinkFaults, JobForAPrinterThatNeverAnswersGivesUpAndIsNotSent) {
    FakePrinter silent(FakePrinter::Mode::BlackHole);
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = silent.address();
    Kvel_Systems::TCP_Flag = true;
    window()->TCPSocket1->setConnectTimeout(300);

    Kvel_Systems::Transmit("<p>", 0, true);
    EXPECT_EQ(
        lines(logLines()),
        lines({QStringLiteral("TCP Socket Error: 22"), QStringLiteral("Socket Connection Failure"),
               QStringLiteral("Socket failed to connect.  Reported Error number is 22"),
               QStringLiteral("Printer perhaps not connected or on.  Also, verify IP "
                              "address listed below. "),
               QStringLiteral("Job not sent: no TCP connection to ") + silent.address()}));
    EXPECT_FALSE(QFile::exists(Kvel_Systems::spool_file_path()));
    EXPECT_TRUE(silent.received().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// The printer closes while a 10 MB job is still on its way: the loss is reported, the gate
// closes, and the next job goes whole on a new connection with nothing of the old one in it.
TEST_F(LinkFaults, PrinterClosingInTheMiddleOfAJobIsReportedAndTheNextJobGoesWhole) {
    FakePrinter printer;
    ASSERT_TRUE(roads::linkTo(printer));
    window()->CmdClear_Action();
    printer.setReading(false);
    const QByteArray job = everyByteValue().repeated(40 * 1024);
    QSignalSpy progress(window()->TCPSocket1, &platform::TcpSocket::sendProgress);

    Kvel_Systems::Transmit(job, 0, true);
    ASSERT_TRUE(progress.wait(10000));  // part of it is on its way
    // The printer takes some of it and closes. The GUI thread does not run its event loop
    // meanwhile, so the program cannot send the rest before the close.
    printer.setReading(true);
    for (QDeadlineTimer limit(10000); printer.received().isEmpty() && !limit.hasExpired();)
        std::this_thread::yield();
    printer.dropConnection();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window()->LstOperations->isEnabled(); }));
    const qsizetype partial = printer.received().size();
    EXPECT_GT(partial, 0);
    EXPECT_LT(partial, job.size());
    EXPECT_BYTES(job.left(partial), printer.received());
    EXPECT_EQ(lines(logLines()), lines({QStringLiteral("TCP Socket Error: 102"), kLost}));
    EXPECT_EQ(window()->Txtready->text(), QStringLiteral("No Connection"));

    window()->CmdClear_Action();
    Kvel_Systems::Transmit("<p>", 0, true);
    ASSERT_TRUE(printer.waitForReceived(partial + 3));
    EXPECT_BYTES("<p>", printer.received().mid(partial));
    EXPECT_EQ(printer.connections(), 2);
    EXPECT_EQ(lines(logLines()), "");
    EXPECT_TRUE(messages.isEmpty());
}

// 10 MB of replies: 1023 bytes of text and a "Ticket ACK" byte, over and over, then one
// "Cutter Jam" byte to mark the end. While they pour in, a timer on the GUI thread keeps firing
// and the operator's preview is handled; afterwards the log holds every status line and every
// byte of text (a text run split between two reads shows as two lines).
TEST_F(LinkFaults, FloodOfRepliesLeavesTheWindowResponsiveAndKeepsEveryLine) {
    FakePrinter printer;
    ASSERT_TRUE(roads::linkTo(printer));
    window()->CmdClear_Action();
    constexpr qsizetype kFlood = 10 << 20;
    const QByteArray text(1023, 'R');
    const QByteArray unit = text + '\x06';
    const qsizetype units = kFlood / unit.size();
    QTemporaryDir dir;
    const QString note = dir.filePath(QStringLiteral("note.txt"));
    {
        QFile f(note);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("operator's preview");
    }

    const auto finished = [] { return Kvel_Systems::last_log_line() == QLatin1String("Cutter Jam"); };
    int ticksDuringFlood = 0;
    bool previewDuringFlood = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (Kvel_Systems::log_line_count() == 0 || finished()) return;
        ++ticksDuringFlood;
        if (previewDuringFlood) return;
        platform::FileDialog::queueAnswer(note);
        QTest::mouseClick(window()->PushButton1, Qt::LeftButton);
        previewDuringFlood = !finished();
    });
    timer.start();
    ASSERT_TRUE(printer.flood(kFlood, unit));
    ASSERT_TRUE(printer.send("\x1d"));
    ASSERT_TRUE(QTest::qWaitFor(finished, 60000));
    timer.stop();

    EXPECT_GT(ticksDuringFlood, 0);
    EXPECT_TRUE(previewDuringFlood);
    QStringList got = logLines();
    EXPECT_EQ(got.removeAll(QStringLiteral("operator's preview")), 1);
    EXPECT_EQ(got.takeLast(), QStringLiteral("Cutter Jam"));
    EXPECT_EQ(got.removeAll(QStringLiteral("Ticket ACK")), units);
    EXPECT_EQ(got.join(QString()), QString::fromLatin1(text.repeated(units)));
    EXPECT_TRUE(messages.isEmpty());
}

// The two shapes of a printer that talks too much, with bounds far above what the window
// normally needs (the benchmarks hold the tight figures): 4 MB of text with no line break at
// all, which the log must lay out in a time of the order of reading it, and 3 MB of the status
// byte 6, one "Ticket ACK" line each, of which the log keeps its newest million lines and says
// how many older ones went. A "Cutter Jam" byte marks the end of each.
TEST_F(LinkFaults, PrinterTalkingTooMuchLeavesTheWindowResponsive) {
    constexpr int kLongestStallMs = 2000;
    constexpr int kDoneWithinMs = 60000;
    constexpr qsizetype kKept = 1'000'000;
    const auto finished = [] { return Kvel_Systems::last_log_line() == QLatin1String("Cutter Jam"); };
    QByteArray unbroken(4 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < unbroken.size(); ++i) unbroken[i] = static_cast<char>('A' + i % 26);
    const qsizetype acks = 3 << 20;
    const struct {
        const char* name;
        QByteArray flood;
    } cases[] = {{"unbroken text", unbroken}, {"status bytes", QByteArray(acks, '\x06')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrinter printer;
        ASSERT_TRUE(roads::linkTo(printer));
        window()->CmdClear_Action();
        ASSERT_TRUE(printer.send(c.flood + '\x1d'));
        const qint64 stall = longest_stall_until(finished, kDoneWithinMs);
        ASSERT_GE(stall, 0) << "not logged within " << kDoneWithinMs << " ms";
        EXPECT_LE(stall, kLongestStallMs);

        QStringList got = logLines();
        EXPECT_EQ(got.takeLast(), QStringLiteral("Cutter Jam"));
        if (c.flood == unbroken) {
            // A run split between two reads shows as two lines.
            EXPECT_TRUE(got.join(QString()) == QString::fromLatin1(unbroken));
            continue;
        }
        // Every line is either kept or counted in the one notice at the top.
        const QRegularExpression notice(QStringLiteral(
            "^The oldest (\\d+) lines of this log were removed to keep it to its newest 1000000\\.$"));
        const QRegularExpressionMatch m = notice.match(got.takeFirst());
        ASSERT_TRUE(m.hasMatch());
        EXPECT_GE(got.size() + 1, kKept);
        EXPECT_EQ(m.captured(1).toLongLong() + got.size() + 1, acks + 1);
        EXPECT_EQ(got.count(QStringLiteral("Ticket ACK")), got.size());
    }
    EXPECT_TRUE(messages.isEmpty());
}

// Closing the program while a connect waits on a printer that never answers ends the wait at
// once, with the failure line, and the program is set to quit.
TEST_F(LinkFaults, ClosingTheWindowDuringAConnectWaitEndsIt) {
    FakePrinter silent(FakePrinter::Mode::BlackHole);
    Kvel_Systems::IP_Address = silent.address();
    QTimer::singleShot(100, window(), [this] { window()->close(); });
    Kvel_Systems::Open_TCP();
    EXPECT_TRUE(platform::quitRequested());
    EXPECT_FALSE(Kvel_Systems::TCP_Flag);
    EXPECT_EQ(logLines(),
              (QStringList{QStringLiteral("Attempting to connect to IP address ") +
                               silent.address() + QStringLiteral(" port 9100"),
                           QStringLiteral("Printer perhaps not connected or on.  Also, verify IP "
                                          "address listed below. ")}));
}
