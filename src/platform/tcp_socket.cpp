#include "platform/tcp_socket.h"

#include <QTcpSocket>
#include <QTimer>

#include "platform/ticks.h"

namespace platform {

TcpSocket::TcpSocket(QObject* parent)
    : QObject(parent), socket_(new QTcpSocket(this)), connectTimer_(new QTimer(this)) {
    connectTimer_->setSingleShot(true);
    connectTimer_->setInterval(kConnectTimeoutMs);
    connect(connectTimer_, &QTimer::timeout, this, [this] {
        if (socket_->state() == QAbstractSocket::ConnectedState) return;
        socket_->abort();
        lastError_ = kFailure;
        emit error(kFailure);
    });
    connect(socket_, &QTcpSocket::connected, this, [this] {
        connectTimer_->stop();
        emit connected();
    });
    connect(socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError e) { onError(static_cast<int>(e)); });
    connect(socket_, &QTcpSocket::readyRead, this, &TcpSocket::dataAvailable);
    connect(socket_, &QTcpSocket::bytesWritten, this, [this](qint64 n) {
        pendingBytes_ = socket_->bytesToWrite();
        emit sendProgress(n, pendingBytes_);
        if (pendingBytes_ == 0) emit sendComplete(false);
    });
}

TcpSocket::~TcpSocket() = default;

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

// Qt reports a lost connection while the socket still says it is connected; the error is told
// once the socket has settled, so isConnected() then shows whether the link survived. A report
// left over from an earlier attempt is dropped.
void TcpSocket::onError(int qtSocketError) {
    connectTimer_->stop();
    const int number = errorNumberFor(qtSocketError);
    QMetaObject::invokeMethod(
        this, [this, number, attempt = attempt_] { report(attempt, number); },
        Qt::QueuedConnection);
}

void TcpSocket::report(int attempt, int number) {
    if (attempt != attempt_) return;
    lastError_ = number;
    emit error(number);
}

void TcpSocket::connectToPrinter() {
    lastError_ = kNoError;
    socket_->abort();
    ++attempt_;
    if (port_ <= 0 || port_ > 65535) {
        QMetaObject::invokeMethod(
            this, [this, attempt = attempt_] { report(attempt, kBadPort); }, Qt::QueuedConnection);
        return;
    }
    connectTimer_->start();
    socket_->connectToHost(hostPart(address_), static_cast<quint16>(port_));
}

bool TcpSocket::isConnected() const { return socket_->state() == QAbstractSocket::ConnectedState; }

void TcpSocket::poll() { pumpEvents(); }

void TcpSocket::write(const QByteArray& data) {
    if (data.isEmpty()) return;
    socket_->write(data);
}

QByteArray TcpSocket::readAll() { return socket_->readAll(); }

void TcpSocket::close() {
    ++attempt_;
    connectTimer_->stop();
    socket_->close();
}

}  // namespace platform
