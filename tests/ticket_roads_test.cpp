// Test tickets and file sends on the real roads: jobs counted at the private CUPS server's
// capture backend, bytes at the fake network printer.
#include <gtest/gtest.h>

#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/fake_printer.h"
#include "support/printer_roads.h"
#include "support/private_cups.h"
#include "support/qkl_ticket_bytes.h"
#include "support/shipped.h"
#include "support/test_files.h"
#include "support/usb_road.h"

namespace {
// Thirty-two spaces that the print-queue road puts ahead of a piece shorter than 32 bytes. A piece
// of 32 bytes or more gets no spaces.
const QByteArray kBlanks(32, ' ');
// The command that pcl_test writes over the raw TCP link before any copies, compared byte for
// byte.
const QByteArray kPaperSource1 = "\x1b&l1H";
}  // namespace

class TicketRoads : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // GTEST_SKIP returns from SetUp, so the test body does not run without the server.
        if (!PrivateCups::available()) GTEST_SKIP() << "no private CUPS server (run under CTest)";
        platform::setTickSpeed(120);  // pcl_test's one-second pause
    }
    void TearDown() override {
        // A queue exists only if linkToNetworkPrinter ran, so tests that use just the USB road
        // remove nothing.
        if (!queue.isEmpty()) PrivateCups::removeQueue(queue);
        AppFixture::TearDown();
    }
    // The network printer's own print queue, beside the raw TCP link to it.
    void linkToNetworkPrinter() {
        ASSERT_TRUE(roads::linkTo(printer));
        queue = PrivateCups::addQueue(QStringLiteral("net"),
                                      QStringLiteral("socket://") + printer.address());
        Kvel_Systems::Printer_Name = queue;
    }
    QList<QByteArray> jobs(int count) {
        // EXPECT rather than ASSERT lets a timeout still return whatever arrived, so the
        // comparison that follows shows what is missing.
        EXPECT_TRUE(PrivateCups::waitForJobs(queue, count));
        return PrivateCups::capturedJobs(queue);
    }

    FakePrinter printer;
    QString queue;  // the network printer's queue
    UsbRoad road;
};

TEST_F(TicketRoads, PclTestSendsTheCommandOverTcpAndEachCopyThroughTheQueue) {
    linkToNetworkPrinter();
    const QByteArray page = shippedFile(QStringLiteral("pcl_ticket.prn"));
    Kvel_Systems::Num_Copies = 3;
    Kvel_Systems::pcl_test(Kvel_Systems::shell_path + QStringLiteral("/pcl_ticket.prn"));
    ASSERT_TRUE(printer.waitForReceived(kPaperSource1.size()));
    EXPECT_BYTES(kPaperSource1, printer.received());
    // Each copy becomes its own queue job carrying the file's bytes unchanged, while the command
    // goes over TCP only once.
    EXPECT_EQ(jobs(3), QList<QByteArray>({page, page, page}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TicketRoads, PclTestWithNoCopiesSendsOnlyTheCommand) {
    linkToNetworkPrinter();
    Kvel_Systems::Num_Copies = 0;
    Kvel_Systems::pcl_test(Kvel_Systems::shell_path + QStringLiteral("/pcl_stripe.prn"));
    ASSERT_TRUE(printer.waitForReceived(kPaperSource1.size()));
    EXPECT_BYTES(kPaperSource1, printer.received());
    // An empty outgoing means no spooler command was run for zero copies, yet the TCP command was
    // still sent.
    EXPECT_TRUE(Kvel_Systems::outgoing.isEmpty()) << "the spooler ran";
    EXPECT_TRUE(PrivateCups::capturedJobs(queue).isEmpty());
}

TEST_F(TicketRoads, PclTestWithAMissingFileShowsOneBoxPerCopy) {
    linkToNetworkPrinter();
    Kvel_Systems::Num_Copies = 2;
    Kvel_Systems::pcl_test(QStringLiteral("no_such_page.prn"));
    const QString box = QStringLiteral("Cannot find file no_such_page.prn");
    // The missing file gives one box per copy, and the command still reaches the printer
    // afterwards.
    EXPECT_EQ(messages, QStringList({box, box}));
    ASSERT_TRUE(printer.waitForReceived(kPaperSource1.size()));
    EXPECT_BYTES(kPaperSource1, printer.received());
}

// The number dialog's largest count reaches the printer as one job holding exactly 1000 copies,
// through the print queue and over the network alike.
TEST_F(TicketRoads, AThousandCopiesOfAQklTicketLeaveAsOneJob) {
    // ticket_copies builds the single job expected to hold all 1000 copies of the standard ticket.
    const QByteArray job = ticket_copies(standard_ticket(), 1000);
    Kvel_Systems::Num_Copies = 1000;
    ASSERT_TRUE(road.open(QStringLiteral("thousand")));
    Kvel_Systems::Standard();
    const QList<QByteArray> got = road.jobs(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].count("<n><DA>"), 1000);
    EXPECT_BYTES(job, got[0]);

    ASSERT_TRUE(roads::linkTo(printer));
    Kvel_Systems::Standard();
    ASSERT_TRUE(printer.waitForReceived(job.size()));
    EXPECT_BYTES(job, printer.received());
    // The second Standard() goes over the network link, so the queue must still hold only the
    // first job.
    EXPECT_EQ(road.jobs().size(), 1);
}

TEST_F(TicketRoads, PcxTestMakesTwoJobsPerCopy) {
    ASSERT_TRUE(road.open(QStringLiteral("pcx")));
    const QByteArray picture = shippedFile(QStringLiteral("sample_image.pcx"));
    // The first job of each copy is the blanks plus the "<pcx><G" size header, followed by the
    // picture file's bytes with no blanks of their own.
    const QByteArray first =
        kBlanks + "<pcx><G" + QByteArray::number(picture.size()) + ">" + picture;
    const QByteArray second = kBlanks + "<p>";
    Kvel_Systems::Num_Copies = 2;
    Kvel_Systems::pcx_test(QStringLiteral("sample_image.pcx"));
    // With 2 copies the expected order is first, second, first, second, which makes 4 jobs.
    const QList<QByteArray> got = road.jobs(4);
    ASSERT_EQ(got.size(), 4);
    EXPECT_BYTES(first, got[0]);
    EXPECT_BYTES(second, got[1]);
    EXPECT_BYTES(first, got[2]);
    EXPECT_BYTES(second, got[3]);
}

TEST_F(TicketRoads, PrintGraphicsSendsAllCopiesInOneJob) {
    ASSERT_TRUE(road.open(QStringLiteral("graphics")));
    const QByteArray picture = shippedFile(QStringLiteral("sample_image.pcx"));
    Kvel_Systems::Num_Copies = 2;
    Kvel_Systems::Print_Graphics(Kvel_Systems::shell_path + QStringLiteral("/sample_image.pcx"));
    // The header and "<p>" are short pieces; the file's bytes (mode 1) never get blanks.
    const QByteArray copy =
        kBlanks + "<pcx><G" + QByteArray::number(picture.size()) + ">" + picture + kBlanks + "<p>";
    const QList<QByteArray> got = road.jobs(1);
    ASSERT_EQ(got.size(), 1);
    // Both copies arrive in a single job. Each copy is the header, the picture, then blanks and
    // "<p>".
    EXPECT_BYTES(copy + copy, got[0]);
}

// Download_file through the queue: the copies go in one job, each with the road's blanks in
// front when the file is short, and "short" is counted in bytes, not characters.
struct DownloadFileCase {
    const char* name;
    QByteArray file;
    qint64 copies;
    QByteArray job;
    // PrintTo makes gtest show the case's name instead of dumping its bytes.
    friend void PrintTo(const DownloadFileCase& c, std::ostream* os) { *os << c.name; }
};

class DownloadFileOnUsb : public TicketRoads,
                          public ::testing::WithParamInterface<DownloadFileCase> {};

TEST_P(DownloadFileOnUsb, SendsEveryCopyInOneJob) {
    const DownloadFileCase& c = GetParam();
    ASSERT_TRUE(road.open(QStringLiteral("download_file")));
    TestFiles files;
    const QString file = files.write(QStringLiteral("ticket.txt"), c.file);
    Kvel_Systems::Num_Copies = c.copies;
    // Download_file is called with the 3 argument exactly as shown.
    Kvel_Systems::Download_file(file, 3);
    const QList<QByteArray> got = road.jobs(1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_BYTES(c.job, got[0]);
}

// Fourteen bytes, under 32, so each copy gets blanks in front.
const QByteArray kShortTicket("<RC10,10>Hi<p>");
// Forty bytes reach 32 even though there are only 20 characters, so no blanks are added.
const QByteArray kAccents = QStringLiteral("é").repeated(20).toUtf8();  // 20 characters, 40 bytes

INSTANTIATE_TEST_SUITE_P(Files, DownloadFileOnUsb,
                         ::testing::Values(DownloadFileCase{"ShortFileTwice", kShortTicket, 2,
                                                            kBlanks + kShortTicket + kBlanks +
                                                                kShortTicket},
                                           DownloadFileCase{"TwentyTwoByteCharactersCountAsBytes",
                                                            kAccents, 1, kAccents}),
                         [](const auto& info) { return std::string(info.param.name); });
