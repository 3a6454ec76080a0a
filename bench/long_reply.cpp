// A reply of printable bytes with no line break at all, decoded into the log as one line: the
// cost per MB at two sizes, whose ratio shows whether the cost grows with the length alone.
// The sizes are 1 MB and 8 MB unless --reply_kib=A,B names others.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <chrono>
#include <cstring>
#include <vector>

#include "common/figures.h"
#include "common/program.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kMiB = 1 << 20;

// The letters A to Z in turn: no blank and no punctuation, so no place where a line may break
// between words anywhere in it.
QByteArray unbroken(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>('A' + i % 26);
    return bytes;
}

void BM_UnbrokenReply(benchmark::State& state) {
    const QByteArray bytes = unbroken(state.range(0) * 1024);
    QPlainTextEdit* log = frmKvel::instance()->TxtMsg;
    double seconds = 0;
    for (auto _ : state) {
        log->clear();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        Kvel_Systems::Establish_Status(bytes);
        QCoreApplication::processEvents();  // the window lays out and paints the line
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
    }
    if (Kvel_Systems::log_line_count() != 1) state.SkipWithError("not one line");
    log->clear();
    state.counters["s_per_MB"] = seconds / state.iterations() / (bytes.size() / kMiB);
}

std::vector<long> sizes_kib(int* argc, char** argv) {
    std::vector<long> sizes{1024, 8192};
    const char* flag = "--reply_kib=";
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) != 0) continue;
        sizes.clear();
        for (const QByteArray& n : QByteArray(argv[i] + std::strlen(flag)).split(','))
            sizes.push_back(n.toLong());
        for (int j = i; j < *argc; ++j) argv[j] = argv[j + 1];
        --*argc;
        break;
    }
    return sizes;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<long> sizes = sizes_kib(&argc, argv);
    bench::initialise(&argc, argv, 3);
    bench::Program program(argc, argv);
    benchmark::RegisterBenchmark("BM_UnbrokenReply", BM_UnbrokenReply)
        ->Arg(sizes.front())
        ->Arg(sizes.back())
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    const std::string small = "BM_UnbrokenReply/" + std::to_string(sizes.front());
    const std::string large = "BM_UnbrokenReply/" + std::to_string(sizes.back());
    const bench::Figure ratio{
        "unbroken reply, cost per MB: " + std::to_string(sizes.back()) + " / " +
            std::to_string(sizes.front()) + " KiB",
        [small, large](const bench::Results& r) -> std::optional<double> {
            const auto s = r.find(small);
            const auto l = r.find(large);
            if (s == r.end() || l == r.end()) return std::nullopt;
            return l->second.counters.at("s_per_MB") / s->second.counters.at("s_per_MB");
        },
        "x", 1.5};
    return bench::run_and_report(
        {ratio,
         bench::counter("unbroken reply, cost per MB at " + std::to_string(sizes.front()) + " KiB",
                        small, "s_per_MB", "s"),
         bench::counter("unbroken reply, cost per MB at " + std::to_string(sizes.back()) + " KiB",
                        large, "s_per_MB", "s")});
}
