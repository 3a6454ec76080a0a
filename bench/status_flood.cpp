// A printer that floods the program with the status byte 6 ("Ticket ACK", one log line per
// byte) over the network road: the longest stall of the event loop, seen as the largest gap
// between two shots of a 10 ms timer, and the peak memory. Google Benchmark does not measure
// either, so the program under the flood is a child (this executable, started with
// --take-flood) that prints its figures; the loopback printer runs in the parent and greets
// the child's connection with the flood and one "Cutter Jam" byte that marks its end.
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "common/child.h"
#include "common/figures.h"
#include "common/program.h"
#include "main_window/frm_kvel.h"
#include "support/fake_printer.h"

namespace {
constexpr int kFloodTimeoutMs = 600'000;
constexpr int kTimerMs = 10;
constexpr double kMiB = 1 << 20;
const char* const kChildFlag = "--take-flood";

// The child: links to the printer at `address` and takes its flood, then prints
// "<size before kB> <peak kB> <longest gap ms> <seconds>".
int take_flood(int argc, char** argv) {
    const QString address = QString::fromLocal8Bit(argv[2]);
    bench::Program program(argc, argv);
    QTextDocument* log = frmKvel::instance()->TxtMsg->document();
    const auto finished = [log] {
        return log->lastBlock().previous().text() == QLatin1String("Cutter Jam");
    };
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    const long before = bench::status_kb("VmRSS");
    clock.start();
    timer.start(kTimerMs);
    if (!bench::link_to(address)) return 3;
    if (!bench::pump_until(finished, kFloodTimeoutMs)) return 4;
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("%ld %ld %lld %.3f\n", before, bench::status_kb("VmHWM"),
                static_cast<long long>(longest), seconds);
    return 0;
}

void BM_StatusFlood(benchmark::State& state) {
    const qsizetype bytes = state.range(0) << 20;
    FakePrinter printer;
    printer.setGreeting(QByteArray(bytes, '\x06') + '\x1d');
    for (auto _ : state) {
        const auto text = bench::run_self({QString::fromLatin1(kChildFlag), printer.address()});
        long beforeKb = 0;
        long peakKb = 0;
        long long gapMs = 0;
        double seconds = 0;
        if (!text || std::sscanf(text->constData(), "%ld %ld %lld %lf", &beforeKb, &peakKb,
                                 &gapMs, &seconds) != 4)
            return state.SkipWithError("the child taking the flood failed");
        state.SetIterationTime(seconds);
        state.counters["peak_MB"] = peakKb * 1024.0 / kMiB;
        state.counters["growth_MB"] = (peakKb - beforeKb) * 1024.0 / kMiB;
        state.counters["longest_stall_ms"] = double(gapMs);
    }
}
BENCHMARK(BM_StatusFlood)->Arg(16)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return take_flood(argc, argv);
    bench::initialise(&argc, argv, 1);
    bench::Program program(argc, argv);
    return bench::run_and_report(
        {bench::counter("16 MB status flood: longest event-loop stall", "BM_StatusFlood/16",
                        "longest_stall_ms", "ms", 250),
         bench::counter("16 MB status flood: peak memory", "BM_StatusFlood/16", "peak_MB", "MB"),
         bench::counter("64 MB status flood: peak memory", "BM_StatusFlood/64", "peak_MB", "MB",
                        1024),
         bench::counter("64 MB status flood: longest event-loop stall", "BM_StatusFlood/64",
                        "longest_stall_ms", "ms", 250)});
}
