// The bounds on copies. A send that is one job is bounded only by its size (a fixed cap and the
// free space beside the spool file); a ticket that sends every copy as jobs of its own is
// bounded by a count, named in its refusal. Either refusal is a log line with nothing queued.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/qkl_ticket_bytes.h"
#include "support/shipped.h"
#include "support/spool_fixture.h"

namespace {
constexpr qint64 kHuge = std::numeric_limits<qint64>::max();

QString overLimit(qint64 count, qint64 limit) {
    return QStringLiteral(
               "Number of copies %1 is over the limit of %2 for this ticket, which "
               "sends every copy as jobs of its own; nothing sent.")
        .arg(count)
        .arg(limit);
}
}  // namespace

using CopiesGuard = SpoolFixture;

// 1000 copies (the number dialog's largest count) of every one-job send are queued whole.
TEST_F(CopiesGuard, OneJobSendsTakeAThousandCopies) {
    const QByteArray picture = shippedFile(QStringLiteral("sample_image.pcx"));
    const QByteArray config = shippedFile(QStringLiteral("lang_config.txt"));
    const QByteArray graphicsCopy =
        "<pcx><G" + QByteArray::number(picture.size()) + '>' + picture + "<p>";
    const struct {
        const char* name;
        void (*send)();
        QByteArray oneCopy;
    } sends[] = {
        {"Standard", Kvel_Systems::Standard, standard_ticket()},
        {"Noline", Kvel_Systems::Noline, noline_ticket()},
        {"Standard_Newline", Kvel_Systems::Standard_Newline, newline_ticket()},
        {"Standard_Pelkora", Kvel_Systems::Standard_Pelkora, pelkora_ticket()},
        {"Config_Test", Kvel_Systems::Config_Test, config},
        {"Print_Graphics",
         [] { Kvel_Systems::Print_Graphics(Kvel_Systems::shell_path + "/sample_image.pcx"); },
         graphicsCopy},
    };
    for (const auto& s : sends) {
        SCOPED_TRACE(s.name);
        QFile::remove(Kvel_Systems::spool_file_path());
        Kvel_Systems::Num_Copies = 1000;
        s.send();
        const QByteArray job = spoolBytes();
        EXPECT_TRUE(logLines().isEmpty()) << logLines().join('\n').toStdString();
        if (s.oneCopy.contains('#'))
            EXPECT_BYTES(ticket_copies(s.oneCopy, 1000), job);
        else
            EXPECT_BYTES(s.oneCopy.repeated(1000), job);
    }
}

// A count no disk holds is refused by size, whatever the send.
TEST_F(CopiesGuard, OneJobSendsRefuseACountTooLargeForAJob) {
    Kvel_Systems::Num_Copies = kHuge;
    Kvel_Systems::Standard_Pelkora();
    Kvel_Systems::Download_file(QStringLiteral("lang_config.txt"), 3);
    Kvel_Systems::Print_Graphics(Kvel_Systems::shell_path + "/sample_image.pcx");
    EXPECT_TRUE(spoolBytes().isEmpty());
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 3);
    for (const QString& line : log)
        EXPECT_TRUE(line.startsWith(QStringLiteral("%1 copies of ").arg(kHuge)) &&
                    line.endsWith(QStringLiteral(" bytes a job may take, nothing sent.")))
            << line.toStdString();
}

TEST_F(CopiesGuard, RefusesAFileSendLargerThanAJobMayBe) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("huge.bin"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const qint64 size = Kvel_Systems::kMaxJobBytes / 2 + 1;
    ASSERT_TRUE(f.resize(size));  // sparse: costs no disk
    f.close();

    Kvel_Systems::Num_Copies = 2;
    Kvel_Systems::Download_file(file, 3);
    EXPECT_TRUE(spoolBytes().isEmpty());
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith(
        QStringLiteral("2 copies of %1 bytes do not fit in the ").arg(size)));
}

// The PCX ticket sends two jobs per copy: its bound is half the PCL tickets'.
TEST_F(CopiesGuard, PcxTicketTakesItsBoundAndRefusesOneMore) {
    const qint64 bound = Kvel_Systems::kMaxSpoolerRuns / 2;
    Kvel_Systems::Num_Copies = bound;
    Kvel_Systems::pcx_test(QStringLiteral("sample_image.pcx"));
    EXPECT_EQ(spoolBytes().count("<pcx><G"), bound);
    EXPECT_TRUE(logLines().isEmpty());

    QFile::remove(Kvel_Systems::spool_file_path());
    for (const qint64 count : {bound + 1, kHuge}) {
        Kvel_Systems::Num_Copies = count;
        Kvel_Systems::pcx_test(QStringLiteral("sample_image.pcx"));
    }
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_EQ(logLines(), QStringList({overLimit(bound + 1, bound), overLimit(kHuge, bound)}));
}

// pcl_test reads the count after its pause: its paper-source command has already gone.
TEST_F(CopiesGuard, PclTestSendsOnlyItsCommandWhenTheCountIsRefused) {
    platform::setTickSpeed(600);
    const qint64 bound = Kvel_Systems::kMaxSpoolerRuns;
    Kvel_Systems::Num_Copies = bound + 1;
    Kvel_Systems::pcl_test(QStringLiteral("pcl_ticket.prn"));
    EXPECT_BYTES("\x1b&l1H", spoolBytes());
    EXPECT_EQ(logLines(), QStringList(overLimit(bound + 1, bound)));
    EXPECT_TRUE(messages.isEmpty());
}
