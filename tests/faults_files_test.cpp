// Files the operator picks that are not what they should be (unreadable, a folder, empty, very
// large) or whose names a shell would misread, through every routine that takes a file. The
// queueing routines run on road "PAR", where the job stays in the spool to be read back; the
// known-file send goes through a queue of the private print server.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/download_jobs.h"
#include "support/private_cups.h"
#include "support/qt_print.h"
#include "support/spool_fixture.h"
#include "support/test_text.h"

namespace {
constexpr double kFastClock = 1000;
const QString kFirmwareDone = QStringLiteral(
    "Firmware download completed.  Wait for the printer to physically reinitialize itself and "
    "then reconnect.");

// Compares without turning a long log into text unless it differs.
void expect_log(const QStringList& actual, const QStringList& expected) {
    if (actual != expected) ADD_FAILURE() << lines(actual) << "\n  expected: " << lines(expected);
}
QByteArray length(const QByteArray& body) { return QByteArray::number(body.size()); }

// A routine that takes a file, with the job and log lines it gives for a readable file.
struct Routine {
    const char* name;
    bool throughQueue;  // sent by the spooler whatever the road
    std::function<void(const QString& native)> run;
    std::function<QByteArray(const QByteArray& body)> job;
    std::function<QStringList(const QString& native, const QByteArray& body)> log;
};

QStringList noLines(const QString&, const QByteArray&) { return {}; }
QByteArray asIs(const QByteArray& body) { return body; }

const std::vector<Routine>& routines() {
    static const std::vector<Routine> all = {
        {"Firmware", false,
         [](const QString& f) {
             platform::FileDialog::queueAnswer(f);
             Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));
         },
         [](const QByteArray& b) { return codeFontJob("uc", b, false); },
         [](const QString&, const QByteArray&) { return QStringList{kFirmwareDone}; }},
        {"TrueType", false,
         [](const QString& f) {
             platform::FileDialog::queueAnswer(f);
             Kvel_Systems::Download_ttf_file();
         },
         [](const QByteArray& b) { return "<ttf" + length(b) + '>' + b; },
         [](const QString& f, const QByteArray&) {
             return QStringList{QStringLiteral("Downloading True Type Font file ") +
                                QFileInfo(f).fileName() + QStringLiteral(" to the printer.")};
         }},
        {"GraphicsStore", false,
         [](const QString& f) { Kvel_Systems::Download_Graphics(shell(f)); },
         [](const QByteArray& b) { return "\x1b<pcx><G" + length(b) + '>' + b + "\x1b "; },
         noLines},
        {"GraphicsPrint", false, [](const QString& f) { Kvel_Systems::Print_Graphics(shell(f)); },
         [](const QByteArray& b) { return "<pcx><G" + length(b) + '>' + b + "<p>"; }, noLines},
        {"OtherTest", false,
         [](const QString& f) {
             platform::FileDialog::queueAnswer(f);
             Kvel_Systems::Other_test();
         },
         asIs, noLines},
        {"Preview", false,
         [](const QString& f) {
             platform::FileDialog::queueAnswer(f);
             frmKvel::instance()->PushButton1_Action();
         },
         [](const QByteArray&) { return QByteArray(); },
         [](const QString&, const QByteArray& b) {
             return QString::fromUtf8(b).split(QLatin1Char('\n'));
         }},
        {"KnownFile", true, [](const QString& f) { Kvel_Systems::Send_Known_File(shell(f)); }, asIs,
         noLines},
    };
    return all;
}

const Routine& routine(const std::string& name) {
    for (const Routine& r : routines())
        if (name == r.name) return r;
    ADD_FAILURE() << "no routine " << name;
    return routines().front();
}

using Runner = std::function<void(const std::function<void()>&)>;
void as_is(const std::function<void()>& body) { body(); }

// Runs `body` as a user for whom the file permissions hold. Root reads every file, so as root
// the effective user becomes "nobody" for the call, with the spool folder handed to it.
void with_permissions_enforced(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    const QByteArray home = QFile::encodeName(QDir::homePath());
    const QByteArray docs = QFile::encodeName(QFileInfo(Kvel_Systems::spool_file_path()).path());
    struct stat homeStat {};
    ASSERT_EQ(::stat(home.constData(), &homeStat), 0);
    ASSERT_EQ(::chmod(home.constData(), 0711), 0);
    ASSERT_EQ(::chown(docs.constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::seteuid(kNobody), 0);
    body();
    ASSERT_EQ(::seteuid(0), 0);
    ::chown(docs.constData(), 0, 0);
    ::chmod(home.constData(), homeStat.st_mode & 07777);
}
}  // namespace

class FileFaults : public SpoolFixture {
protected:
    void SetUp() override {
        SpoolFixture::SetUp();
        platform::setTickSpeed(kFastClock);
        // Reachable by the unprivileged user; each file keeps its own permissions.
        QFile::setPermissions(files.path(QString()),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                  QFileDevice::ExeOther);
    }
    void TearDown() override {
        if (!queue.isEmpty()) PrivateCups::removeQueue(queue);
        AppFixture::TearDown();
    }
    // A queue for the spooler's sends; false when there is no private print server.
    bool haveQueue() {
        if (queue.isEmpty() && PrivateCups::available()) {
            queue = PrivateCups::addQueue(QStringLiteral("faults_files"),
                                          QStringLiteral("usb://Kvel/QK46?serial=F1LE"));
            Kvel_Systems::Printer_Name = queue;
        }
        return !queue.isEmpty();
    }
    // Runs `r` on `native` from a clean state and gives what it queued or sent.
    QByteArray run(const Routine& r, const QString& native, const Runner& as = as_is) {
        QFile::remove(Kvel_Systems::spool_file_path());
        window()->CmdClear_Action();
        messages.clear();
        Kvel_Systems::quick_mode = false;
        const qsizetype before = r.throughQueue ? PrivateCups::capturedJobs(queue).size() : 0;
        as([&] { r.run(native); });
        if (!r.throughQueue) return spoolBytes();
        if (!PrivateCups::waitForJobs(queue, int(before) + 1, 5000)) return {};
        return PrivateCups::capturedJobs(queue).last();
    }
    TestFiles files;
    QString queue;
};

#define SKIP_WITHOUT_QUEUE(r)                                                                  \
    if ((r).throughQueue && !haveQueue()) GTEST_SKIP() << "no private CUPS server (run under " \
                                                          "CTest)"

// Blanks, quotes, command substitution, a semicolon, a leading "-", a backslash and text beyond
// ASCII: every routine finds the file and sends its bytes, and nothing a shell would run runs.
TEST_F(FileFaults, NamesAShellWouldMisreadReachEveryRoutineUnchanged) {
    const QString names[] = {
        QStringLiteral("two  blanks .bin"),
        QStringLiteral("it's \"quoted\".bin"),
        QStringLiteral("$(touch m1) `touch m2`.bin"),
        QStringLiteral("a;touch m3;b&.bin"),
        QStringLiteral("-P lead.bin"),
        QStringLiteral("back\\slash.bin"),
        QStringLiteral("caf\u00e9 \u00dcn\u00efc\u00f8d\u00e9 \u6587\u5b57 \U0001F5A8.bin"),
    };
    const QByteArray body = QByteArray("printable text of a file, ").repeated(12);
    const QString savedCurrent = QDir::currentPath();
    QDir::setCurrent(files.path(QString()));
    for (const Routine& r : routines()) {
        if (r.throughQueue && !haveQueue()) continue;
        for (const QString& name : names) {
            SCOPED_TRACE(std::string(r.name) + " " + name.toStdString());
            const QString native = files.write(name, body);
            ASSERT_FALSE(native.isEmpty());
            EXPECT_BYTES(r.job(body), run(r, native));
            expect_log(logLines(), r.log(native, body));
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        }
    }
    QDir::setCurrent(savedCurrent);
    for (const QString& folder : {files.path(QString()), savedCurrent, QDir::homePath()})
        EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("m?")}, QDir::AllEntries).isEmpty())
            << folder.toStdString();
}

// A named pipe and a device are no files to read: a pipe blocks an ordinary open until a writer
// comes, a device such as /dev/zero reads without end.
enum class Fault { Unreadable, Folder, Empty, Missing, Pipe, Device };

// One routine given one faulty file. In the texts "%F" stands for the native path, "%S" for
// the shell path, "%N" for the file name and "%Q" for the queue.
struct FaultCase {
    const char* routine;
    Fault fault;
    QStringList log;
    QStringList boxes;  // a box must start with its text here
    QByteArray job;
};

TEST_F(FileFaults, FileThatIsNoUsableFileIsReportedAndNothingHalfIsQueued) {
    const QByteArray body(
        "\x1b"
        "E a file of bytes");
    const QString cannotRead = QStringLiteral("Cannot read file %S. Open file error #");
    const QString lprFailed = QStringLiteral("Could not execute lpr -l  -P %Q %S\rError Code: 1\r");
    const FaultCase cases[] = {
        {"Firmware",
         Fault::Unreadable,
         {"Firmware download canceled. Open file error #13"},
         {},
         {}},
        {"TrueType",
         Fault::Unreadable,
         {"Download True Type Font file canceled. Open file error #13"},
         {},
         {}},
        {"TrueType",
         Fault::Empty,
         {"Downloading True Type Font file %N to the printer."},
         {},
         "<ttf0>"},
        {"GraphicsStore", Fault::Unreadable, {}, {cannotRead + "13"}, {}},
        {"GraphicsStore", Fault::Folder, {}, {cannotRead + "21"}, {}},
        {"GraphicsStore", Fault::Empty, {}, {}, "\x1b<pcx><G0>\x1b "},
        {"GraphicsPrint", Fault::Unreadable, {}, {cannotRead + "13"}, {}},
        {"GraphicsPrint", Fault::Empty, {}, {}, "<pcx><G0><p>"},
        {"OtherTest",
         Fault::Unreadable,
         {"%S not found, file download canceled. Open file error #13"},
         {},
         {}},
        {"OtherTest", Fault::Empty, {}, {}, {}},
        {"Preview", Fault::Unreadable, {"Cannot preview %F: Permission denied"}, {}, {}},
        {"Preview", Fault::Missing, {"Cannot preview %F: No such file or directory"}, {}, {}},
        {"Preview", Fault::Pipe, {"Cannot preview %F: not a regular file"}, {}, {}},
        {"Preview", Fault::Device, {"Cannot preview %F: not a regular file"}, {}, {}},
        {"Firmware", Fault::Pipe, {"Firmware download canceled. Open file error #22"}, {}, {}},
        {"TrueType",
         Fault::Pipe,
         {"Download True Type Font file canceled. Open file error #22"},
         {},
         {}},
        {"GraphicsPrint", Fault::Pipe, {}, {cannotRead + "22"}, {}},
        {"OtherTest",
         Fault::Pipe,
         {"%S not found, file download canceled. Open file error #22"},
         {},
         {}},
        {"KnownFile", Fault::Unreadable, {}, {lprFailed}, {}},
        {"KnownFile", Fault::Folder, {}, {lprFailed}, {}},
        {"KnownFile", Fault::Empty, {}, {lprFailed}, {}},
    };
    int made = 0;
    for (const FaultCase& c : cases) {
        const Routine& r = routine(c.routine);
        SCOPED_TRACE(std::string(c.routine) + " case " + std::to_string(made));
        if (r.throughQueue && !haveQueue()) continue;
        QString native = files.path(QStringLiteral("file %1.bin").arg(++made));
        // A writer that comes after 5 s ends an open that waits on the pipe, so that fault fails
        // the test rather than hanging it.
        std::atomic<bool> ran{false};
        std::thread writer;
        switch (c.fault) {
            case Fault::Unreadable:
                files.write(QFileInfo(native).fileName(), body);
                QFile::setPermissions(native, QFileDevice::WriteOwner);
                break;
            case Fault::Folder:
                ASSERT_TRUE(QDir().mkpath(native));
                break;
            case Fault::Empty:
                files.write(QFileInfo(native).fileName(), {});
                break;
            case Fault::Missing:
                break;
            case Fault::Pipe:
                ASSERT_EQ(::mkfifo(QFile::encodeName(native).constData(), 0600), 0);
                writer = std::thread([path = QFile::encodeName(native), &ran] {
                    for (int i = 0; i < 100 && !ran; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    if (ran) return;
                    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) ::close(fd);
                });
                break;
            case Fault::Device:
                native = QStringLiteral("/dev/zero");
                break;
        }
        const auto fill = [&](QString text) {
            return text.replace(QStringLiteral("%F"), native)
                .replace(QStringLiteral("%S"), shell(native))
                .replace(QStringLiteral("%N"), QFileInfo(native).fileName())
                .replace(QStringLiteral("%Q"), queue);
        };
        const qsizetype jobsBefore = r.throughQueue ? PrivateCups::capturedJobs(queue).size() : 0;
        Routine once = r;
        once.throughQueue = false;  // a failed send captures nothing to wait for
        const QByteArray job =
            run(once, native, c.fault == Fault::Unreadable ? with_permissions_enforced : as_is);
        ran = true;
        if (r.throughQueue) {
            EXPECT_EQ(PrivateCups::capturedJobs(queue).size(), jobsBefore);
        } else {
            EXPECT_BYTES(c.job, job);
        }
        QStringList log;
        for (const QString& line : c.log) log << fill(line);
        expect_log(logLines(), log);
        ASSERT_EQ(messages.size(), c.boxes.size())
            << messages.join(QLatin1Char('\n')).toStdString();
        for (qsizetype i = 0; i < messages.size(); ++i)
            EXPECT_TRUE(messages[i].startsWith(fill(c.boxes[i]))) << messages[i].toStdString();
        EXPECT_FALSE(Kvel_Systems::job_damaged());
        if (writer.joinable()) writer.join();
    }
}

// A text of 4 MB with no line break and no place to break it between words: the preview logs
// it as one line in a time of the order of reading it (the bound is far above that).
TEST_F(FileFaults, PreviewOfOneFourMegabyteLineTakesTheTimeOfReadingIt) {
    constexpr qint64 kWithinMs = 20000;
    QByteArray body(4 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < body.size(); ++i) body[i] = static_cast<char>('A' + i % 26);
    const QString native = files.write(QStringLiteral("one line.txt"), body);
    QElapsedTimer clock;
    clock.start();
    run(routine("Preview"), native);
    QCoreApplication::processEvents();  // the window lays the line out and paints it
    EXPECT_LE(clock.elapsed(), kWithinMs);
    const QStringList got = logLines();
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got.front() == QString::fromLatin1(body));
}

// A 64 MB file, as a large firmware file is: the whole of it reaches the job unchanged.
class LargeFile : public FileFaults, public ::testing::WithParamInterface<std::string> {};

TEST_P(LargeFile, ArrivesWhole) {
    const Routine& r = routine(GetParam());
    SKIP_WITHOUT_QUEUE(r);
    // 65536 numbered lines of 1 KB: a text file, so the preview can show it.
    constexpr int kLines = 65536;
    const QByteArray filler = QByteArray("of a large text file; ").repeated(46).left(1008) + '\n';
    QByteArray body;
    body.reserve(kLines * 1024);
    for (int line = 0; line < kLines; ++line)
        body += "line " + QByteArray::number(line).rightJustified(9, '0') + ' ' + filler;
    ASSERT_EQ(body.size(), 64 << 20);
    const QString native = files.write(QStringLiteral("big file.bin"), body);
    ASSERT_FALSE(native.isEmpty());
    EXPECT_BYTES(r.job(body), run(r, native));
    expect_log(logLines(), r.log(native, body));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Routines, LargeFile,
                         ::testing::Values("Firmware", "TrueType", "GraphicsStore", "GraphicsPrint",
                                           "OtherTest", "Preview", "KnownFile"));
