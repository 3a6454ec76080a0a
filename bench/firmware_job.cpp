// Building a firmware job: Download_Code_Font("uc") queuing a 16 MB file in the spool, against
// copying the same file into the spool folder. Road "PAR" keeps the job in the spool, and a
// fast clock makes the routine's status waits instant, so the clock measures the job's build.
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <optional>

#include "common/figures.h"
#include "common/program.h"
#include "platform/file_dialog.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"

namespace {
constexpr qsizetype kFirmwareBytes = 16 << 20;
constexpr qint64 kCopyBlock = 1 << 20;
constexpr double kInstantWaits = 1e6;

using Clock = std::chrono::steady_clock;

QString firmware_path;
QString empty_path;  // the routine's own cost: its status walk, waits made instant

qint64 spool_size() { return QFileInfo(Kvel_Systems::spool_file_path()).size(); }

void BM_FirmwareJob_DownloadCodeFont(benchmark::State& state) {
    const qint64 bytes = state.range(0) << 20;
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    platform::setTickSpeed(kInstantWaits);
    for (auto _ : state) {
        QFile::remove(Kvel_Systems::spool_file_path());
        platform::FileDialog::queueAnswer(bytes ? firmware_path : empty_path);
        const auto start = Clock::now();
        Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (spool_size() <= bytes) {
            state.SkipWithError("Download_Code_Font queued no job");
            break;
        }
    }
    platform::setTickSpeed(1.0);
    platform::FileDialog::clearAnswers();
    state.counters["job_bytes"] = double(spool_size());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_FirmwareJob_DownloadCodeFont)
    ->Arg(kFirmwareBytes >> 20)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same bytes streamed into the spool file in 1 MB blocks.
bool copy_to_spool() {
    QFile in(firmware_path);
    QFile out(Kvel_Systems::spool_file_path());
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(kCopyBlock);
        if (block.isEmpty() || out.write(block) != block.size()) return false;
    }
    return true;
}

void BM_FirmwareJob_CopyToSpool(benchmark::State& state) {
    for (auto _ : state) {
        QFile::remove(Kvel_Systems::spool_file_path());
        const auto start = Clock::now();
        const bool copied = copy_to_spool();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!copied || spool_size() != kFirmwareBytes) {
            state.SkipWithError("copy failed");
            break;
        }
    }
    QFile::remove(Kvel_Systems::spool_file_path());
    state.SetBytesProcessed(state.iterations() * kFirmwareBytes);
}
BENCHMARK(BM_FirmwareJob_CopyToSpool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
// What the body pieces cost beyond the status walk, against the copy.
std::optional<double> body_ratio(const bench::Results& r) {
    const auto full = r.find("BM_FirmwareJob_DownloadCodeFont/16");
    const auto empty = r.find("BM_FirmwareJob_DownloadCodeFont/0");
    const auto copy = r.find("BM_FirmwareJob_CopyToSpool");
    if (full == r.end() || empty == r.end() || copy == r.end()) return std::nullopt;
    return (full->second.secondsPerIteration - empty->second.secondsPerIteration) /
           copy->second.secondsPerIteration;
}
}  // namespace

int main(int argc, char** argv) {
    bench::initialise(&argc, argv);
    bench::Program program(argc, argv);
    firmware_path = program.home() + QStringLiteral("/firmware.bin");
    empty_path = program.home() + QStringLiteral("/empty.bin");
    if (!bench::write_file(firmware_path, kFirmwareBytes) || !bench::write_file(empty_path, 0))
        return 2;
    // The target is for the queuing of the file; the routine's status walk (repaints and the
    // event loop's turns, its waits made instant) is a fixed cost shown beside it.
    return bench::run_and_report(
        {{"Firmware job, 16 MB: queuing the file (run less empty run) / copy", body_ratio, "x",
          3.0},
         bench::time_ratio("  the whole routine, 16 MB / copy", "BM_FirmwareJob_DownloadCodeFont/16",
                           "BM_FirmwareJob_CopyToSpool", 0),
         bench::time_ratio("  the whole routine for an empty file (status walk, no body) / copy",
                           "BM_FirmwareJob_DownloadCodeFont/0", "BM_FirmwareJob_CopyToSpool",
                           0)});
}
