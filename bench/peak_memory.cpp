// Peak memory of sending a 64 MB firmware over TCP. Google Benchmark does not measure memory,
// so the program sends from a child process of its own (this executable, started with
// --send-firmware), which reports its high-water mark (VmHWM) and its size before the job;
// the loopback printer runs in the parent, so what it receives is not counted.
#include <QObject>
#include <cstdio>
#include <cstring>

#include "common/child.h"
#include "common/figures.h"
#include "common/program.h"
#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/tcp_socket.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/fake_printer.h"

namespace {
constexpr qsizetype kFirmwareBytes = 64 << 20;
constexpr int kSendTimeoutMs = 120'000;
constexpr double kMiB = 1 << 20;
const char* const kChildFlag = "--send-firmware";
constexpr double kInstantWaits = 1e6;

QString firmware_path;

// The firmware download as the operator starts it, over the TCP road, its waits made instant.
void send_firmware(const QString& path) {
    platform::setTickSpeed(kInstantWaits);
    platform::FileDialog::queueAnswer(path);
    Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));
}

// The child: sends the firmware to the printer at `address`, prints "<before kB> <peak kB>".
int send_and_report(int argc, char** argv) {
    const QString address = QString::fromLocal8Bit(argv[2]);
    const QString path = QString::fromLocal8Bit(argv[3]);
    bench::Program program(argc, argv);
    if (!bench::link_to(address)) return 3;
    bool sent = false;
    QObject::connect(frmKvel::instance()->TCPSocket1, &platform::TcpSocket::sendComplete,
                     [&sent](bool) { sent = true; });
    const long before = bench::status_kb("VmRSS");
    send_firmware(path);
    if (!bench::pump_until([&sent] { return sent; }, kSendTimeoutMs)) return 4;
    std::printf("%ld %ld\n", before, bench::status_kb("VmHWM"));
    return 0;
}

// Runs this executable as the sending child; its two figures in kB, or false.
bool run_child(const QString& address, long& beforeKb, long& peakKb) {
    const auto text =
        bench::run_self({QString::fromLatin1(kChildFlag), address, firmware_path});
    return text && std::sscanf(text->constData(), "%ld %ld", &beforeKb, &peakKb) == 2;
}

void BM_PeakMemory_TcpFirmware64MB(benchmark::State& state) {
    FakePrinter printer;
    for (auto _ : state) {
        long beforeKb = 0;
        long peakKb = 0;
        if (!run_child(printer.address(), beforeKb, peakKb))
            return state.SkipWithError("the sending child failed");
        if (!printer.waitForReceived(kFirmwareBytes, kSendTimeoutMs))
            return state.SkipWithError("the printer did not receive the firmware");
        state.counters["peak_MB"] = peakKb * 1024.0 / kMiB;
        state.counters["before_MB"] = beforeKb * 1024.0 / kMiB;
        state.counters["peak_per_file"] = peakKb * 1024.0 / kFirmwareBytes;
        state.counters["growth_per_file"] = (peakKb - beforeKb) * 1024.0 / kFirmwareBytes;
    }
}
BENCHMARK(BM_PeakMemory_TcpFirmware64MB)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) return send_and_report(argc, argv);
    bench::initialise(&argc, argv, 1);
    bench::Program program(argc, argv);
    firmware_path = program.home() + QStringLiteral("/firmware.bin");
    if (!bench::write_file(firmware_path, kFirmwareBytes)) return 2;
    return bench::run_and_report(
        {bench::counter("Peak memory sending a 64 MB firmware over TCP / file size",
                        "BM_PeakMemory_TcpFirmware64MB", "peak_per_file", "x", 2.5),
         bench::counter("  of which growth during the send / file size",
                        "BM_PeakMemory_TcpFirmware64MB", "growth_per_file", "x"),
         bench::counter("  peak (VmHWM)", "BM_PeakMemory_TcpFirmware64MB", "peak_MB", "MB")});
}
