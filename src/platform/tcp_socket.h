#pragma once
// TCP client socket with the event and error-number model that the printer link expects.
// The address may carry a port or a path glued to it ("10.0.0.9:9100", "10.0.0.9:631ippprint",
// "[fe80::1]:9100"): only the host part is connected to, on the port given separately.
//
// Events never fire inside connectToPrinter() or write(): one raised there is delivered from
// the event loop, and isConnected() and lastErrorCode() change only when their event is
// delivered, so a caller sees the connected or error event before it sees the outcome.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <functional>

class QIODevice;
class QTcpSocket;
class QTimer;

namespace platform {

class TcpSocket : public QObject {
    Q_OBJECT
public:
    // Error numbers reported by error() and lastErrorCode().
    enum ErrorNumber {
        kNoError = 0,
        kFailure = 22,  // timeout and anything unclassified
        kDriverError = 100,
        kConnectionLost = 102,  // refused, or closed by the peer
        kNameNotResolved = 103,
        kAddressInUse = 105,
        kInvalidState = 106,  // also a write while not connected
        kBadPort = 107,
        kOutOfMemory = 108,
    };
    static constexpr int kDefaultConnectTimeoutMs = 10'000;

    explicit TcpSocket(QObject* parent = nullptr);
    ~TcpSocket() override;

    QString address() const { return address_; }
    void setAddress(const QString& address) { address_ = address; }
    int port() const { return port_; }
    void setPort(int port) { port_ = port; }
    // How long a connect may go unanswered before it fails with kFailure.
    int connectTimeout() const { return connectTimeoutMs_; }
    void setConnectTimeout(int ms) { connectTimeoutMs_ = ms; }

    // Starts connecting and returns at once; isConnected() and lastErrorCode() tell the outcome.
    void connectToPrinter();
    bool isConnected() const;
    int lastErrorCode() const { return lastError_; }
    // Lets pending socket work and events run for a moment.
    void poll();
    // Queues the bytes and returns at once; the socket goes on sending by itself.
    void write(const QByteArray& data);
    // Sends the device's content after everything written before, reading it only as the
    // connection drains, so a large job never sits in memory whole. The socket owns the device.
    void writeStream(std::unique_ptr<QIODevice> device);
    QByteArray readAll();
    // Ends the connection; bytes already written are still delivered, with no further events.
    void close();

    // The host part of an address that may carry a glued port or path.
    static QString hostPart(const QString& address);
    static int errorNumberFor(int qtSocketError);

signals:
    void connected();
    void error(int number);
    void dataAvailable();
    void sendComplete(bool userAborted);
    void sendProgress(qint64 bytesSent, qint64 bytesLeft);

private:
    void attach(QTcpSocket* socket);
    void retire();
    enum class Delivery { Now, Later };  // Now still waits for the event loop inside our calls
    void deliver(std::function<void()> event, Delivery when = Delivery::Now);
    void reportError(int number, Delivery when = Delivery::Now);

    class Feeder;
    QTcpSocket* socket_ = nullptr;
    Feeder* feeder_ = nullptr;  // belongs to socket_, so a retired socket keeps feeding
    QTimer* connectTimer_;
    QString address_;
    int port_ = 0;
    int connectTimeoutMs_ = kDefaultConnectTimeoutMs;
    int lastError_ = kNoError;
    bool connectedReported_ = false;
    bool inCall_ = false;  // inside connectToPrinter(), write() or writeStream()
    quint64 attempt_ = 0;  // events queued for an earlier attempt are dropped
    qint64 sent_ = 0;      // bytes sent since the send buffer was last empty
};

}  // namespace platform
