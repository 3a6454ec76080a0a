#pragma once
// The private CUPS server that the test run starts (CUPS_SERVER names its socket). Queues are
// real CUPS queues whose device URIs go to capture backends: every job's bytes land in a file.
#include <QByteArray>
#include <QList>
#include <QString>

class PrivateCups {
public:
    static bool available();
    // Creates (or replaces) a queue with this device URI and make-and-model; returns the queue
    // name actually used (made unique to this test process).
    static QString addQueue(const QString& name, const QString& deviceUri,
                            const QString& makeAndModel = QStringLiteral("Kvel Systems QK46"));
    static void removeQueue(const QString& queue);
    static void rejectJobs(const QString& queue);
    // The bytes of every job that reached the queue's device, oldest first.
    static QList<QByteArray> capturedJobs(const QString& queue);
    // Waits (pumping the Qt event loop) until at least `count` jobs have been captured.
    static bool waitForJobs(const QString& queue, int count, int timeoutMs = 20000);
};

// Answers the next real QPrintDialog: picks `queue` in its "printers" combo box and accepts, or
// cancels it. Call before the code that opens the dialog.
class PrintDialogDriver {
public:
    static void chooseNext(const QString& queue);
    static void cancelNext();
};
