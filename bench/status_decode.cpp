// Decoding a 10 MB printer reply into the log: mostly text runs with status bytes between
// them, as a chatty printer sends. The log is emptied between rounds, outside the clock.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextDocument>
#include <chrono>
#include <iterator>

#include "common/figures.h"
#include "common/program.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"

namespace {
constexpr qsizetype kReplyBytes = 10 << 20;
// Ticket ACK, CR, LF, Low Paper, X-On, X-Off, Ticket NAK, a byte above the text range.
constexpr unsigned char kStatusBytes[] = {6, 13, 10, 15, 17, 19, 21, 200};

using Clock = std::chrono::steady_clock;

// Text runs of 8 to 72 printable bytes, each followed by one status byte (a fixed seed, so
// every run decodes the same reply).
QByteArray reply() {
    QRandomGenerator random(20240601);
    QByteArray bytes;
    bytes.reserve(kReplyBytes);
    while (bytes.size() < kReplyBytes) {
        const int run = random.bounded(8, 73);
        for (int i = 0; i < run; ++i) bytes.append(static_cast<char>(random.bounded(32, 127)));
        bytes.append(static_cast<char>(kStatusBytes[random.bounded(int(std::size(kStatusBytes)))]));
    }
    bytes.truncate(kReplyBytes);
    return bytes;
}

void BM_EstablishStatus(benchmark::State& state) {
    const QByteArray bytes = reply();
    QPlainTextEdit* log = frmKvel::instance()->TxtMsg;
    for (auto _ : state) {
        log->clear();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        Kvel_Systems::Establish_Status(bytes);
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["log_lines"] = double(Kvel_Systems::log_line_count());
    log->clear();
    state.SetBytesProcessed(state.iterations() * kReplyBytes);
}
BENCHMARK(BM_EstablishStatus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    bench::initialise(&argc, argv, 1);
    bench::Program program(argc, argv);
    return bench::run_and_report({bench::counter("Establish_Status on a 10 MB reply",
                                                 "BM_EstablishStatus", "bytes_per_second",
                                                 "MB/s", 0, 1.0 / (1 << 20))});
}
