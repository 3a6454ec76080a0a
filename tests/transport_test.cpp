// The pending job in the spool file: framing of pieces, roads that keep the job, file pieces,
// and the failures that must end cleanly. Deliveries through lpr and over TCP have their own
// tests.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>

#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/qt_print.h"
#include "support/test_files.h"
#include "support/test_text.h"

namespace {
const QByteArray kBlanks(32, ' ');

long peak_resident_kib() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray repeat(const QByteArray& unit, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}
}  // namespace

class TransportSpool : public AppFixture {
protected:
    TestFiles files;
};

struct PieceCase {
    const char* label;
    const char* road;
    QByteArray data;
    Kvel_Systems::Piece kind;
    bool blanks;
};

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
        QFile::remove(Kvel_Systems::spool_file_path());
        Kvel_Systems::Current_Port = QString::fromLatin1(c.road);
        Kvel_Systems::Transmit(c.data, 0, false, c.kind);
        EXPECT_BYTES(c.blanks ? kBlanks + c.data : c.data, spoolBytes());
    }
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(TransportSpool, EveryShortPieceOfAJobGetsItsOwnBlanks) {
    Kvel_Systems::Current_Port = QStringLiteral("USB");
    Kvel_Systems::Transmit("<RC80,862>", 0, false);
    Kvel_Systems::Transmit(QByteArray(40, 'L'), 0, false);
    Kvel_Systems::Transmit("<p>", 0, false);
    EXPECT_BYTES(kBlanks + "<RC80,862>" + QByteArray(40, 'L') + kBlanks + "<p>", spoolBytes());
}

TEST_F(TransportSpool, UnicodePutsAZeroByteAfterEachCharacter) {
    EXPECT_BYTES(QByteArray(), Kvel_Systems::Unicode(""));
    EXPECT_BYTES(QByteArray("A\0B\0", 4), Kvel_Systems::Unicode("AB"));
    EXPECT_BYTES(QByteArray("\xC3\xA9\0\xFF\0", 5), Kvel_Systems::Unicode("\xC3\xA9\xFF"));

    Kvel_Systems::Current_Port = QStringLiteral("USB");
    Kvel_Systems::Transmit_Unicode("<p>", 0, false);
    EXPECT_BYTES(kBlanks + QByteArray("<\0p\0>\0", 6), spoolBytes());
}

TEST_F(TransportSpool, FilePieceIsTheFileUnchangedAndNeverGetsBlanks) {
    Kvel_Systems::Current_Port = QStringLiteral("USB");
    const QString tiny = files.write(QStringLiteral("tiny.pcx"), "\x0A\x05\x01");
    // Larger than one copy block, with every byte value, so a lost or repeated block shows.
    QByteArray big(3 * (1 << 20) + 77, '\0');
    for (qsizetype i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    const QString large = files.write(QStringLiteral("my pictures/large $(file);.bmp"), big);

    Kvel_Systems::Transmit(shell(tiny).toUtf8(), 1, false);
    Kvel_Systems::Transmit(shell(large).toUtf8(), 1, false);
    EXPECT_BYTES(QByteArray("\x0A\x05\x01") + big, spoolBytes());
    EXPECT_BYTES(big, Kvel_Systems::read_file(shell(large)));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TransportSpool, FilePieceThatCannotBeReadIsEmptyAndTheJobGoesOn) {
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    const QString missing = files.path(QStringLiteral("gone.pcx"));
    Kvel_Systems::Transmit("head", 0, false);
    Kvel_Systems::Transmit(shell(missing).toUtf8(), 1, false);
    Kvel_Systems::Transmit(shell(files.folder()).toUtf8(), 1, false);
    Kvel_Systems::Transmit("tail", 0, false);
    EXPECT_BYTES("headtail", spoolBytes());
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("read_file unable to find ") + shell(missing),
                           QStringLiteral("read_file unable to read ") + shell(files.folder())}));
    EXPECT_TRUE(logLines().isEmpty());

    messages.clear();
    EXPECT_TRUE(Kvel_Systems::read_file(shell(missing)).isEmpty());
    EXPECT_TRUE(Kvel_Systems::read_file(QString()).isEmpty());
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(TransportSpool, ParSerAndUnknownRoadsKeepTheJobPending) {
    const struct {
        const char* road;
        bool box;
    } roads[] = {{"PAR", false}, {"SER", false}, {"", true}, {"usb", true}, {"LPT", true}};
    QByteArray expected;
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        messages.clear();
        Kvel_Systems::Current_Port = QString::fromLatin1(r.road);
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
    ASSERT_TRUE(QDir(documents()).removeRecursively());
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    Kvel_Systems::Transmit("<p>", 0, false);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(documents() + QStringLiteral("/temp.tmp")).constData(), &st),
              0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_BYTES("<p>", spoolBytes());
}

TEST_F(TransportSpool, SpoolThatCannotBeCreatedIsLoggedAndTheCallEnds) {
    // A plain file where the Documents folder should be: nothing can be created inside it.
    ASSERT_TRUE(QDir(documents()).removeRecursively());
    files.write(QStringLiteral("x"), {});
    ASSERT_TRUE(QFile::copy(files.path(QStringLiteral("x")), documents()));
    for (const char* road : {"USB", "IP", "PAR"}) {
        Kvel_Systems::Current_Port = QString::fromLatin1(road);
        Kvel_Systems::Transmit("<p>", 0, true);
    }
    QFile::remove(documents());
    // A send whose job lost a piece says that the job was not sent.
    const QString open = QStringLiteral("Error creating/appending to TextOutputStream");
    const QString dropped =
        QStringLiteral("Job not sent: part of it could not be written to the spool file");
    EXPECT_EQ(logLines(), QStringList({open, dropped, open, dropped, open}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TransportSpool, TcpRoadWithoutConnectionSaysTheJobWasNotSent) {
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = QStringLiteral("127.0.0.1");
    Kvel_Systems::TCP_Flag = false;
    Kvel_Systems::quick_mode = true;
    Kvel_Systems::Transmit("", 0, true);
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_FALSE(QFile::exists(Kvel_Systems::spool_file_path()));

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
    const QByteArray docs = QFile::encodeName(QFileInfo(spool).path());
    const QByteArray home = QFile::encodeName(QDir::homePath());
    if (::geteuid() != 0) {
        ::chmod(docs.constData(), 0555);
        body();
        ::chmod(docs.constData(), 0755);
        return;
    }
    constexpr uid_t kNobody = 65534;
    struct stat homeStat {};
    ::stat(home.constData(), &homeStat);
    ::chmod(home.constData(), 0711);
    ASSERT_EQ(::chown(QFile::encodeName(spool).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::seteuid(kNobody), 0);
    body();
    ASSERT_EQ(::seteuid(0), 0);
    ::chmod(home.constData(), homeStat.st_mode & 07777);
}

TEST_F(TransportSpool, SpoolThatCannotBeDeletedAfterDeliveryIsEmptied) {
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = QStringLiteral("127.0.0.1");
    Kvel_Systems::Transmit("first", 0, false);
    with_undeletable_spool(Kvel_Systems::spool_file_path(),
                           [] { Kvel_Systems::Transmit(" job", 0, true); });
    EXPECT_TRUE(QFile::exists(Kvel_Systems::spool_file_path()));
    EXPECT_BYTES(QByteArray(), spoolBytes());
    EXPECT_EQ(logLines(),
              QStringList(QStringLiteral("Job not sent: no TCP connection to 127.0.0.1")));
}

TEST_F(TransportSpool, KnownFileAndTextFileSendsRefuseWhatIsNotThere) {
    Kvel_Systems::quick_mode = true;
    Kvel_Systems::Send_Known_File(QString());
    const QString missing = shell(files.path(QStringLiteral("no ticket.prn")));
    Kvel_Systems::Send_Known_File(missing);
    platform::FileDialog::queueAnswer(std::nullopt);
    Kvel_Systems::Send_File();
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("No file name passed as a parameter, Print aborted"),
                           QStringLiteral("Cannot find file ") + missing,
                           QStringLiteral("No file selected, Print aborted")}));
    ASSERT_TRUE(platform::FileDialog::lastType().has_value());
    EXPECT_EQ(platform::FileDialog::lastType()->filter(), QStringLiteral("text/txt (*.txt)"));
    EXPECT_TRUE(Kvel_Systems::quick_mode);
    EXPECT_TRUE(Kvel_Systems::outgoing.isEmpty());
}

// A large file piece is copied in blocks: the process must not grow by anything near the
// file's size. Peak resident size is what counts, so this runs as its own process under CTest.
TEST_F(TransportSpool, LargeFilePieceStreamsIntoTheSpool) {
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
    EXPECT_LT(grown * 1024, 16 * kMiB) << "peak grew by " << grown << " KiB";

    QFile spool(Kvel_Systems::spool_file_path());
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    ASSERT_EQ(spool.size(), kBlocks * kMiB);
    for (int i = 0; i < kBlocks; ++i) ASSERT_EQ(spool.read(kMiB), block) << "block " << i;
}
