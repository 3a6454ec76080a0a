// The four QKL tickets: every byte of every copy, in one job.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/fake_printer.h"
#include "support/printer_roads.h"
#include "support/qkl_ticket_bytes.h"
#include "support/usb_road.h"

namespace {
// One row per ticket: the name used in test names, the call that sends the ticket through
// Kvel_Systems, and the bytes of a single copy that the expected job is built from.
struct Ticket {
    const char* name;
    std::function<void()> send;
    QByteArray oneCopy;
};

// Position matters: the parameter index 0 to 3 and the USB test's jobs[i] both pick tickets by
// place, so a new row also needs Range(0, 4) and the count 4 below widened.
const Ticket kTickets[] = {
    {"Standard", Kvel_Systems::Standard, standard_ticket()},
    {"Noline", Kvel_Systems::Noline, noline_ticket()},
    {"Standard_Newline", Kvel_Systems::Standard_Newline, newline_ticket()},
    {"Standard_Pelkora", Kvel_Systems::Standard_Pelkora, pelkora_ticket()},
};

// The expected job is the one-copy bytes repeated by ticket_copies; with copies 3 the job is
// ticket_copies(oneCopy, 3), all in one job and not three.
QByteArray job_of(const Ticket& ticket, int copies) {
    return ticket_copies(ticket.oneCopy, copies);
}

using TicketAndCopies = std::tuple<int, int>;  // index into kTickets, copies

// Builds names such as "Noline_10" from the ticket name and the copy count, so each of the 4 × 3
// cases can be told apart.
std::string case_name(const ::testing::TestParamInfo<TicketAndCopies>& info) {
    return std::string(kTickets[std::get<0>(info.param)].name) + "_" +
           std::to_string(std::get<1>(info.param));
}
}  // namespace

class QklTicket : public AppFixture, public ::testing::WithParamInterface<TicketAndCopies> {};

TEST_P(QklTicket, ReachesTheNetworkPrinterByteForByte) {
    const auto [index, copies] = GetParam();
    FakePrinter printer;
    ASSERT_TRUE(roads::linkTo(printer));
    // Num_Copies is a shared static setting that send reads, so it has to be set before the ticket
    // is sent.
    Kvel_Systems::Num_Copies = copies;
    kTickets[index].send();
    const QByteArray job = job_of(kTickets[index], copies);
    // Waits for the expected byte count before comparing, so a short delivery fails here and no
    // partial buffer is compared.
    ASSERT_TRUE(printer.waitForReceived(job.size()));
    EXPECT_BYTES(job, printer.received());
    // On the network road the spool file stays empty, and no message box is raised.
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AllTickets, QklTicket,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Values(1, 3, 10)),
                         case_name);

// Through the print queue every copy stays in one job, and no piece is short enough to get the
// 32 blanks of the USB road.
using QklTicketOnUsb = AppFixture;

TEST_F(QklTicketOnUsb, EveryTicketGoesThroughTheQueueAsOneJob) {
    UsbRoad road;
    // A missing print server skips the test instead of failing it.
    if (!road.open(QStringLiteral("qkl")))
        GTEST_SKIP() << "no private CUPS server (run under CTest)";
    Kvel_Systems::Num_Copies = 3;
    for (const Ticket& ticket : kTickets) ticket.send();
    // Asks the road for four jobs, one for each send call, in the order they were sent.
    const QList<QByteArray> jobs = road.jobs(4);
    ASSERT_EQ(jobs.size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_BYTES(job_of(kTickets[i], 3), jobs[i]) << kTickets[i].name;
    EXPECT_TRUE(messages.isEmpty());
}
