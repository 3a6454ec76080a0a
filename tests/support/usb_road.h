#pragma once
// A capture queue of the private CUPS server as the printer on the "USB" road: jobs go through
// the real lpr, and their bytes can be read back in order. The queue goes with the object.
#include <QByteArray>
#include <QList>
#include <QString>

class UsbRoad {
public:
    UsbRoad() = default;
    UsbRoad(const UsbRoad&) = delete;
    UsbRoad& operator=(const UsbRoad&) = delete;
    ~UsbRoad();

    // Creates the queue, its device reporting `serial` ("T" + name when empty), and sets the
    // link state of road "USB" to it; false without a private server.
    bool open(const QString& name = QStringLiteral("usb"), const QString& serial = {});
    const QString& queue() const { return queue_; }
    QList<QByteArray> jobs() const;
    // Waits until `count` jobs in all have arrived (a failure when they do not), then reads.
    QList<QByteArray> jobs(int count) const;
    bool waitForJobs(int count, int timeoutMs = 20000) const;

private:
    QString queue_;
};
