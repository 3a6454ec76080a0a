#pragma once
// A printer on port 9100 of its own loopback address (127.x.y.z), served by its own thread, so
// tests may run in parallel on the fixed port. It records every byte it receives and can
// answer, drop the connection or stop listening.
#include <QByteArray>
#include <QString>
#include <memory>

class FakePrinter {
public:
    FakePrinter();  // listens at once on a free loopback address, port 9100
    ~FakePrinter();
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    QString address() const;  // e.g. "127.0.3.7"
    QByteArray received() const;  // every byte received so far, over all connections
    int connections() const;      // connections accepted so far
    // Wait, pumping the Qt event loop, until the condition holds or the time is up.
    bool waitForReceived(qsizetype bytes, int timeoutMs = 10000) const;
    bool waitForConnections(int count, int timeoutMs = 10000) const;

    void send(const QByteArray& bytes);        // to the current connection
    void setGreeting(const QByteArray& bytes); // sent on every new connection
    void dropConnection();                     // closes the current connection
    void stopListening();                      // later connects are refused
    void clearReceived();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
