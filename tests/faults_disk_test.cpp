// The spool's disk failing under a job: the Documents folder read-only, or full. A small tmpfs
// mounted on the Documents folder makes both real for root as well (root ignores permissions
// but not a read-only or full file system). On both roads the printer must receive nothing of
// a job the spool could not hold whole, the log must say so, and the next job must go whole.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/file_dialog.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/download_jobs.h"
#include "support/fake_printer.h"
#include "support/printer_roads.h"
#include "support/test_text.h"
#include "support/usb_road.h"

namespace {
constexpr double kFastClock = 1000;
constexpr qsizetype kLargerThanTheDisk = 256 * 1024;
const QString kCannotOpen = QStringLiteral("Error creating/appending to TextOutputStream");
const QString kCannotWrite = QStringLiteral("Error writing to/closing TextOutputStream");
const QString kNotStored = QStringLiteral("part of it could not be written to the spool file");
const QString kDropped = QStringLiteral("Job not sent: ") + kNotStored;
const QString kFirmwareFailed = QStringLiteral("Firmware download failed: ");

// A tmpfs of 64 KB on `folder` for the life of the object.
class SmallDisk {
public:
    SmallDisk(const QString& folder, bool readOnly) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", readOnly ? MS_RDONLY : 0,
                           "size=64k,mode=0700") == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    std::string error() const { return error_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
    std::string error_;
};

}  // namespace

// Param: the road, "USB" (a queue of the private print server) or "IP" (the fake printer).
class DiskFaults : public AppFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        platform::setTickSpeed(kFastClock);
        if (usb()) {
            if (!road.open(QStringLiteral("disk")))
                GTEST_SKIP() << "no private CUPS server (run under CTest)";
        } else {
            printer = std::make_unique<FakePrinter>();
            ASSERT_TRUE(roads::linkTo(*printer));
        }
    }
    bool usb() const { return QByteArray(GetParam()) == "USB"; }

    // Sends a small job once the disk is healthy again and returns everything the printer has
    // received: the small job alone when nothing of the failed jobs left.
    QByteArray receivedWithAGoodJob() {
        Kvel_Systems::quick_mode = false;
        Kvel_Systems::Transmit("<p>", 0, true);
        if (usb()) {
            QByteArray all;
            for (const QByteArray& job : road.jobs(1)) all += job;
            return all;
        }
        EXPECT_TRUE(printer->waitForReceived(3));
        return printer->received();
    }
    QByteArray goodJob() const { return usb() ? QByteArray(32, ' ') + "<p>" : "<p>"; }

    std::unique_ptr<FakePrinter> printer;
    UsbRoad road;
    TestFiles files;
};

#define REQUIRE_MOUNT(disk) \
    if (!(disk).mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << (disk).error()

TEST_P(DiskFaults, FullDiskDropsEachJobItCannotHoldAndTheNextGoesWhole) {
    const QString firmware = files.write(QStringLiteral("f.bin"), patternBytes(kLargerThanTheDisk));
    const QString font = files.write(QStringLiteral("f.ttf"), patternBytes(kLargerThanTheDisk));
    {
        SmallDisk disk(documents(), false);
        REQUIRE_MOUNT(disk);
        platform::FileDialog::queueAnswer(firmware);
        Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));
        platform::FileDialog::queueAnswer(font);
        Kvel_Systems::Download_ttf_file();
        Kvel_Systems::Transmit(QByteArray(kLargerThanTheDisk, 'x'), 0, true);
        EXPECT_FALSE(QFile::exists(Kvel_Systems::spool_file_path()));
    }
    const QStringList log = logLines();
    EXPECT_EQ(log.count(kDropped), 3) << log.join(u'|').toStdString();
    EXPECT_GE(log.count(kCannotWrite), 3) << log.join(u'|').toStdString();
    EXPECT_TRUE(log.contains(kFirmwareFailed + kNotStored + '.')) << log.join(u'|').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_BYTES(goodJob(), receivedWithAGoodJob());
}

TEST_P(DiskFaults, ReadOnlyDocumentsFolderSendsNothingAndSaysSo) {
    {
        SmallDisk disk(documents(), true);
        REQUIRE_MOUNT(disk);
        Kvel_Systems::Standard();
        platform::FileDialog::queueAnswer(files.write(QStringLiteral("f.bin"), patternBytes(600)));
        Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));
    }
    // Nothing can be made there, the lock file beside the spool first: each job says so.
    const QString why = documents() + QStringLiteral("/temp.tmp.lock: Read-only file system");
    const QStringList log = logLines();
    EXPECT_EQ(log.count(QStringLiteral("Job not sent: ") + why), 2) << log.join(u'|').toStdString();
    EXPECT_EQ(log.count(kCannotWrite), 0);
    EXPECT_GE(log.count(kCannotOpen + QStringLiteral(": ") + why), 2);
    EXPECT_TRUE(log.contains(kFirmwareFailed + why + '.')) << log.join(u'|').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_BYTES(goodJob(), receivedWithAGoodJob());
}

INSTANTIATE_TEST_SUITE_P(Roads, DiskFaults, ::testing::Values("USB", "IP"),
                         [](const auto& info) { return std::string(info.param); });
