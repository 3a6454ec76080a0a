#include "platform/tcp_socket.h"

#include <QBuffer>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

#include "platform/ticks.h"

#include <deque>

namespace platform {

namespace {
// A closed connection keeps sending what was written before the close; one whose peer takes
// no bytes for this long is cut off.
constexpr int kRetiredIdleMs = 30'000;
// Streamed content is read into the socket's buffer in chunks while it holds less than this.
constexpr qint64 kStreamChunk = 1 << 20;
constexpr qint64 kStreamHighWater = 4 * kStreamChunk;
// Replies wait in the socket up to this much; beyond it the printer is held back by TCP itself,
// so a printer that floods cannot fill memory, and one read gives at most this much to decode
// (a run of text this long is laid out in some 40 ms).
constexpr qint64 kReadBuffer = 256 * 1024;
}  // namespace

// The queue of streamed content of one connection, fed into its buffer as it drains.
class TcpSocket::Feeder : public QObject {
public:
    explicit Feeder(QTcpSocket* socket) : QObject(socket), socket_(socket) {
        connect(socket, &QTcpSocket::bytesWritten, this, &Feeder::feed);
        connect(socket, &QTcpSocket::disconnected, this, [this] { queue_.clear(); });
    }
    bool idle() const { return queue_.empty(); }
    // A retired connection closes once everything queued has gone into its buffer.
    void closeWhenDone() {
        closing_ = true;
        feed();
    }
    void add(std::unique_ptr<QIODevice> device) {
        queue_.push_back(std::move(device));
        feed();
    }
    // Bytes queued here that the socket's buffer has not taken yet.
    qint64 waiting() const {
        qint64 n = 0;
        for (const auto& d : queue_) n += d->bytesAvailable();
        return n;
    }
    void feed() {
        while (!queue_.empty() && socket_->bytesToWrite() < kStreamHighWater) {
            const QByteArray chunk = queue_.front()->read(kStreamChunk);
            if (chunk.isEmpty()) {
                queue_.pop_front();
                continue;
            }
            if (socket_->write(chunk) < 0) queue_.clear();
        }
        if (closing_ && queue_.empty() && socket_->state() != QAbstractSocket::UnconnectedState)
            socket_->disconnectFromHost();
    }

private:
    QTcpSocket* socket_;
    std::deque<std::unique_ptr<QIODevice>> queue_;
    bool closing_ = false;
};

TcpSocket::TcpSocket(QObject* parent) : QObject(parent), connectTimer_(new QTimer(this)) {
    connectTimer_->setSingleShot(true);
    connect(connectTimer_, &QTimer::timeout, this, [this] {
        if (socket_->state() == QAbstractSocket::ConnectedState) return;
        socket_->abort();
        reportError(kFailure);
    });
    attach(new QTcpSocket(this));
}

TcpSocket::~TcpSocket() = default;

void TcpSocket::attach(QTcpSocket* socket) {
    socket_ = socket;
    feeder_ = new Feeder(socket);  // first on bytesWritten, so progress counts what it adds
    // A raw printer port is never reached through a proxy.
    socket_->setProxy(QNetworkProxy::NoProxy);
    socket_->setReadBufferSize(kReadBuffer);
    connect(socket_, &QTcpSocket::connected, this, [this] {
        connectTimer_->stop();
        deliver([this] {
            connectedReported_ = true;
            emit connected();
        });
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        connectTimer_->stop();
        // Qt tells of a lost connection while the socket still reads as connected: the event
        // waits until the socket has settled, so its handler sees whether the link survived.
        reportError(errorNumberFor(e), Delivery::Later);
    });
    connect(socket_, &QTcpSocket::readyRead, this, &TcpSocket::dataAvailable);
    connect(socket_, &QTcpSocket::bytesWritten, this, [this](qint64 n) {
        sent_ += n;
        const qint64 left = socket_->bytesToWrite() + feeder_->waiting();
        emit sendProgress(sent_, left);
        if (left == 0) {
            sent_ = 0;
            emit sendComplete(false);
        }
    });
}

// Swaps in a fresh socket. The old one is silenced but still delivers the bytes written to
// it, so a quick close-and-reconnect loses nothing.
void TcpSocket::retire() {
    QTcpSocket* old = socket_;
    old->disconnect(this);
    ++attempt_;
    connectTimer_->stop();
    connectedReported_ = false;
    sent_ = 0;
    attach(new QTcpSocket(this));

    Feeder* oldFeeder = old->findChild<Feeder*>(QString(), Qt::FindDirectChildrenOnly);
    if (old->state() != QAbstractSocket::UnconnectedState) oldFeeder->closeWhenDone();
    if (old->state() == QAbstractSocket::UnconnectedState) {
        old->deleteLater();
        return;
    }
    auto* idle = new QTimer(old);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, old, &QAbstractSocket::abort);
    connect(old, &QAbstractSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
    connect(old, &QAbstractSocket::disconnected, old, &QObject::deleteLater);
    connect(old, &QAbstractSocket::errorOccurred, old, &QObject::deleteLater);
    idle->start(kRetiredIdleMs);
}

// An event raised inside one of our calls is delivered from the event loop, as events of a
// remote peer always are, and only if no new attempt has begun meanwhile.
void TcpSocket::deliver(std::function<void()> event, Delivery when) {
    if (!inCall_ && when == Delivery::Now) {
        event();
        return;
    }
    QTimer::singleShot(0, this, [this, event = std::move(event), attempt = attempt_] {
        if (attempt == attempt_) event();
    });
}

void TcpSocket::reportError(int number, Delivery when) {
    deliver(
        [this, number] {
            lastError_ = number;
            emit error(number);
        },
        when);
}

QString TcpSocket::hostPart(const QString& address) {
    if (address.startsWith(QLatin1Char('['))) {
        const qsizetype end = address.indexOf(QLatin1Char(']'));
        return end < 0 ? address.mid(1) : address.mid(1, end - 1);
    }
    // One colon: a glued port or path follows. Several: a bare IPv6 address.
    if (address.count(QLatin1Char(':')) == 1)
        return address.left(address.indexOf(QLatin1Char(':')));
    return address;
}

int TcpSocket::errorNumberFor(int qtSocketError) {
    switch (static_cast<QAbstractSocket::SocketError>(qtSocketError)) {
        case QAbstractSocket::ConnectionRefusedError:
        case QAbstractSocket::RemoteHostClosedError:
            return kConnectionLost;
        case QAbstractSocket::HostNotFoundError:
            return kNameNotResolved;
        case QAbstractSocket::AddressInUseError:
            return kAddressInUse;
        case QAbstractSocket::UnsupportedSocketOperationError:
        case QAbstractSocket::OperationError:
            return kInvalidState;
        case QAbstractSocket::SocketResourceError:
            return kOutOfMemory;
        case QAbstractSocket::NetworkError:
            return kDriverError;
        default:
            return kFailure;
    }
}

void TcpSocket::connectToPrinter() {
    retire();
    lastError_ = kNoError;
    inCall_ = true;
    if (port_ <= 0 || port_ > 65535) {
        reportError(kBadPort);
    } else {
        connectTimer_->start(connectTimeoutMs_);
        socket_->connectToHost(hostPart(address_), static_cast<quint16>(port_));
    }
    inCall_ = false;
}

bool TcpSocket::isConnected() const {
    return connectedReported_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void TcpSocket::poll() { pumpEvents(); }

void TcpSocket::write(const QByteArray& data) {
    if (data.isEmpty()) return;
    if (!feeder_->idle()) {  // it goes behind content still being streamed
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(data);
        buffer->open(QIODevice::ReadOnly);
        writeStream(std::move(buffer));
        return;
    }
    inCall_ = true;
    if (socket_->state() == QAbstractSocket::UnconnectedState)
        reportError(kInvalidState);  // nothing would be sent: say so
    else
        socket_->write(data);
    inCall_ = false;
}

void TcpSocket::writeStream(std::unique_ptr<QIODevice> device) {
    if (socket_->state() == QAbstractSocket::UnconnectedState) {
        inCall_ = true;
        reportError(kInvalidState);
        inCall_ = false;
        return;
    }
    feeder_->add(std::move(device));
}

QByteArray TcpSocket::readAll() { return socket_->readAll(); }

void TcpSocket::close() {
    // A connect still under way ends here: whoever waits on it sees a failure, not silence.
    if (connectTimer_->isActive()) lastError_ = kFailure;
    retire();
}

}  // namespace platform
