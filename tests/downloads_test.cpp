#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "dialogs/frm_text.h"
#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/download_jobs.h"
#include "support/scoped_env.h"
#include "support/spool_fixture.h"
#include "support/status_recorder.h"
#include "support/test_text.h"

namespace {
// A clock fast enough that a download's 38 to 48 seconds of waits pass in well under a second.
constexpr double kFastClock = 1000;

// Runs a firmware or font download of `body` on the road that keeps the job in the spool.
QByteArray queued_code_font_job(TestFiles& files, const QString& kind, const QByteArray& body) {
    platform::setTickSpeed(kFastClock);
    platform::FileDialog::queueAnswer(files.write(QStringLiteral("code.bin"), body));
    Kvel_Systems::Download_Code_Font(kind);
    QFile spool(Kvel_Systems::spool_file_path());
    return spool.open(QIODevice::ReadOnly) ? spool.readAll() : QByteArray();
}
}  // namespace

// A download test over a table of cases, with a folder for its files.
template <class Case>
class DownloadTest : public SpoolFixture, public ::testing::WithParamInterface<Case> {
protected:
    TestFiles files;
};

using CodeFontJob = DownloadTest<qsizetype>;

// Empty, one full piece, a full piece and one byte, two full pieces.
TEST_P(CodeFontJob, HoldsTagsSequenceAndTheFileUnchanged) {
    const QByteArray body = patternBytes(GetParam());
    const QByteArray job = queued_code_font_job(files, QStringLiteral("uc"), body);
    EXPECT_BYTES(codeFontJob("uc", body, false), job);
}

INSTANTIATE_TEST_SUITE_P(FileLengths, CodeFontJob, ::testing::Values(0, 255, 256, 510));

struct CheckCase {
    const char* name;
    QByteArray body;
    const char* checkTag;
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

using CodeFontCheckSum = DownloadTest<CheckCase>;

TEST_P(CodeFontCheckSum, EndsTheJobWithTheCheckTag) {
    const CheckCase& c = GetParam();
    const QByteArray job = queued_code_font_job(files, QStringLiteral("uf"), c.body);
    const QByteArray lengthTag = "<uf" + QByteArray::number(c.body.size()) + '>';
    EXPECT_BYTES(lengthTag + c.body + c.checkTag,
                 job.right(lengthTag.size() + c.body.size() + qstrlen(c.checkTag)));
}

INSTANTIATE_TEST_SUITE_P(
    Sums, CodeFontCheckSum,
    ::testing::Values(CheckCase{"Empty", QByteArray(), "<ck0>"},
                      CheckCase{"AllZeros", QByteArray(300, '\0'), "<ck0>"},
                      CheckCase{"Below65536", QByteArray(257, '\xff'), "<ck65535>"},
                      CheckCase{"Exactly65536", QByteArray(257, '\xff') + '\x01', "<ck65536>"},
                      CheckCase{"PastIt", QByteArray(257, '\xff') + "\x01\x01", "<ck1>"},
                      CheckCase{"TwiceIt", QByteArray(514, '\xff') + '\x02', "<ck65536>"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WalkCase {
    const char* kind;
    const char* fileType;
    const char* completed;
    qint64 lastWaitSeconds;
    qint64 otherKindWaitSeconds;
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.kind; }
};

using CodeFontStatusWalk = DownloadTest<WalkCase>;

constexpr qint64 kTicksPerSecond = 60;

// The word walks the download's states; the list is held disabled while the job is pending,
// given back once it has left, and disabled at the end though the word reads "Ready".
TEST_P(CodeFontStatusWalk, WalksTheStatusWordAndWaits) {
    const WalkCase& c = GetParam();
    Kvel_Systems::Enable_Operations(true);
    platform::setTickSpeed(50);
    platform::FileDialog::queueAnswer(files.write(QStringLiteral("f.bin"), patternBytes(600)));
    StatusRecorder status(window());

    Kvel_Systems::Download_Code_Font(QString::fromLatin1(c.kind));

    EXPECT_EQ(platform::FileDialog::lastType()->name, QString::fromLatin1(c.fileType));
    EXPECT_EQ(lines(status.words()),
              "Busy|Preparing Download|Downloading|Updating|No Connection|Initializing|Ready");
    EXPECT_TRUE(status.enabledAt("Busy"));
    EXPECT_FALSE(status.enabledAt("Preparing Download"));
    EXPECT_FALSE(status.enabledAt("Downloading"));
    EXPECT_TRUE(status.enabledAt("Updating"));
    EXPECT_FALSE(window()->LstOperations->isEnabled());
    EXPECT_EQ(window()->Txtready->text(), QStringLiteral("Ready"));
    EXPECT_EQ(lines(logLines()), c.completed);

    // The waits: 5 in "Downloading" and 5 after the send, 15 in "Updating", the kind's own
    // wait after the list is closed, 8 in "Initializing".
    EXPECT_GE(status.ticksBetween("Downloading", "Updating"), 10 * kTicksPerSecond);
    EXPECT_GE(status.ticksBetween("Updating", "No Connection"), 15 * kTicksPerSecond);
    const qint64 lastWait = status.ticksBetween("No Connection", "Initializing");
    EXPECT_GE(lastWait, c.lastWaitSeconds * kTicksPerSecond);
    if (c.otherKindWaitSeconds > c.lastWaitSeconds) {
        EXPECT_LT(lastWait, c.otherKindWaitSeconds * kTicksPerSecond);
    }
    EXPECT_GE(status.ticksBetween("Initializing", "Ready"), 8 * kTicksPerSecond);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CodeFontStatusWalk,
    ::testing::Values(
        WalkCase{"uc", "Binary",
                 "Firmware download completed.  Wait for the printer to physically reinitialize "
                 "itself and then reconnect.",
                 5, 15},
        WalkCase{"uf", "Font",
                 "Resident Font download completed.  Wait for the printer to reinitialize "
                 "completely and then reconnect.",
                 15, 5}),
    [](const auto& info) { return std::string(info.param.kind); });

using CodeFontOperationHold = DownloadTest<bool>;

// A gate change while the job is pending (a link dropped or picked again) keeps the list held,
// and the list takes the gate's last state once the job has left.
TEST_P(CodeFontOperationHold, GateChangeDuringTheHoldAppliesAfterTheSend) {
    const bool gate = GetParam();
    Kvel_Systems::Enable_Operations(!gate);
    platform::setTickSpeed(kFastClock);
    platform::FileDialog::queueAnswer(files.write(QStringLiteral("f.bin"), patternBytes(10)));
    StatusRecorder status(window());
    bool heldAfterGate = false;
    status.onChange = [&](const QString& word) {
        if (word != QLatin1String("Downloading")) return;
        QTimer::singleShot(0, [&] {
            Kvel_Systems::Enable_Operations(gate);
            heldAfterGate = !window()->LstOperations->isEnabled();
        });
    };

    Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));

    EXPECT_TRUE(heldAfterGate);
    EXPECT_EQ(status.enabledAt("Updating"), gate);
}

INSTANTIATE_TEST_SUITE_P(GateStates, CodeFontOperationHold, ::testing::Bool());

struct CancelCase {
    const char* name;
    void (*start)();
    const char* fileType;
    const char* canceled;
    const char* openError;
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

using DownloadDialogCancel = DownloadTest<CancelCase>;

// A cancelled dialog or a file that cannot be read: its log line, nothing queued, the status
// word as it was, and quick mode left set for the next job on the USB road.
TEST_P(DownloadDialogCancel, LogsItsLineAndLeavesJobAndStatus) {
    const CancelCase& c = GetParam();
    Kvel_Systems::Enable_Operations(true);
    const QString missing = files.path(QStringLiteral("missing.bin"));
    const QString folder = files.path(QString());
    const struct {
        std::optional<QString> answer;
        QString line;
    } answers[] = {
        {std::nullopt, QString::fromLatin1(c.canceled)},
        {missing, QString::fromLatin1(c.openError) + "2"},
        {folder, QString::fromLatin1(c.openError) + "21"},
    };
    QStringList wantLog;
    for (const auto& a : answers) {
        platform::FileDialog::queueAnswer(a.answer);
        c.start();
        wantLog << a.line;
        EXPECT_EQ(platform::FileDialog::lastType()->name, QString::fromLatin1(c.fileType));
    }
    EXPECT_EQ(lines(logLines()), lines(wantLog));
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_EQ(window()->Txtready->text(), QStringLiteral("Ready"));
    EXPECT_TRUE(window()->LstOperations->isEnabled());
    EXPECT_TRUE(Kvel_Systems::quick_mode);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, DownloadDialogCancel,
    ::testing::Values(
        CancelCase{"Firmware", [] { Kvel_Systems::Download_Code_Font(QStringLiteral("uc")); },
                   "Binary", "Firmware download canceled",
                   "Firmware download canceled. Open file error #"},
        CancelCase{"Font", [] { Kvel_Systems::Download_Code_Font(QStringLiteral("uf")); }, "Font",
                   "Font download canceled", "Font download canceled. Open file error #"},
        CancelCase{"TrueType", [] { Kvel_Systems::Download_ttf_file(); }, "TrueType",
                   "Download True Type Font file canceled.",
                   "Download True Type Font file canceled. Open file error #"}),
    [](const auto& info) { return std::string(info.param.name); });

class FileDownloads : public SpoolFixture {
protected:
    TestFiles files;
};

TEST_F(FileDownloads, TrueTypeQueuesItsTagAndTheWholeFile) {
    const QByteArray body = patternBytes(20);
    platform::FileDialog::queueAnswer(files.write(QStringLiteral("Sans Bold.ttf"), body));
    Kvel_Systems::Download_ttf_file();
    EXPECT_BYTES("<ttf20>" + body, spoolBytes());
    EXPECT_EQ(platform::FileDialog::lastType()->extension, QStringLiteral("ttf"));
    EXPECT_EQ(lines(logLines()), "Downloading True Type Font file Sans Bold.ttf to the printer.");
    EXPECT_TRUE(Kvel_Systems::quick_mode);
}

// One job whatever the copy count; the path is a shell path, so its blank comes escaped.
TEST_F(FileDownloads, GraphicsSendsTheFileOnceInItsFrame) {
    const QByteArray body = patternBytes(300);
    const QString native = files.write(QStringLiteral("My Logo.bmp"), body);
    Kvel_Systems::graphics_file_type = QStringLiteral("bmp");
    Kvel_Systems::Num_Copies = 3;
    Kvel_Systems::Download_Graphics(platform::FileItem::toShellForm(native));
    EXPECT_BYTES("\x1b<bmp><G300>" + body + "\x1b ", spoolBytes());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_FALSE(Kvel_Systems::quick_mode);
}

TEST_F(FileDownloads, GraphicsWithAMissingFileShowsTheBoxAndQueuesNothing) {
    const QString shellPath =
        platform::FileItem::toShellForm(files.path(QStringLiteral("none.pcx")));
    Kvel_Systems::Download_Graphics(shellPath);
    EXPECT_EQ(messages, QStringList{"Cannot find file " + shellPath});
    EXPECT_TRUE(spoolBytes().isEmpty());
}

// A spool that cannot be opened: every tag reports it as Transmit does, the body once rather
// than once per piece, and the download says it failed.
TEST_F(FileDownloads, UnwritableSpoolIsReportedOnceForTheWholeBody) {
    ASSERT_TRUE(QDir().mkpath(Kvel_Systems::spool_file_path()));
    platform::setTickSpeed(kFastClock);
    platform::FileDialog::queueAnswer(files.write(QStringLiteral("f.bin"), patternBytes(600)));
    Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));
    QDir(Kvel_Systems::spool_file_path()).removeRecursively();
    const QString why = Kvel_Systems::spool_file_path() + QStringLiteral(": Is a directory");
    const QString cannotOpen =
        QStringLiteral("Error creating/appending to TextOutputStream: ") + why;
    // "<VS1>", the enabling sequence, the length tag, the body, the check tag.
    EXPECT_EQ(logLines().count(cannotOpen), 5);
    EXPECT_EQ(logLines().last(), QStringLiteral("Firmware download failed: ") + why + '.');
    EXPECT_EQ(window()->Txtready->text(), QStringLiteral("Ready"));
}

// A job that did not leave, one way per case: the download says that it failed and why, never
// that it completed, skips the waits for a restart that will not come, and ends as a download
// does, the word "Ready" with the list closed.
struct UndeliveredCase {
    const char* name;
    const char* kind;
    std::function<void(TestFiles&)> road;
    std::function<QString()> why;
    friend void PrintTo(const UndeliveredCase& c, std::ostream* os) { *os << c.name; }
};

using UndeliveredDownload = DownloadTest<UndeliveredCase>;

TEST_P(UndeliveredDownload, SaysItFailedAndWhy) {
    const UndeliveredCase& c = GetParam();
    Kvel_Systems::Enable_Operations(true);
    platform::setTickSpeed(kFastClock);
    QTemporaryDir noPrograms;
    const ScopedEnv path("PATH", QFile::encodeName(noPrograms.path()));
    c.road(files);
    platform::FileDialog::queueAnswer(files.write(QStringLiteral("f.bin"), patternBytes(600)));
    StatusRecorder status(window());

    Kvel_Systems::Download_Code_Font(QString::fromLatin1(c.kind));

    const QString failed = QLatin1String(c.kind) == QLatin1String("uc")
                               ? QStringLiteral("Firmware download failed: ")
                               : QStringLiteral("Resident Font download failed: ");
    const QStringList log = logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), failed + c.why() + '.');
    EXPECT_TRUE(log.filter(QStringLiteral("completed")).isEmpty()) << lines(log);
    EXPECT_EQ(lines(status.words()), "Busy|Preparing Download|Downloading|No Connection|Ready");
    EXPECT_FALSE(window()->LstOperations->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, UndeliveredDownload,
    ::testing::Values(
        UndeliveredCase{"NoTcpConnection", "uc",
                        [](TestFiles&) {
                            Kvel_Systems::Current_Port = QStringLiteral("IP");
                            Kvel_Systems::IP_Address = QStringLiteral("127.0.0.1");
                        },
                        [] { return QStringLiteral("no TCP connection to 127.0.0.1"); }},
        UndeliveredCase{
            "SpoolerMissing", "uf",
            [](TestFiles&) {
                Kvel_Systems::Current_Port = QStringLiteral("USB");
                Kvel_Systems::Printer_Name = QStringLiteral("queue");
            },
            [] { return QStringLiteral("the spooler command failed (Error Code: 127)"); }},
        UndeliveredCase{"SpoolIsALink", "uc",
                        [](TestFiles& files) {
                            Kvel_Systems::Current_Port = QStringLiteral("USB");
                            ASSERT_TRUE(QFile::link(files.write(QStringLiteral("kept"), "kept"),
                                                    Kvel_Systems::spool_file_path()));
                        },
                        [] {
                            return Kvel_Systems::spool_file_path() +
                                   QStringLiteral(" is a symbolic link");
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// While the job is pending, an open dialog's OK or a new pick would carry it away: they are held
// too, and given back once the job has left.
TEST_F(FileDownloads, OpenDialogsAndPickingWaitForTheJobToLeave) {
    Kvel_Systems::Enable_Operations(true);
    frmText::instance()->Show();
    platform::setTickSpeed(kFastClock);
    platform::FileDialog::queueAnswer(files.write(QStringLiteral("f.bin"), patternBytes(10)));
    StatusRecorder status(window());
    bool dialogHeld = false;
    bool pickHeld = false;
    status.onChange = [&](const QString& word) {
        if (word != QLatin1String("Downloading")) return;
        dialogHeld = !frmText::instance()->isEnabled();
        pickHeld = !window()->cmd_pick->isEnabled();
    };

    Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));

    EXPECT_TRUE(dialogHeld);
    EXPECT_TRUE(pickHeld);
    EXPECT_TRUE(frmText::instance()->isEnabled());
    EXPECT_TRUE(window()->cmd_pick->isEnabled());
}
