#include "platform/tcp_socket.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

#include "platform/ticks.h"

namespace platform {

namespace {
// A closed connection keeps sending what was written before the close; one whose peer takes
// no bytes for this long is cut off.
constexpr int kRetiredIdleMs = 30'000;
}  // namespace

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
    // A raw printer port is never reached through a proxy.
    socket_->setProxy(QNetworkProxy::NoProxy);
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
        const qint64 left = socket_->bytesToWrite();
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

    if (old->state() != QAbstractSocket::UnconnectedState) old->disconnectFromHost();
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
    inCall_ = true;
    if (socket_->state() == QAbstractSocket::UnconnectedState)
        reportError(kInvalidState);  // nothing would be sent: say so
    else
        socket_->write(data);
    inCall_ = false;
}

QByteArray TcpSocket::readAll() { return socket_->readAll(); }

void TcpSocket::close() { retire(); }

}  // namespace platform
