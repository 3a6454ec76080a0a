// The pending job in the spool file: framing of pieces, roads that keep the job, file pieces,
// and the failures that must end cleanly. Deliveries through lpr and over TCP have their own
// tests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/fake_printer.h"
#include "support/printer_roads.h"
#include "support/qt_print.h"
#include "support/scoped_env.h"
#include "support/test_files.h"
#include "support/test_text.h"

namespace {
// The 32 spaces that Transmit puts before a short piece on the USB road. Tests build each expected
// spool as kBlanks followed by the piece.
const QByteArray kBlanks(32, ' ');

// Reads ru_maxrss, the peak resident size of this process so far, which Linux gives in kilobytes.
// A peak can only rise, so the difference of two readings is how far a call pushed the high-water
// mark, and nothing more.
long peak_resident_kib() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Joins `times` copies of unit. For example, repeat("ab", 3) gives "ababab", and a count of zero
// or less gives an empty array.
QByteArray repeat(const QByteArray& unit, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}
}  // namespace

// Each spool test uses `files` to write the file pieces it sends and to name paths that do not
// exist.
class TransportSpool : public AppFixture {
protected:
    TestFiles files;
};

// One row of the blanks table: the road put into Current_Port, the bytes sent, whether they go as
// text or as bytes read from a file, and whether the spool must then hold kBlanks before them.
struct PieceCase {
    const char* label;
    const char* road;
    QByteArray data;
    Kvel_Systems::Piece kind;
    bool blanks;
};

// On USB a Text piece shorter than 32 characters is led by blanks, counted in UTF-8 characters
// rather than bytes: 31 two-byte characters are 62 bytes yet still get blanks, while each stray
// byte counts as one. A Bytes piece is counted in bytes, so 20 two-byte characters (40 bytes) get
// none. IP, PAR and SER never get blanks.
TEST_F(TransportSpool, ShortPiecesGetThirtyTwoBlanksOnlyOnTheUsbRoad) {
    using Kvel_Systems::Piece;
    const QByteArray eAcute("\xC3\xA9");
    const PieceCase cases[] = {
        {"tag", "USB", "<p>", Piece::Text, true},
        {"empty piece", "USB", "", Piece::Text, true},
        {"31 characters", "USB", QByteArray(31, 'x'), Piece::Text, true},
        {"32 characters", "USB", QByteArray(32, 'x'), Piece::Text, false},
        {"31 two-byte characters", "USB", repeat(eAcute, 31), Piece::Text, true},
        {"32 two-byte characters", "USB", repeat(eAcute, 32), Piece::Text, false},
        {"31 four-byte characters", "USB", repeat("\xF0\x9F\x98\x80", 31), Piece::Text, true},
        {"32 stray bytes", "USB", QByteArray(32, '\xFF'), Piece::Text, false},
        {"31 stray bytes", "USB", QByteArray(31, '\xFF'), Piece::Text, true},
        {"20 two-byte characters read from a file", "USB", repeat(eAcute, 20), Piece::Bytes, false},
        {"short bytes read from a file", "USB", "\033E", Piece::Bytes, true},
        {"IP road", "IP", "<p>", Piece::Text, false},
        {"PAR road", "PAR", "<p>", Piece::Text, false},
        {"SER road", "SER", "", Piece::Text, false},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The spool is removed before each row, so spoolBytes holds this row's piece alone instead
        // of everything sent so far.
        QFile::remove(Kvel_Systems::spool_file_path());
        Kvel_Systems::Current_Port = QString::fromLatin1(c.road);
        // A kind of 0 sends the data itself, where later tests pass 1 for a file path. false
        // leaves the job pending, so the bytes stay in the spool to be read back.
        Kvel_Systems::Transmit(c.data, 0, false, c.kind);
        EXPECT_BYTES(c.blanks ? kBlanks + c.data : c.data, spoolBytes());
    }
    // No row may raise a message box or write a log line.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

// Blanks go with each piece, not once per job. The 10-byte tag and the 3-byte "<p>" each get their
// own 32 blanks, while the 40-byte piece between them gets none.
TEST_F(TransportSpool, EveryShortPieceOfAJobGetsItsOwnBlanks) {
    Kvel_Systems::Current_Port = QStringLiteral("USB");
    Kvel_Systems::Transmit("<RC80,862>", 0, false);
    Kvel_Systems::Transmit(QByteArray(40, 'L'), 0, false);
    Kvel_Systems::Transmit("<p>", 0, false);
    EXPECT_BYTES(kBlanks + "<RC80,862>" + QByteArray(40, 'L') + kBlanks + "<p>", spoolBytes());
}

// Unicode follows every byte with a zero byte, so "AB" becomes A,0,B,0. It works byte by byte, so
// the two bytes of é become four and a stray 0xFF is kept.
TEST_F(TransportSpool, UnicodePutsAZeroByteAfterEachCharacter) {
    EXPECT_BYTES(QByteArray(), Kvel_Systems::Unicode(""));
    EXPECT_BYTES(QByteArray("A\0B\0", 4), Kvel_Systems::Unicode("AB"));
    EXPECT_BYTES(QByteArray("\xC3\xA9\0\xFF\0", 5), Kvel_Systems::Unicode("\xC3\xA9\xFF"));

    Kvel_Systems::Current_Port = QStringLiteral("USB");
    // Transmit_Unicode widens the piece and then sends it as text, so the short "<p>" still gets
    // blanks before its six widened bytes.
    Kvel_Systems::Transmit_Unicode("<p>", 0, false);
    EXPECT_BYTES(kBlanks + QByteArray("<\0p\0>\0", 6), spoolBytes());
}

// A file piece names a path. The spool receives the file's bytes exactly, with no blanks even for
// a 3-byte file on USB.
TEST_F(TransportSpool, FilePieceIsTheFileUnchangedAndNeverGetsBlanks) {
    Kvel_Systems::Current_Port = QStringLiteral("USB");
    const QString tiny = files.write(QStringLiteral("tiny.pcx"), "\x0A\x05\x01");
    // Larger than one copy block, with every byte value, so a lost or repeated block shows.
    QByteArray big(3 * (1 << 20) + 77, '\0');
    // The i/251 term shifts the pattern every 251 bytes, so it does not repeat every 256 bytes. A
    // block copied twice or dropped therefore changes every byte that follows it.
    for (qsizetype i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    // This name, with a space, "$(", ")" and ";", must still reach read_file as this one path
    // after passing through shell().
    const QString large = files.write(QStringLiteral("my pictures/large $(file);.bmp"), big);

    Kvel_Systems::Transmit(shell(tiny).toUtf8(), 1, false);
    Kvel_Systems::Transmit(shell(large).toUtf8(), 1, false);
    EXPECT_BYTES(QByteArray("\x0A\x05\x01") + big, spoolBytes());
    // read_file alone returns the same large file in full.
    EXPECT_BYTES(big, Kvel_Systems::read_file(shell(large)));
    EXPECT_TRUE(messages.isEmpty());
}

// An unreadable file piece adds nothing to the spool. Each one raises a message box, and the text
// pieces around it are still kept.
TEST_F(TransportSpool, FilePieceThatCannotBeReadIsEmptyAndTheJobGoesOn) {
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    const QString missing = files.path(QStringLiteral("gone.pcx"));
    Kvel_Systems::Transmit("head", 0, false);
    Kvel_Systems::Transmit(shell(missing).toUtf8(), 1, false);
    // The folder exists but cannot be read as a file, so it is reported as unable to read, not
    // unable to find.
    Kvel_Systems::Transmit(shell(files.folder()).toUtf8(), 1, false);
    // The spool itself would be read back as it grows.
    const QString spool = shell(Kvel_Systems::spool_file_path());
    Kvel_Systems::Transmit(spool.toUtf8(), 1, false);
    Kvel_Systems::Transmit("tail", 0, false);
    // Only "head" and "tail" reached the spool. The spool read into itself added nothing either.
    EXPECT_BYTES("headtail", spoolBytes());
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("read_file unable to find ") + shell(missing),
                           QStringLiteral("read_file unable to read ") + shell(files.folder()),
                           QStringLiteral("read_file unable to read ") + spool}));
    EXPECT_TRUE(logLines().isEmpty());

    // Calling read_file directly reports a missing file once more. An empty path returns empty
    // bytes without a message, which the count of 1 shows.
    messages.clear();
    EXPECT_TRUE(Kvel_Systems::read_file(shell(missing)).isEmpty());
    EXPECT_TRUE(Kvel_Systems::read_file(QString()).isEmpty());
    EXPECT_EQ(messages.size(), 1);
}

// PAR and SER keep the job pending without a word. An empty name, lowercase "usb" and "LPT" are
// unknown roads and raise the box, yet their bytes are kept too.
TEST_F(TransportSpool, ParSerAndUnknownRoadsKeepTheJobPending) {
    const struct {
        const char* road;
        bool box;
    } roads[] = {{"PAR", false}, {"SER", false}, {"", true}, {"usb", true}, {"LPT", true}};
    // Each road's name is also the piece sent, and the spool is never cleared here. After the
    // third road, expected is "PARSER".
    QByteArray expected;
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        messages.clear();
        Kvel_Systems::Current_Port = QString::fromLatin1(r.road);
        // quick_mode is set before every send, so the check after it shows that no road cleared
        // it.
        Kvel_Systems::quick_mode = true;
        Kvel_Systems::Transmit(r.road, 0, true);
        expected += r.road;
        EXPECT_BYTES(expected, spoolBytes());
        EXPECT_EQ(messages,
                  r.box ? QStringList(QStringLiteral("Interface Unknown, Please Select again."))
                        : QStringList());
        EXPECT_TRUE(Kvel_Systems::quick_mode);
    }
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(TransportSpool, SpoolIsOwnerOnlyAndItsFolderIsMadeWhenAbsent) {
    const QByteArray spool = QFile::encodeName(documents() + QStringLiteral("/temp.tmp"));
    // Returns the permission bits of the spool, or 0 when it does not exist, so a missing spool
    // never passes as 0600.
    const auto mode = [&spool] {
        struct stat st {};
        return ::stat(spool.constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    // Without its Documents folder, the first Transmit must make the folder as well as the spool.
    ASSERT_TRUE(QDir(documents()).removeRecursively());
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    Kvel_Systems::Transmit("<p>", 0, false);
    EXPECT_EQ(mode(), 0600u);
    EXPECT_BYTES("<p>", spoolBytes());

    // One left readable by all (wireless keys pass through it) is made owner-only at its next
    // use; its bytes still lead the job.
    ASSERT_EQ(::chmod(spool.constData(), 0644), 0);
    // The permissions are tightened in place: "<p>" is still there before "<q>".
    Kvel_Systems::Transmit("<q>", 0, false);
    EXPECT_EQ(mode(), 0600u);
    EXPECT_BYTES("<p><q>", spoolBytes());
    EXPECT_TRUE(logLines().isEmpty());
}

// Something planted at the spool's name that is not a plain file of the user's own is never
// written through, read from or waited on: the job is refused with the reason, nothing reaches
// the printer, and what was planted stays as it was.
TEST_F(TransportSpool, SpoolThatIsNoPlainFileOfTheUsersOwnIsRefusedAndNothingIsSent) {
    FakePrinter printer;
    // The printer is linked so that any send would reach it. waitForReceived later shows that
    // nothing arrived.
    ASSERT_TRUE(roads::linkTo(printer));
    const QString spool = Kvel_Systems::spool_file_path();
    const QByteArray native = QFile::encodeName(spool);
    const QString target = files.path(QStringLiteral("not the spool"));
    const struct {
        const char* label;
        std::function<bool()> plant;
        const char* why;
        bool asRootOnly = false;  // only root can give a file to another user
    } cases[] = {
        {"link to a file",
         [&] { return QFile::link(files.write(QStringLiteral("not the spool"), "mine"), spool); },
         " is a symbolic link"},
        {"link to nothing yet", [&] { return QFile::link(target, spool); }, " is a symbolic link"},
        {"named pipe", [&] { return ::mkfifo(native.constData(), 0600) == 0; },
         " is not a regular file"},
        {"hard link",
         [&] {
             // The spool path becomes a second name for `target`, which already holds "mine".
             return !files.write(QStringLiteral("not the spool"), "mine").isEmpty() &&
                    ::link(QFile::encodeName(target).constData(), native.constData()) == 0;
         },
         " has another name (a hard link)"},
        {"another user's file",
         [&] {
             // The file is made as this user and then given to uid 65534, which only root may do.
             QFile f(spool);
             return f.open(QIODevice::WriteOnly) && f.write("mine") == 4 &&
                    ::chown(native.constData(), 65534, 65534) == 0;
         },
         " belongs to another user", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(spool);
        QFile::remove(target);
        window()->TxtMsg->clear();
        // The case that needs root is skipped without failing when the test runs as another user.
        if (c.asRootOnly && ::geteuid() != 0) continue;
        if (!c.plant()) {
            ADD_FAILURE() << "cannot plant: " << std::strerror(errno);
            continue;
        }
        struct stat before {};
        // lstat records the planted thing itself, not what a link points to. Its inode, mode and
        // size are compared after the send.
        ASSERT_EQ(::lstat(native.constData(), &before), 0);
        // A writer blocked on the pipe is freed after a while, so a hang shows as a failure.
        std::atomic<bool> done{false};
        std::atomic<bool> blocked{false};
        // The watchdog waits up to 300 × 10 ms, three seconds. If a pipe was planted and the send
        // has still not returned, it opens the pipe's read end without blocking, which lets a
        // writer stuck in open go on, and it marks the run as blocked. It holds that end open
        // until the send ends.
        std::thread watchdog([&] {
            for (int i = 0; i < 300 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done || !S_ISFIFO(before.st_mode)) return;
            blocked = true;
            const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK);
            while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (fd >= 0) ::close(fd);
        });
        Kvel_Systems::Transmit("<p>", 0, true);
        done = true;
        watchdog.join();
        EXPECT_FALSE(blocked);

        // Both log lines give the spool path followed by this case's reason.
        const QString why = spool + QLatin1String(c.why);
        EXPECT_EQ(lines(logLines()),
                  lines({QStringLiteral("Error creating/appending to TextOutputStream: ") + why,
                         QStringLiteral("Job not sent: ") + why}));
        // Nothing may reach the printer within 300 ms.
        EXPECT_FALSE(printer.waitForReceived(1, 300));
        struct stat after {};
        ASSERT_EQ(::lstat(native.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        // Only the file-link and hard-link cases leave a target. Its bytes must still be "mine",
        // so nothing was written through the link.
        if (QFile::exists(target)) {
            QFile t(target);
            ASSERT_TRUE(t.open(QIODevice::ReadOnly));
            EXPECT_BYTES("mine", t.readAll());
        }
    }
    // The last planted thing is removed, so it does not stay at the spool's name.
    QFile::remove(spool);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TransportSpool, SpoolThatCannotBeCreatedIsLoggedAndTheCallEnds) {
    // A plain file where the Documents folder should be: nothing can be created inside it.
    ASSERT_TRUE(QDir(documents()).removeRecursively());
    files.write(QStringLiteral("x"), {});
    // Copying the empty file to the Documents path leaves a plain file where the folder should be.
    ASSERT_TRUE(QFile::copy(files.path(QStringLiteral("x")), documents()));
    for (const char* road : {"USB", "IP", "PAR"}) {
        Kvel_Systems::Current_Port = QString::fromLatin1(road);
        Kvel_Systems::Transmit("<p>", 0, true);
    }
    QFile::remove(documents());
    // A send whose job lost a piece says that the job was not sent, and why. The first thing
    // made in the folder is the lock file beside the spool.
    const QString why = documents() + QStringLiteral("/temp.tmp.lock: Not a directory");
    const QString open = QStringLiteral("Error creating/appending to TextOutputStream: ") + why;
    const QString dropped = QStringLiteral("Job not sent: ") + why;
    // USB and IP try to deliver, so each logs the open error and then "Job not sent". PAR keeps
    // its job pending, so it logs only the open error, which makes five lines in all.
    EXPECT_EQ(lines(logLines()), lines({open, dropped, open, dropped, open}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TransportSpool, TcpRoadWithoutConnectionSaysTheJobWasNotSent) {
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = QStringLiteral("127.0.0.1");
    Kvel_Systems::TCP_Flag = false;
    Kvel_Systems::quick_mode = true;
    // An empty job with delivery on IP logs nothing and leaves no spool behind.
    Kvel_Systems::Transmit("", 0, true);
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_FALSE(QFile::exists(Kvel_Systems::spool_file_path()));

    // A job with bytes and no TCP connection is logged with the address, and its spool is not left
    // behind.
    Kvel_Systems::Transmit("<p>", 0, true);
    EXPECT_EQ(logLines(),
              QStringList(QStringLiteral("Job not sent: no TCP connection to 127.0.0.1")));
    EXPECT_FALSE(QFile::exists(Kvel_Systems::spool_file_path()));
    EXPECT_TRUE(Kvel_Systems::quick_mode);
    EXPECT_TRUE(messages.isEmpty());
}

// Runs `body` where the spool can be written but not deleted: as another user when we are root
// (root may delete anything), else with the Documents folder made read-only.
void with_undeletable_spool(const QString& spool, const std::function<void()>& body) {
    // The folder that holds the spool, whose permissions decide whether the spool can be deleted.
    const QByteArray docs = QFile::encodeName(QFileInfo(spool).path());
    const QByteArray home = QFile::encodeName(QDir::homePath());
    // A user other than root gets a read-only Documents folder, 0555. Deleting a file needs write
    // access to its folder, while the spool itself stays writable. The folder is set to 0755
    // afterwards.
    if (::geteuid() != 0) {
        ::chmod(docs.constData(), 0555);
        body();
        ::chmod(docs.constData(), 0755);
        return;
    }
    // uid 65534 is given the spool and becomes the effective user. It owns the spool but not the
    // folder, so it can write the spool but cannot delete it.
    constexpr uid_t kNobody = 65534;
    // Home is opened to 0711 so the other user can pass through it to reach the spool. Its saved
    // mode is put back afterwards.
    struct stat homeStat {};
    ::stat(home.constData(), &homeStat);
    ::chmod(home.constData(), 0711);
    ASSERT_EQ(::chown(QFile::encodeName(spool).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::seteuid(kNobody), 0);
    body();
    // Root is taken back before home's mode is restored, since the other user could not change it.
    ASSERT_EQ(::seteuid(0), 0);
    ::chmod(home.constData(), homeStat.st_mode & 07777);
}

TEST_F(TransportSpool, SpoolThatCannotBeDeletedAfterDeliveryIsEmptied) {
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = QStringLiteral("127.0.0.1");
    // "first" stays pending, so the spool exists before the delivery that cannot delete it.
    Kvel_Systems::Transmit("first", 0, false);
    with_undeletable_spool(Kvel_Systems::spool_file_path(),
                           [] { Kvel_Systems::Transmit(" job", 0, true); });
    EXPECT_TRUE(QFile::exists(Kvel_Systems::spool_file_path()));
    // The spool it could not delete was emptied, so neither "first" nor " job" leads the next job.
    EXPECT_BYTES(QByteArray(), spoolBytes());
    EXPECT_EQ(logLines(),
              QStringList(QStringLiteral("Job not sent: no TCP connection to 127.0.0.1")));
}

TEST_F(TransportSpool, KnownFileAndTextFileSendsRefuseWhatIsNotThere) {
    Kvel_Systems::quick_mode = true;
    // The three refusals run in this order, so the messages are compared in this order.
    Kvel_Systems::Send_Known_File(QString());
    const QString missing = shell(files.path(QStringLiteral("no ticket.prn")));
    Kvel_Systems::Send_Known_File(missing);
    // The next file dialog gets no file, as if the operator cancelled it.
    platform::FileDialog::queueAnswer(std::nullopt);
    Kvel_Systems::Send_File();
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("No file name passed as a parameter, Print aborted"),
                           QStringLiteral("Cannot find file ") + missing,
                           QStringLiteral("No file selected, Print aborted")}));
    ASSERT_TRUE(platform::FileDialog::lastType().has_value());
    // Send_File opened its dialog for text files only.
    EXPECT_EQ(platform::FileDialog::lastType()->filter(), QStringLiteral("text/txt (*.txt)"));
    EXPECT_TRUE(Kvel_Systems::quick_mode);
    EXPECT_TRUE(Kvel_Systems::outgoing.isEmpty());
}

// A large file piece is copied in blocks: the process must not grow by anything near the
// file's size. Peak resident size is what counts, so this runs as its own process under CTest.
TEST_F(TransportSpool, LargeFilePieceStreamsIntoTheSpool) {
    // The file is 64 MiB, one 1 MiB block written 64 times. Growth is allowed up to 16 MiB, a
    // quarter of its size.
    constexpr qint64 kMiB = 1 << 20;
    constexpr int kBlocks = 64;
    QByteArray block(kMiB, '\0');
    for (qsizetype i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 13) & 0xFF);
    const QString firmware = files.path(QStringLiteral("firmware.bin"));
    {
        QFile f(firmware);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < kBlocks; ++i) f.write(block);
    }
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    const long before = peak_resident_kib();
    Kvel_Systems::Transmit(shell(firmware).toUtf8(), 1, false);
    const long grown = peak_resident_kib() - before;
    // grown is in KiB, so it is multiplied by 1024 to compare in bytes.
    EXPECT_LT(grown * 1024, 16 * kMiB) << "peak grew by " << grown << " KiB";

    QFile spool(Kvel_Systems::spool_file_path());
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    // The spool must be exactly 64 MiB, and each MiB must equal the block, so blocks were neither
    // lost nor repeated.
    ASSERT_EQ(spool.size(), kBlocks * kMiB);
    for (int i = 0; i < kBlocks; ++i) ASSERT_EQ(spool.read(kMiB), block) << "block " << i;
}

// Flock locks that process `pid` holds on files of `folder`.
bool holds_lock_in(qint64 pid, const QString& folder) {
    // Without /proc/locks, the answer is false.
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return false;
    QSet<quint64> inodes;
    // Inodes of every file in the folder, hidden ones included, because /proc/locks names files
    // only by device and inode.
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        struct stat st {};
        if (::stat(QFile::encodeName(f.filePath()).constData(), &st) == 0) inodes << st.st_ino;
    }
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // In a line such as "1: FLOCK ADVISORY WRITE 4321 08:02:131075 0 EOF", fields[4] is the
        // pid and fields[5] is major:minor:inode. Lines whose second field is "->" are waiters
        // that do not hold the lock, and they are skipped.
        if (fields.size() < 6 || fields[1] == "->" || fields[4].toLongLong() != pid) continue;
        // The third part of fields[5], 131075 in the example, is matched against the folder's
        // inodes.
        if (inodes.contains(fields[5].split(':').value(2).toULongLong())) return true;
    }
    return false;
}

// A second running copy of the program, with the same Documents folder, holds the spool: this
// copy sends nothing and says why, and leaves the other's pending job alone. Once the other copy
// has ended, this one sends again, the job the other left leading it as any earlier run's does.
TEST_F(TransportSpool, SpoolHeldByAnotherRunningCopyIsNotUsed) {
    QTemporaryDir home;
    // This test's own HOME puts Documents and the spool in a temporary folder. The child process
    // reads the same HOME, because the environment is taken after this line.
    const ScopedEnv ownHome("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir().mkpath(documents()));
    const QString spool = Kvel_Systems::spool_file_path();
    ASSERT_TRUE(spool.startsWith(home.path()));
    const QByteArray theirs = "<the other copy's pending job>";
    files.write(QStringLiteral("theirs"), theirs);
    // The spool is seeded with the job the other copy left pending.
    ASSERT_TRUE(QFile::copy(files.path(QStringLiteral("theirs")), spool));
    FakePrinter printer;
    ASSERT_TRUE(roads::linkTo(printer));
    window()->TxtMsg->clear();

    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    other.setProcessEnvironment(env);
    other.setProgram(QStringLiteral(CONFIGTEST_PROGRAM));
    other.start();
    ASSERT_TRUE(other.waitForStarted());
    // Up to 20 s is allowed for the child to hold a lock on a file in Documents, which shows it
    // has claimed the spool.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return holds_lock_in(other.processId(), documents()); }, 20000));
    ASSERT_EQ(other.state(), QProcess::Running);

    Kvel_Systems::Transmit("<p>", 0, true);
    const QString why = spool + QStringLiteral(" is in use by another running copy of configtest");
    EXPECT_EQ(lines(logLines()),
              lines({QStringLiteral("Error creating/appending to TextOutputStream: ") + why,
                     QStringLiteral("Job not sent: ") + why}));
    EXPECT_FALSE(printer.waitForReceived(1, 300));
    // The other copy's pending job is still the whole spool.
    EXPECT_BYTES(theirs, spoolBytes());

    // The lock ends with the killed process, so the next send may use the spool.
    other.kill();
    ASSERT_TRUE(other.waitForFinished());
    Kvel_Systems::Transmit("<p>", 0, true);
    // The printer must get the other copy's job and then the three bytes of "<p>".
    ASSERT_TRUE(printer.waitForReceived(theirs.size() + 3));
    EXPECT_BYTES(theirs + "<p>", printer.received());
}
