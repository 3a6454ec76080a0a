// The four QKL tickets: every byte of every copy, in one job.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/fake_printer.h"
#include "support/printer_roads.h"
#include "support/private_cups.h"

namespace {
// One copy of each ticket as the printer must receive it; "#" stands for the copy number.
const QByteArray kStandardHead =
    "<n><DA>\x1c<RL><RC320,20><F12>KVEL <F6><RC100,40>#<NR><RC320,110><RL><F10><HW1,1><VA7><R"
    "C320,150><VA9><RC300,160><RL><HW1,1><RC370,710><RU>ZORLEWRITER<RC80,880><RR><F2>QUILLMER"
    "E LANGUAGE<RC80,862>PLACE LETTERS ANYWHERE<RC80,1170><F6><RR>VOID<RC15,1100><F3>TEST TIC"
    "KET ONLY<RC8,1010><X2><NXL10>*ZORLE 123*<RR><RC78,930>  CODE 39<RU><RC330,740><BS17,30>T"
    "ICKET & LABEL PRINTER<NR><F3><RC0,290>EXCELLENT PRINT QUALITY<RC340,150>SN <VA1><NR><RC2"
    "60,310>Print any bar code<RC70,300><X2><OL6>^CODE 128^<RC110,250><RR>CODE 128<RC96,340><"
    "X3><NXP10>*MONKEY*<RC206,340><X2><NP6>*MONKEY*<F2><HW1,1><NR><F1><SP180,660><LO1><RC371,"
    "345><F2><NR>SW1=<VA4>  SW2=<VA5>  SW3=<VA6><RC371,822>LEFT = 1  RIGHT = 0<RC385,740><F11"
    "><RL>Script printing<RC385,780>is now standard.<NR><RC415,187><F9>High density printing "
    "is clear and readable<RC435,270><F2>High density printing is clear and readable<RC460,43"
    "0><F1>Legal size printing";
const QByteArray kStandard = kStandardHead + "<RC0,100><LT4><VX1200><p>";
const QByteArray kRule(208, '-');
const QByteArray kNewline = kStandardHead + "<F3><RR><RC0,100>" + kRule + "<RR><RC10,105>" + kRule +
                            "<RR><RC0,110>" + kRule + "<p>";
const QByteArray kNoline =
    "<n><DA>\x1c<RL><RC320,20><F12>KVEL <F6><RC100,40>#<NR><RC290,110><RL><F6><HW1,1>PROM=<RC"
    "300,160><RL><HW1,1><RC370,740><RU>ZORLEWRITER<RC48,880><RR><F2>QUILLMERE LANGUAGE<RC52,8"
    "62>PLACE LETTERS ANYWHERE<RC80,1170><F6><RR>VOID<RC15,1100><F3>TEST TICKET ONLY<RC8,1010"
    "><X2><NXL10>*ZORLE 123*<RR><RC78,915>  CODE 39<RU><RC320,740><BS17,30>TICKET & LABEL PRI"
    "NTER<NR><F3><RC0,300>EXCELLENT PRINT QUALITY<NR><RC30,300> Print any bar code<RC70,300><"
    "X2><OL6>^CODE 128^<RC90,250><RR>CODE 128<RC96,340><X3><NXP10>*MONKEY*<RC206,340><X2><NP6"
    ">*MONKEY*<F2><HW1,1><NR><F1><SP180,640><LO1><RC371,385><F2><NR>SW1=          SW2=       "
    "   SW3=<RC371,824>LEFT = 1  RIGHT = 0<RC385,150><F11>Script printing is now standard.<RC"
    "430,150><F9>High density printing is clear and readable<RC450,150><F2>High density print"
    "ing is clear and readable<RC470,150><F1>Legal size printing<p>";
const QByteArray kPelkora =
    "<n><T1>KVEL SYSTEMS TRACK1  TICKET NO \x04<T2>123456789012345678901234567890\x04<T3>0123"
    "45678901234567890123456789\x04<WM><RL><RC450,20><HW1,1><F12>KVEL <F6><RC100,40>#<RC450,1"
    "10><RL><F6><HW1,1>PROM=<RC520,720><RU>ZORLEWRITER<RC278,820><RR><F2>QUILLMERE LANGUAGE<R"
    "C282,802>PLACE LETTERS ANYWHERE<RC200,950><X3><NXL10>*MONKEY*<RR><RC268,855><F3>  CODE 3"
    "9<RU><RC470,720><BS17,30>TICKET & LABEL PRINTER<NR><F3><RC0,300>300 DPI PRINT QUALITY<RC"
    "210,340> Burst Count =<RC220,300><X2><OL6>^CODE 128^<RC260,250><RR>CODE 128<RC246,340><X"
    "3><NXP10>*MONKEY*<RC356,340><X2><NP6>*MONKEY*<F2><HW1,1><NR><F1><SP320,700><LO1><RC450,1"
    "60><F6><RL><HW1,1>*TEST*<NR><F6><RC520,20>TICKET NO<p>";

struct Ticket {
    const char* name;
    std::function<void()> send;
    QByteArray oneCopy;
};

const Ticket kTickets[] = {
    {"Standard", Kvel_Systems::Standard, kStandard},
    {"Noline", Kvel_Systems::Noline, kNoline},
    {"Standard_Newline", Kvel_Systems::Standard_Newline, kNewline},
    {"Standard_Pelkora", Kvel_Systems::Standard_Pelkora, kPelkora},
};

QByteArray job_of(const Ticket& ticket, int copies) {
    QByteArray job;
    for (int n = 1; n <= copies; ++n)
        job += QByteArray(ticket.oneCopy).replace('#', QByteArray::number(n));
    return job;
}

using TicketAndCopies = std::tuple<int, int>;  // index into kTickets, copies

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
    Kvel_Systems::Num_Copies = copies;
    kTickets[index].send();
    const QByteArray job = job_of(kTickets[index], copies);
    ASSERT_TRUE(printer.waitForReceived(job.size()));
    EXPECT_BYTES(job, printer.received());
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
    if (!PrivateCups::available()) GTEST_SKIP() << "no private CUPS server (run under CTest)";
    const QString queue = roads::linkToUsbQueue(QStringLiteral("qkl"));
    Kvel_Systems::Num_Copies = 3;
    for (const Ticket& ticket : kTickets) ticket.send();
    ASSERT_TRUE(PrivateCups::waitForJobs(queue, 4));
    const QList<QByteArray> jobs = PrivateCups::capturedJobs(queue);
    ASSERT_EQ(jobs.size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_BYTES(job_of(kTickets[i], 3), jobs[i]) << kTickets[i].name;
    EXPECT_TRUE(messages.isEmpty());
    PrivateCups::removeQueue(queue);
}
