// A printer that floods the program with the status byte 6 ("Ticket ACK", one log line per
// byte) over the network road: the longest stall of the event loop, seen as the largest gap
// between two shots of a 10 ms timer, and the peak memory. Google Benchmark does not measure
// either, so the program under the flood is a child (this executable, started with
// --take-flood) that prints its figures; the loopback printer runs in the parent and greets
// the child's connection with the flood and one "Cutter Jam" byte that marks its end. An idle
// child with the same timer shows what this machine stalls on its own.
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "common/child.h"
#include "common/figures.h"
#include "common/program.h"
#include "printer_link/kvel_systems.h"
#include "support/fake_printer.h"

namespace {
constexpr int kFloodTimeoutMs = 600'000;
constexpr int kTimerMs = 10;
constexpr qint64 kIdleMs = 30'000;
constexpr double kMiB = 1 << 20;
const char* const kChildFlag = "--take-flood";

// The child: links to the printer at `address` and takes its flood, then prints
// "<size before kB> <peak kB> <longest gap ms> <seconds>". With no address it only runs its
// event loop for a while, which gives the stalls of the machine itself.
int take_flood(int argc, char** argv) {
    const QString address = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    bench::Program program(argc, argv);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    const auto finished = [&] {
        if (address.isEmpty()) return clock.elapsed() > kIdleMs;
        return Kvel_Systems::last_log_line() == QLatin1String("Cutter Jam");
    };
    const long before = bench::status_kb("VmRSS");
    clock.start();
    timer.start(kTimerMs);
    if (!address.isEmpty() && !bench::link_to(address)) return 3;
    if (!bench::pump_until(finished, kFloodTimeoutMs)) return 4;
    std::printf("%ld %ld %lld %.3f\n", before, bench::status_kb("VmHWM"),
                static_cast<long long>(longest), clock.elapsed() / 1000.0);
    return 0;
}

// Runs the child; false when it gave no figures.
bool run_child(const QStringList& args, benchmark::State& state) {
    const auto text = bench::run_self(QStringList{QString::fromLatin1(kChildFlag)} + args);
    long beforeKb = 0;
    long peakKb = 0;
    long long gapMs = 0;
    double seconds = 0;
    if (!text || std::sscanf(text->constData(), "%ld %ld %lld %lf", &beforeKb, &peakKb, &gapMs,
                             &seconds) != 4)
        return false;
    state.SetIterationTime(seconds);
    state.counters["peak_MB"] = peakKb * 1024.0 / kMiB;
    state.counters["growth_MB"] = (peakKb - beforeKb) * 1024.0 / kMiB;
    state.counters["longest_stall_ms"] = double(gapMs);
    return true;
}

void BM_StatusFlood(benchmark::State& state) {
    FakePrinter printer;
    printer.setGreeting(QByteArray(state.range(0) << 20, '\x06') + '\x1d');
    for (auto _ : state)
        if (!run_child({printer.address()}, state))
            return state.SkipWithError("the child taking the flood failed");
}
BENCHMARK(BM_StatusFlood)->Arg(16)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The same timer in an idle program: what the machine itself stalls.
void BM_IdleLoop(benchmark::State& state) {
    for (auto _ : state)
        if (!run_child({}, state)) return state.SkipWithError("the idle child failed");
}
BENCHMARK(BM_IdleLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0) return take_flood(argc, argv);
    bench::initialise(&argc, argv, 1);
    bench::Program program(argc, argv);
    return bench::run_and_report(
        {bench::counter("16 MB status flood: longest event-loop stall", "BM_StatusFlood/16",
                        "longest_stall_ms", "ms", 250),
         bench::counter("16 MB status flood: peak memory", "BM_StatusFlood/16", "peak_MB", "MB"),
         bench::counter("64 MB status flood: peak memory", "BM_StatusFlood/64", "peak_MB", "MB",
                        1024),
         bench::counter("64 MB status flood: longest event-loop stall", "BM_StatusFlood/64",
                        "longest_stall_ms", "ms", 250),
         bench::counter("idle program, 30 s: longest event-loop stall", "BM_IdleLoop",
                        "longest_stall_ms", "ms")});
}
