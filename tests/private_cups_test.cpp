// The private CUPS server and its capture backends, checked on their own so that a broken
// harness never looks like a broken program.
#include "support/private_cups.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/shell_runner.h"
#include "support/bytes.h"
#include "support/test_files.h"

namespace {
// Every byte value, then a few KB of a pattern that is not a multiple of 256 long.
QByteArray allByteValues() {
    // The first loop adds each value 0 to 255 once. The second adds 5000 bytes of (i*7 + i/256) &
    // 0xff, for example i=300 gives 2101 & 0xff = 53, making 5256 bytes in all.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes.append(char(i));
    for (int i = 0; i < 5000; ++i) bytes.append(char((i * 7 + i / 256) & 0xff));
    return bytes;
}

// With -l, lpr sends the file without filtering, so the backend should capture the exact bytes.
// Only lpr's exit code is returned.
int lpr(const QString& queue, const QString& path) {
    return platform::ShellRunner()
        .execute(QStringLiteral("lpr"), {QStringLiteral("-l"), QStringLiteral("-P"), queue, path})
        .exitCode;
}

// A process counts as running while /proc/<pid>/exe exists, which ties these checks to Linux.
bool running(const QString& pid) { return QFile::exists(QStringLiteral("/proc/") + pid + "/exe"); }
}  // namespace

class PrivateCupsTest : public ::testing::Test {
protected:
    // Skips when no private server is available, so these tests run only under CTest.
    void SetUp() override {
        if (!PrivateCups::available()) GTEST_SKIP() << "no private CUPS server (run under CTest)";
    }
    TestFiles files;
};

TEST(PrivateCupsServer, AnswersWhenTheTestRunStartedIt) {
    // CONFIGTEST_CUPS_DIR is set only under CTest, which starts the server; only then must the
    // server be available.
    if (qEnvironmentVariableIsEmpty("CONFIGTEST_CUPS_DIR")) GTEST_SKIP() << "not run under CTest";
    EXPECT_TRUE(PrivateCups::available());
}

TEST_F(PrivateCupsTest, RawJobsArriveByteExactAndInOrder) {
    const QByteArray first = allByteValues();
    // The second job holds CR LF, a zero byte and 0xff. QByteArrayLiteral takes its length from
    // the literal, so the embedded zero and the byte after it are kept.
    const QByteArray second = QByteArrayLiteral("second job\r\n\x00\xff");
    const QString firstPath = files.write(QStringLiteral("first.bin"), first);
    const QString secondPath = files.write(QStringLiteral("second.bin"), second);
    // A USB URI and a socket URI are both expected to reach the capture backend with the same
    // bytes.
    for (const QString& uri : {QStringLiteral("usb://Kvel/Printer?serial=12345"),
                               QStringLiteral("socket://127.0.0.9:9100")}) {
        SCOPED_TRACE(uri.toStdString());
        const QString queue = PrivateCups::addQueue(QStringLiteral("capture"), uri);
        ASSERT_EQ(lpr(queue, firstPath), 0);
        ASSERT_EQ(lpr(queue, secondPath), 0);
        // Waits for both jobs before reading the captures, because lpr returns once a job is
        // submitted, not when it is printed.
        ASSERT_TRUE(PrivateCups::waitForJobs(queue, 2));
        const QList<QByteArray> jobs = PrivateCups::capturedJobs(queue);
        ASSERT_EQ(jobs.size(), 2);
        EXPECT_BYTES(first, jobs[0]);
        EXPECT_BYTES(second, jobs[1]);
        PrivateCups::removeQueue(queue);
    }
}

TEST_F(PrivateCupsTest, RejectingQueueMakesLprFail) {
    const QString queue =
        PrivateCups::addQueue(QStringLiteral("rejecting"), QStringLiteral("usb://Kvel/Printer"));
    // A queue set to reject jobs must make lpr exit non-zero and leave nothing captured.
    PrivateCups::rejectJobs(queue);
    EXPECT_NE(lpr(queue, files.write(QStringLiteral("job.bin"), "x")), 0);
    EXPECT_TRUE(PrivateCups::capturedJobs(queue).isEmpty());
    PrivateCups::removeQueue(queue);
}

// The script itself: a server of its own in a fresh folder, gone after stop with its watchdog.
TEST(PrivateCupsScript, StopLeavesNoProcess) {
    QTemporaryDir dir;
    // CONFIGTEST_SOURCE_DIR is a string-literal macro, joined to the script path at compile time.
    const QString script = QStringLiteral(CONFIGTEST_SOURCE_DIR "/scripts/private-cups");
    const auto run = [&](const QString& mode) {
        return platform::ShellRunner().execute(script, {mode, dir.path()});
    };
    const auto started = run(QStringLiteral("start"));
    ASSERT_EQ(started.exitCode, 0) << started.resultText.toStdString();
    // start is expected to print exactly one line naming the server socket, cups.sock inside the
    // given folder.
    EXPECT_EQ(started.output, "CUPS_SERVER=" + dir.filePath("cups.sock").toUtf8() + '\n');
    QFile pidFile(dir.filePath(QStringLiteral("cupsd.pid")));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const QString pid = QString::fromLatin1(pidFile.readAll().trimmed());
    EXPECT_TRUE(running(pid));
    QFile watchdogFile(dir.filePath(QStringLiteral("watchdog.pid")));
    ASSERT_TRUE(watchdogFile.open(QIODevice::ReadOnly));
    const QString watchdog = QString::fromLatin1(watchdogFile.readAll().trimmed());
    EXPECT_TRUE(running(watchdog));

    EXPECT_EQ(run(QStringLiteral("stop")).exitCode, 0);
    EXPECT_FALSE(running(pid));
    // After stop, cupsd is gone and its pid file removed at once, while the watchdog is given up
    // to 5 s to exit.
    EXPECT_FALSE(QFile::exists(pidFile.fileName()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !running(watchdog); }, 5000));
}

// A run that dies between start and stop takes its server with it: here the process that ran
// "start" is killed, and its cupsd goes within a few seconds.
TEST(PrivateCupsScript, ServerEndsWithTheProcessThatStartedIt) {
    QTemporaryDir dir;
    const QString script = QStringLiteral(CONFIGTEST_SOURCE_DIR "/scripts/private-cups");
    QProcess owner;
    // In sh -c, "$0" is the script and "$1" the folder. After start succeeds, exec replaces the
    // shell with sleep, so the process that ran start lives on as owner until it is killed.
    owner.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("\"$0\" start \"$1\" && exec sleep 120"),
                 script, dir.path()});
    ASSERT_TRUE(owner.waitForStarted());
    QFile pidFile(dir.filePath(QStringLiteral("cupsd.pid")));
    // Waits up to 40 s for start's output line on owner's stdout before reading the pid file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.readAllStandardOutput().contains("CUPS_SERVER"); },
                                40000));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const QString pid = QString::fromLatin1(pidFile.readAll().trimmed());
    ASSERT_TRUE(running(pid));

    // Kills the process that ran start; its cupsd is then allowed 15 s to end.
    owner.kill();
    owner.waitForFinished();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !running(pid); }, 15000));
    // stop is run anyway, so the folder's server is stopped even if the expectation above failed.
    platform::ShellRunner().execute(script, {QStringLiteral("stop"), dir.path()});
}
