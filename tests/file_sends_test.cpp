// Config_Test, pcx_test, Print_Graphics, Other_test and Download_file on road "PAR", where the
// job stays in the spool file and can be read back whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>
#include <cerrno>

#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/shipped.h"
#include "support/spool_fixture.h"
#include "support/test_files.h"

namespace {
// The tail of the log line for a file that cannot be opened. Tests put the path before it and the
// numeric errno after it, for example the path of gone.pcx, this text, then the value of ENOENT.
const QString kNotFound = QStringLiteral(" not found, file download canceled. Open file error #");
}  // namespace

// Gives each test a scratch folder for the pictures and text files that the sends read.
class FileSends : public SpoolFixture {
protected:
    TestFiles files;
};

// With two copies the shipped ticket is queued twice, back to back, and a successful run writes
// nothing to the log.
TEST_F(FileSends, ConfigTestQueuesTheShippedTicketOncePerCopy) {
    const QByteArray ticket = shippedFile(QStringLiteral("lang_config.txt"));
    ASSERT_FALSE(ticket.isEmpty());
    Kvel_Systems::Num_Copies = 2;
    Kvel_Systems::Config_Test();
    EXPECT_BYTES(ticket + ticket, spoolBytes());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(FileSends, PcxTestPutsOneHeaderBeforeEachPicture) {
    const QByteArray picture = shippedFile(QStringLiteral("sample_image.pcx"));
    ASSERT_FALSE(picture.isEmpty());
    // Each copy is a format tag, a G tag carrying the picture's byte count, the raw picture, then
    // a print tag. For a 500-byte picture that is "<pcx><G500>", the 500 bytes, then "<p>".
    const QByteArray copy = "<pcx><G" + QByteArray::number(picture.size()) + ">" + picture + "<p>";
    Kvel_Systems::Num_Copies = 2;
    Kvel_Systems::pcx_test(QStringLiteral("sample_image.pcx"));
    EXPECT_BYTES(copy + copy, spoolBytes());
}

TEST_F(FileSends, PcxTestWithAMissingPictureLogsEachCopyAndStillSendsTheHeader) {
    const QString missing = files.path(QStringLiteral("gone.pcx"));
    Kvel_Systems::Num_Copies = 2;
    Kvel_Systems::pcx_test(missing);
    // A missing picture still gets a header for every copy, with G0 for its zero length and
    // nothing between the header and "<p>".
    EXPECT_BYTES("<pcx><G0><p><pcx><G0><p>", spoolBytes());
    const QString line = missing + kNotFound + QString::number(ENOENT);
    EXPECT_EQ(logLines(), QStringList({line, line}));
}

TEST_F(FileSends, PrintGraphicsRepeatsHeaderFileAndPrintTagInOneJob) {
    // The explicit length of 12 keeps the embedded NUL, 0x01 and 0xFF. Without it the literal
    // would stop at the NUL.
    const QByteArray picture("BM\x00\x01\xff pixels", 12);
    const QString file = files.write(QStringLiteral("my logo.bmp"), picture);
    Kvel_Systems::graphics_file_type = QStringLiteral("bmp");
    Kvel_Systems::Num_Copies = 2;
    // The path is passed in shell form, so the space in "my logo.bmp" must be unescaped before the
    // file is read.
    Kvel_Systems::Print_Graphics(platform::FileItem::toShellForm(file));
    const QByteArray copy = "<bmp><G12>" + picture + "<p>";
    EXPECT_BYTES(copy + copy, spoolBytes());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FileSends, PrintGraphicsRefusesAFileItCannotRead) {
    const QString missing = files.path(QStringLiteral("gone.pcx"));
    Kvel_Systems::Print_Graphics(missing);
    // The two failures give different boxes. A missing path reports "Cannot find", while a path
    // that exists but cannot be read reports "Cannot read" with the open error code.
    Kvel_Systems::Print_Graphics(files.folder());  // a folder: there, but not a picture
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("Cannot find file ") + missing,
                           QStringLiteral("Cannot read file ") + files.folder() +
                               QStringLiteral(". Open file error #") + QString::number(EISDIR)}));
    EXPECT_TRUE(spoolBytes().isEmpty());
}

TEST_F(FileSends, OtherTestSendsThePickedFileByItsShellPath) {
    const QString file = files.write(QStringLiteral("odd (name).txt"), "hello");
    // queueAnswer sets what the next file dialog returns, so Other_test picks this file without
    // any window being shown.
    platform::FileDialog::queueAnswer(file);
    Kvel_Systems::Num_Copies = 3;
    Kvel_Systems::Other_test();
    EXPECT_BYTES("hellohellohello", spoolBytes());
    // file_name keeps the picked file in its shell form, and no file type is recorded for this
    // dialog.
    EXPECT_EQ(Kvel_Systems::file_name, platform::FileItem::toShellForm(file));
    EXPECT_FALSE(platform::FileDialog::lastType().has_value());
}

TEST_F(FileSends, OtherTestCancelledShowsTheBoxAndSendsNothing) {
    platform::FileDialog::queueAnswer(std::nullopt);
    Kvel_Systems::Other_test();
    EXPECT_EQ(messages, QStringList(QStringLiteral("No file selected, Print aborted")));
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(spoolBytes().isEmpty());
}

// A cancelled dialog logs the cancel line. A missing file and a folder each log the not-found line
// with their own error code. None of the three queues any bytes.
TEST_F(FileSends, DownloadFileReportsACancelledDialogAndAFileItCannotUse) {
    platform::FileDialog::queueAnswer(std::nullopt);
    Kvel_Systems::Download_file(QString(), 1);
    const QString missing = files.path(QStringLiteral("gone.bin"));
    Kvel_Systems::Download_file(missing, 3);
    Kvel_Systems::Download_file(files.folder(), 3);
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("Download file canceled."),
                                       missing + kNotFound + QString::number(ENOENT),
                                       files.folder() + kNotFound + QString::number(EISDIR)}));
    EXPECT_TRUE(spoolBytes().isEmpty());
}

// The shell form and the file URL of the same file both read it. One copy and then two copies give
// "xy" three times in all.
TEST_F(FileSends, DownloadFileReadsShellPathsAndUrls) {
    const QString file = files.write(QStringLiteral("a b.txt"), "xy");
    Kvel_Systems::Download_file(platform::FileItem::toShellForm(file), 1);
    Kvel_Systems::Download_file(QUrl::fromLocalFile(file).toString(), 2);
    EXPECT_BYTES("xyxy", spoolBytes());
}

// A count below 1 sends nothing; a graphics print still checks its file first.
TEST_F(FileSends, CountBelowOneSendsNothing) {
    const QString picture = files.write(QStringLiteral("p.pcx"), "picture");
    // Both zero and a negative count are tried, each with the same nine calls.
    for (const qint64 count : {qint64(0), qint64(-4)}) {
        Kvel_Systems::Num_Copies = count;
        Kvel_Systems::Standard();
        Kvel_Systems::Noline();
        Kvel_Systems::Standard_Newline();
        Kvel_Systems::Standard_Pelkora();
        Kvel_Systems::Config_Test();
        Kvel_Systems::pcx_test(picture);
        Kvel_Systems::Print_Graphics(picture);
        Kvel_Systems::Download_file(picture, 3);
        Kvel_Systems::Print_Graphics(files.path(QStringLiteral("gone.pcx")));
    }
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
    // Only the last call, on the missing picture, raises a box, once per pass. The readable
    // picture raises none when the count is below 1.
    EXPECT_EQ(messages.size(), 2);
}
