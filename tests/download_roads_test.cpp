// Firmware and font jobs as the printer receives them, over the print queue (the private CUPS
// server's capture backend) and over TCP (the fake printer).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/tcp_socket.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/download_jobs.h"
#include "support/fake_printer.h"
#include "support/printer_roads.h"
#include "support/status_recorder.h"
#include "support/usb_road.h"

namespace {
constexpr double kFastClock = 1000;
// Two full body pieces and a 10-byte tail: a tail under 32 bytes is where blanks would creep in.
constexpr qsizetype kShortTailFile = 520;
}  // namespace

class DownloadOverPrintQueue : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (!road.open(QStringLiteral("download"), QStringLiteral("D0WN")))
            GTEST_SKIP() << "no private CUPS server (run under CTest)";
        platform::setTickSpeed(kFastClock);
    }
    UsbRoad road;
    TestFiles files;
};

// The short tags carry the road's blanks; the body reaches the printer exactly as the file
// holds it, its short tail included, so the length and check tags describe what arrives.
TEST_F(DownloadOverPrintQueue, BodyArrivesWithoutBlanks) {
    for (const QByteArray kind : {"uc", "uf"}) {
        SCOPED_TRACE(kind.toStdString());
        const QByteArray body = patternBytes(kShortTailFile);
        platform::FileDialog::queueAnswer(files.write(QStringLiteral("code.bin"), body));
        const qsizetype before = road.jobs().size();
        Kvel_Systems::Download_Code_Font(QString::fromLatin1(kind));
        ASSERT_TRUE(road.waitForJobs(int(before) + 1));
        EXPECT_BYTES(codeFontJob(kind, body, true), road.jobs().last());
        EXPECT_TRUE(messages.isEmpty());
        // Quick mode was set for this job and consumed by it.
        EXPECT_FALSE(Kvel_Systems::quick_mode);
    }
}

class DownloadOverTcp : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(roads::linkTo(printer));
        platform::setTickSpeed(kFastClock);
    }
    FakePrinter printer;
    TestFiles files;
};

// The same job arrives without any blanks; until the check tag it waits whole in the spool.
TEST_F(DownloadOverTcp, JobArrivesWholeAndUnchanged) {
    for (const QByteArray kind : {"uc", "uf"}) {
        SCOPED_TRACE(kind.toStdString());
        printer.clearReceived();
        const QByteArray body = patternBytes(kShortTailFile);
        platform::FileDialog::queueAnswer(files.write(QStringLiteral("code.bin"), body));
        qsizetype receivedBeforeSend = -1;
        QByteArray pendingBeforeSend;
        StatusRecorder status(window());
        status.onChange = [&](const QString& word) {
            if (word != QLatin1String("Downloading")) return;
            receivedBeforeSend = printer.received().size();
            pendingBeforeSend = spoolBytes();
        };
        Kvel_Systems::Download_Code_Font(QString::fromLatin1(kind));
        const QByteArray job = codeFontJob(kind, body, false);
        ASSERT_TRUE(printer.waitForReceived(job.size()));
        EXPECT_BYTES(job, printer.received());
        EXPECT_EQ(receivedBeforeSend, 0);
        EXPECT_BYTES(job.left(job.lastIndexOf("<ck")), pendingBeforeSend);
        EXPECT_TRUE(spoolBytes().isEmpty());
        // Quick mode belongs to the print-queue road: it stays set for its next job.
        EXPECT_TRUE(Kvel_Systems::quick_mode);
    }
}
