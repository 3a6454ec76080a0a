#pragma once
// A capture queue of the private CUPS server picked as the printer on the "USB" road: jobs go
// through the real lpr, and their bytes can be read back in order.
#include <QByteArray>
#include <QList>
#include <QString>

class UsbRoad {
public:
    // Creates the queue and makes it the current printer; false without a private server.
    bool open(const QString& name);
    ~UsbRoad();
    QList<QByteArray> jobs() const;
    bool waitForJobs(int count) const;

private:
    QString queue_;
};
