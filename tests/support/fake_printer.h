#pragma once
// A printer on port 9100 of its own loopback address (127.x.y.z), served by its own thread, so
// tests may run in parallel on the fixed port and the printer keeps accepting and recording
// while the test's GUI thread is busy. It records every byte it receives and can answer, drop
// the connection or stop listening.
//
// Connections: every accepted connection stays open and is read until one side closes it; the
// newest open one is "the current connection" that send() writes to. A client sees its
// connect succeed before the printer's thread has accepted it: wait for connections() before
// sending or dropping.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class FakePrinter {
public:
    enum class Mode {
        Serve,      // accept, read and answer
        BlackHole,  // listen with a full backlog and never accept: connects get no answer
    };

    explicit FakePrinter(Mode mode = Mode::Serve);  // listens at once on port 9100
    ~FakePrinter();
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    static constexpr int kPort = 9100;
    QString address() const;      // e.g. "127.0.3.7"
    QByteArray received() const;  // every byte received so far, over all connections
    int connections() const;      // connections accepted so far
    int disconnects() const;      // connections the client closed (end of stream or reset)

    // Wait, pumping the Qt event loop, until the condition holds or the time is up.
    bool waitForReceived(qsizetype bytes, int timeoutMs = 10000) const;
    bool waitForConnections(int count, int timeoutMs = 10000) const;
    bool waitForDisconnects(int count, int timeoutMs = 10000) const;
    // Until everything given to send(), flood() and the greeting has been handed to the kernel.
    bool waitForSent(int timeoutMs = 10000) const;

    // Queued for the current connection; false when no connection is open.
    bool send(const QByteArray& bytes);
    // Sends `bytes` bytes made of `unit` repeated (the last copy cut short): a flood of replies.
    bool flood(qsizetype bytes, const QByteArray& unit);
    void setGreeting(const QByteArray& bytes);  // sent on every new connection
    // Closes every open connection from the printer side, once its queued bytes are sent.
    void dropConnection();
    // Later connects are refused; open connections stay.
    void stopListening();
    // When off, open and new connections are not read, so a client's sends back up.
    void setReading(bool on);
    void clearReceived();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Helpers for the client side of tests that talk to a FakePrinter.
QByteArray everyByteValue();  // 0x00 to 0xFF, once each, in order
// Collects what `read` returns, pumping events, until `size` bytes have come or the time is up.
QByteArray readAtLeast(qsizetype size, const std::function<QByteArray()>& read,
                       int timeoutMs = 10000);
