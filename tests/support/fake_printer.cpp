#include "support/fake_printer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTest>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Candidate addresses 127.a.b.c with c in 1..254; 127.0.0.1 is left to everyone else.
constexpr quint32 kCandidates = 256u * 256u * 254u;

sockaddr_in candidate(quint32 index) {
    index %= kCandidates;
    const quint32 a = index / (256u * 254u);
    const quint32 b = (index / 254u) % 256u;
    const quint32 c = index % 254u + 1u;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(FakePrinter::kPort);
    sa.sin_addr.s_addr = htonl((127u << 24) | (a << 16) | (b << 8) | c);
    return sa;
}

// A start spread by the process id, stepped by a per-process counter: parallel test processes
// (also other people's) rarely try the same address, and a taken one is simply skipped.
quint32 nextStart() {
    static std::atomic<quint32> counter{0};
    const quint32 spread = static_cast<quint32>(::getpid()) * 2654435761u;
    // Each call in the process moves the start, so a second printer in the same process begins
    // elsewhere.
    return spread + counter.fetch_add(1) * 7919u;
}

bool isDefaultLoopback(const sockaddr_in& sa) { return ntohl(sa.sin_addr.s_addr) == 0x7f000001u; }

struct Connection {
    int fd = -1;
    QByteArray out;  // queued for sending
    // Bytes of out already sent; kept across partial sends.
    qsizetype outPos = 0;
    // Set by dropConnection; the connection closes once out is empty.
    bool closeWhenSent = false;
};

}  // namespace

struct FakePrinter::Impl {
    Mode mode = Mode::Serve;
    sockaddr_in addr{};
    int listenFd = -1;
    // Pipe written by the test thread to wake the poll in run.
    int wake[2] = {-1, -1};
    std::vector<int> fillers;  // connections that keep a black hole's backlog full

    // Guards every field below that both threads touch.
    mutable std::mutex m;
    std::condition_variable listenerClosed;
    std::vector<Connection> conns;
    QByteArray received;
    QByteArray greeting;
    int accepted = 0;
    // Counts connections ended by a read or write failure or by the peer, not those closed through
    // dropConnection.
    int peerClosed = 0;
    // When false, connections are not polled for input, and a hangup or error event closes them.
    bool reading = true;
    bool stopListen = false;
    bool quit = false;
    std::thread thread;

    void poke() const {
        const char c = 'x';
        // The pipe is non-blocking, and even a full pipe leaves poll woken, so the result is
        // ignored.
        [[maybe_unused]] auto n = ::write(wake[1], &c, 1);
    }
    bool listen();
    void fillBacklog();
    void run();
    void serviceRound(const std::vector<pollfd>& fds);
    bool readFrom(Connection& c);
    bool writeTo(Connection& c);
};

bool FakePrinter::Impl::listen() {
    const quint32 start = nextStart();
    // Tries at most 4096 addresses, and gives up at once on any error other than an address in
    // use.
    for (quint32 i = 0; i < 4096; ++i) {
        const sockaddr_in sa = candidate(start + i);
        if (isDefaultLoopback(sa)) continue;
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        const int backlog = mode == Mode::BlackHole ? 0 : 16;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0 &&
            ::listen(fd, backlog) == 0) {
            addr = sa;
            listenFd = fd;
            return true;
        }
        const int err = errno;
        ::close(fd);
        if (err != EADDRINUSE) return false;
    }
    return false;
}

// With backlog 0 the kernel queues one finished handshake; once that slot is taken it drops
// further SYNs, so a client's connect neither succeeds nor is refused.
void FakePrinter::Impl::fillBacklog() {
    // Connects up to 8 fillers and stops when one fails or gets no answer within 300 ms, which
    // means the queue is full.
    for (int i = 0; i < 8; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        fillers.push_back(fd);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) continue;
        if (errno != EINPROGRESS) return;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 300) == 0) return;  // no answer: the backlog is full
    }
}

bool FakePrinter::Impl::readFrom(Connection& c) {
    char buf[65536];
    // recv returns 0 when the peer closes, which ends the connection; EAGAIN keeps it open.
    const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n > 0) {
        received.append(buf, n);
        return true;
    }
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

bool FakePrinter::Impl::writeTo(Connection& c) {
    while (c.outPos < c.out.size()) {
        const ssize_t n =
            ::send(c.fd, c.out.constData() + c.outPos, c.out.size() - c.outPos, MSG_NOSIGNAL);
        // A would-block stops here with outPos kept, and the next POLLOUT round resumes from it.
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        c.outPos += n;
    }
    // Emptying out after a full send is what waitForSent checks for.
    c.out.clear();
    c.outPos = 0;
    return true;
}

void FakePrinter::Impl::serviceRound(const std::vector<pollfd>& fds) {
    // Drains the pipe so poll does not return again at once for the same pokes.
    if (fds[0].revents & POLLIN) {
        char drain[256];
        while (::read(wake[0], drain, sizeof drain) > 0) {
        }
    }
    // stopListening's request is carried out here, on this thread, and its waiter is then woken.
    if (stopListen && listenFd >= 0) {
        ::close(listenFd);
        listenFd = -1;
        listenerClosed.notify_all();
    }
    for (const pollfd& p : fds) {
        if (p.fd == listenFd && (p.revents & POLLIN)) {
            // The socket is non-blocking, so accepting continues until nothing is pending.
            for (int fd;
                 (fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                // Each new connection starts with the greeting queued for sending.
                conns.push_back({fd, greeting, 0, false});
                ++accepted;
            }
        }
    }
    for (auto it = conns.begin(); it != conns.end();) {
        Connection& c = *it;
        short revents = 0;
        // Connections accepted this round have no entry in fds and keep revents 0.
        for (const pollfd& p : fds)
            if (p.fd == c.fd) revents = p.revents;
        bool open = true;
        if (revents & (POLLIN | POLLHUP | POLLERR)) open = reading ? readFrom(c) : false;
        if (open && !c.out.isEmpty()) open = writeTo(c);
        if (!open) ++peerClosed;
        if (!open || (c.closeWhenSent && c.out.isEmpty())) {
            ::close(c.fd);
            it = conns.erase(it);
        } else {
            ++it;
        }
    }
}

void FakePrinter::Impl::run() {
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        {
            std::lock_guard lock(m);
            if (quit) return;
            fds.push_back({wake[0], POLLIN, 0});
            if (listenFd >= 0 && mode == Mode::Serve) fds.push_back({listenFd, POLLIN, 0});
            for (const Connection& c : conns) {
                short events = reading ? POLLIN : 0;
                if (!c.out.isEmpty()) events |= POLLOUT;
                fds.push_back({c.fd, events, 0});
            }
        }
        // Polls without the lock so the test thread can change state. The timeout is infinite, so
        // only the pipe or socket activity wakes it.
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
        std::lock_guard lock(m);
        serviceRound(fds);
    }
}

FakePrinter::FakePrinter(Mode mode) : d(std::make_unique<Impl>()) {
    d->mode = mode;
    // On failure the test gets a non-fatal failure and no thread is started; the destructor still
    // closes what was opened.
    if (::pipe2(d->wake, O_NONBLOCK | O_CLOEXEC) != 0 || !d->listen()) {
        ADD_FAILURE() << "FakePrinter: no free loopback address on port 9100";
        return;
    }
    // The backlog is filled before the thread starts.
    if (mode == Mode::BlackHole) d->fillBacklog();
    d->thread = std::thread([this] { d->run(); });
}

FakePrinter::~FakePrinter() {
    // Not joinable when the constructor failed.
    if (d->thread.joinable()) {
        {
            std::lock_guard lock(d->m);
            d->quit = true;
        }
        d->poke();
        d->thread.join();
    }
    // After the join, only this thread touches the descriptors.
    for (const Connection& c : d->conns) ::close(c.fd);
    for (int fd : d->fillers) ::close(fd);
    for (int fd : {d->listenFd, d->wake[0], d->wake[1]})
        if (fd >= 0) ::close(fd);
}

QString FakePrinter::address() const {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &d->addr.sin_addr, text, sizeof text);
    return QString::fromLatin1(text);
}

QByteArray FakePrinter::received() const {
    std::lock_guard lock(d->m);
    return d->received;
}

int FakePrinter::connections() const {
    std::lock_guard lock(d->m);
    return d->accepted;
}

int FakePrinter::disconnects() const {
    std::lock_guard lock(d->m);
    return d->peerClosed;
}

// Counts all bytes from every connection since the last clearReceived; qWaitFor keeps processing
// events while it waits.
bool FakePrinter::waitForReceived(qsizetype bytes, int timeoutMs) const {
    return QTest::qWaitFor(
        [&] {
            std::lock_guard lock(d->m);
            return d->received.size() >= bytes;
        },
        timeoutMs);
}

bool FakePrinter::waitForConnections(int count, int timeoutMs) const {
    return QTest::qWaitFor([&] { return connections() >= count; }, timeoutMs);
}

bool FakePrinter::waitForDisconnects(int count, int timeoutMs) const {
    return QTest::qWaitFor([&] { return disconnects() >= count; }, timeoutMs);
}

bool FakePrinter::waitForSent(int timeoutMs) const {
    return QTest::qWaitFor(
        [&] {
            std::lock_guard lock(d->m);
            for (const Connection& c : d->conns)
                if (!c.out.isEmpty()) return false;
            return true;
        },
        timeoutMs);
}

// Queues bytes only on the most recently accepted connection, and returns false when none is open.
bool FakePrinter::send(const QByteArray& bytes) {
    {
        std::lock_guard lock(d->m);
        if (d->conns.empty()) return false;
        d->conns.back().out.append(bytes);
    }
    d->poke();
    return true;
}

bool FakePrinter::flood(qsizetype bytes, const QByteArray& unit) {
    if (unit.isEmpty()) return false;
    // For example, 10 bytes of "abc" repeat it 4 times to 12 bytes, then cut to 10.
    QByteArray data = unit.repeated(bytes / unit.size() + 1);
    data.truncate(bytes);
    return send(data);
}

void FakePrinter::setGreeting(const QByteArray& bytes) {
    std::lock_guard lock(d->m);
    // Only connections accepted later receive the new greeting.
    d->greeting = bytes;
}

void FakePrinter::dropConnection() {
    {
        std::lock_guard lock(d->m);
        // Open connections close after their pending output is sent; connections accepted later
        // are not affected.
        for (Connection& c : d->conns) c.closeWhenSent = true;
    }
    d->poke();
}

void FakePrinter::stopListening() {
    std::unique_lock lock(d->m);
    if (d->listenFd < 0) return;
    d->stopListen = true;
    d->poke();
    // Blocks until the thread has closed the listener; the wait releases m so the thread can take
    // it.
    d->listenerClosed.wait(lock, [&] { return d->listenFd < 0; });
}

void FakePrinter::setReading(bool on) {
    {
        std::lock_guard lock(d->m);
        d->reading = on;
    }
    d->poke();
}

void FakePrinter::clearReceived() {
    std::lock_guard lock(d->m);
    d->received.clear();
}

// The 256 values 0 to 255 in order.
QByteArray everyByteValue() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
    return bytes;
}

QByteArray readAtLeast(qsizetype size, const std::function<QByteArray()>& read, int timeoutMs) {
    QByteArray got;
    (void)QTest::qWaitFor(
        [&] {
            // Calls read again on each poll and keeps appending. The result may be shorter than
            // size on timeout, or longer when the last read overshoots.
            got += read();
            return got.size() >= size;
        },
        timeoutMs);
    return got;
}
