// The TCP road: a 64 MB job from Transmit to a loopback printer, against the same bytes written
// by a plain blocking socket in the same run. Both clocks stop when the printer holds every byte.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QObject>
#include <chrono>

#include "common/figures.h"
#include "common/program.h"
#include "main_window/frm_kvel.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"
#include "support/fake_printer.h"

namespace {
constexpr qsizetype kJobBytes = 64 << 20;
constexpr int kDeliveryTimeoutMs = 120'000;

using Clock = std::chrono::steady_clock;

const QByteArray& job() {
    static const QByteArray bytes = bench::payload(kJobBytes);
    return bytes;
}

// Pumps the event loop until the printer has `bytes`. The printer's count is read under its
// lock, so it is read only once the sender has handed every byte to the kernel: a look while
// the program's socket is still being fed from the event loop would hold that feeding up.
bool delivered(const FakePrinter& printer, qsizetype bytes, const bool& handedOver) {
    // waitForReceived with no time looks at the count without copying what was received.
    return bench::pump_until([&] { return handedOver; }, kDeliveryTimeoutMs) &&
           bench::pump_until([&] { return printer.waitForReceived(bytes, 0); },
                             kDeliveryTimeoutMs);
}

// Checks the last delivery byte for byte, then empties the printer's record.
void check_and_clear(benchmark::State& state, FakePrinter& printer) {
    if (printer.received() != job()) state.SkipWithError("the printer received other bytes");
    printer.clearReceived();
}

void BM_TcpRoad_Transmit(benchmark::State& state) {
    FakePrinter printer;
    if (!bench::link_to(printer.address())) return state.SkipWithError("no TCP connection");
    QFile::remove(Kvel_Systems::spool_file_path());
    bool handedOver = false;
    QObject::connect(frmKvel::instance()->TCPSocket1, &platform::TcpSocket::sendComplete,
                     [&handedOver](bool) { handedOver = true; });
    const QByteArray& bytes = job();
    double inTransmit = 0;  // spool write and read back, and the hand-over to the socket
    for (auto _ : state) {
        printer.clearReceived();
        handedOver = false;
        const auto start = Clock::now();
        Kvel_Systems::Transmit(bytes, 0, true);
        inTransmit += std::chrono::duration<double>(Clock::now() - start).count();
        if (!delivered(printer, kJobBytes, handedOver))
            return state.SkipWithError("job not delivered");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["in_Transmit_ms"] = inTransmit * 1e3 / double(state.iterations());
    check_and_clear(state, printer);
    state.SetBytesProcessed(state.iterations() * kJobBytes);
}
BENCHMARK(BM_TcpRoad_Transmit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int connect_plain(const QString& address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(FakePrinter::kPort);
    ::inet_pton(AF_INET, address.toLatin1().constData(), &sa.sin_addr);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

bool send_all(int fd, const QByteArray& bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += n;
    }
    return true;
}

void BM_TcpRoad_PlainSocket(benchmark::State& state) {
    FakePrinter printer;
    const int fd = connect_plain(printer.address());
    if (fd < 0) return state.SkipWithError("no TCP connection");
    const QByteArray& bytes = job();
    const bool handedOver = true;  // a blocking send returns when the kernel has every byte
    for (auto _ : state) {
        printer.clearReceived();
        const auto start = Clock::now();
        if (!send_all(fd, bytes) || !delivered(printer, kJobBytes, handedOver)) {
            ::close(fd);
            return state.SkipWithError("bytes not delivered");
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    check_and_clear(state, printer);
    ::close(fd);
    state.SetBytesProcessed(state.iterations() * kJobBytes);
}
BENCHMARK(BM_TcpRoad_PlainSocket)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace

int main(int argc, char** argv) {
    bench::initialise(&argc, argv);
    bench::Program program(argc, argv);
    return bench::run_and_report({bench::time_ratio("TCP road 64 MB: Transmit / plain socket",
                                                    "BM_TcpRoad_Transmit",
                                                    "BM_TcpRoad_PlainSocket", 1.5)});
}
