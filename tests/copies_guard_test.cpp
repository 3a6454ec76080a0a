// The bound on copies: a count or job size that would take minutes or fill the disk is refused
// with a log line and nothing queued, rather than hanging the program.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/spool_fixture.h"

class CopiesGuard : public SpoolFixture {
protected:
    static QString overLimit(qint64 count) {
        return QStringLiteral("Number of copies %1 is over the limit of 100, nothing sent.")
            .arg(count);
    }
};

TEST_F(CopiesGuard, AllowsTheLimitAndRefusesOneMore) {
    Kvel_Systems::Num_Copies = 100;
    Kvel_Systems::Standard();
    const QByteArray job = spoolBytes();
    EXPECT_TRUE(job.contains("<RC100,40>100<NR>"));
    EXPECT_TRUE(job.endsWith("<VX1200><p>"));
    EXPECT_TRUE(logLines().isEmpty());

    QFile::remove(Kvel_Systems::spool_file_path());
    for (const qint64 count : {qint64(101), std::numeric_limits<qint64>::max()}) {
        Kvel_Systems::Num_Copies = count;
        Kvel_Systems::Standard_Pelkora();
        Kvel_Systems::Download_file(QStringLiteral("lang_config.txt"), 3);
        Kvel_Systems::pcx_test(QStringLiteral("sample_image.pcx"));
    }
    EXPECT_TRUE(spoolBytes().isEmpty());
    const QString big = overLimit(std::numeric_limits<qint64>::max());
    EXPECT_EQ(logLines(),
              QStringList({overLimit(101), overLimit(101), overLimit(101), big, big, big}));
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

// pcl_test reads the count after its pause: its paper-source command has already gone.
TEST_F(CopiesGuard, PclTestSendsOnlyItsCommandWhenTheCountIsRefused) {
    platform::setTickSpeed(600);
    Kvel_Systems::Num_Copies = 101;
    Kvel_Systems::pcl_test(QStringLiteral("pcl_ticket.prn"));
    EXPECT_BYTES("\x1b&l1H", spoolBytes());
    EXPECT_EQ(logLines(), QStringList(overLimit(101)));
    EXPECT_TRUE(messages.isEmpty());
}
