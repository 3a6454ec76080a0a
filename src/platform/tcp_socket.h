#pragma once
// TCP client socket with the event and error-number model that the printer link expects.
// The address may carry a port or a path glued to it ("10.0.0.9:9100", "10.0.0.9:631ippprint",
// "[fe80::1]:9100"): only the host part is connected to, on the port given separately.
#include <QByteArray>
#include <QObject>
#include <QString>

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
        kInvalidState = 106,
        kBadPort = 107,
        kOutOfMemory = 108,
    };
    static constexpr int kConnectTimeoutMs = 10'000;

    explicit TcpSocket(QObject* parent = nullptr);
    ~TcpSocket() override;

    QString address() const { return address_; }
    void setAddress(const QString& address) { address_ = address; }
    int port() const { return port_; }
    void setPort(int port) { port_ = port; }

    // Starts connecting and returns at once; isConnected() and lastErrorCode() tell the outcome.
    void connectToPrinter();
    bool isConnected() const;
    int lastErrorCode() const { return lastError_; }
    // Lets pending socket work and events run for a moment.
    void poll();
    void write(const QByteArray& data);
    QByteArray readAll();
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
    void onError(int qtSocketError);
    void report(int attempt, int number);
    QTcpSocket* socket_;
    QTimer* connectTimer_;
    QString address_;
    int port_ = 0;
    int lastError_ = 0;
    int attempt_ = 0;  // counts connects, so a late error of an earlier one is not told
    qint64 pendingBytes_ = 0;
};

}  // namespace platform
