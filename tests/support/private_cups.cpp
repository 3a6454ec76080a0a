/*
 * Runs the CUPS command-line tools against the test run's private server to make capture queues,
 * reads back the job files their backend leaves under CONFIGTEST_CUPS_DIR, and answers the next
 * QPrintDialog from a timer. addQueue writes a driver file to a temporary folder and hands it to
 * lpadmin; jobs are later read from capture/<queue> as finished *.bin files. available() checks
 * the environment and lpstat once per process and keeps the answer. Tool failures become gtest
 * failures rather than exceptions, so callers carry on with whatever state is left.
 */
#include "support/private_cups.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
QString captureDir(const QString& queue);
QStringList captureFiles(const QString& queue);
bool runTool(const QString& program, const QStringList& arguments);
QByteArray rawPpd(const QString& makeAndModel);
QDialog* openPrintDialog();
void answerNextPrintDialog(const QString& queue, bool accept);

// A tool run may take 30 s; a print dialog is awaited for 20 s, polled every 20 ms, which is about
// 1000 polls.
constexpr int kToolTimeoutMs = 30000;
constexpr int kDialogWaitMs = 20000;
constexpr int kDialogPollMs = 20;

// Each queue's jobs land in capture/<queue> under the folder that CONFIGTEST_CUPS_DIR names.
QString captureDir(const QString& queue) {
    return qEnvironmentVariable("CONFIGTEST_CUPS_DIR") + QStringLiteral("/capture/") + queue;
}

// Finished jobs only: the backend writes a dot-named temp file and renames it when complete.
QStringList captureFiles(const QString& queue) {
    QDir dir(captureDir(queue));
    QStringList files;
    // Sorted by name so the order is stable. Without QDir::Hidden, dot-named files are skipped
    // even when they end in .bin. A missing folder gives an empty list.
    for (const QString& name : dir.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

bool runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A tool that runs past the limit is killed and counts as failed. A crash or a nonzero exit
    // code also fails.
    const bool finished = process.waitForFinished(kToolTimeoutMs);
    if (!finished) process.kill();
    const bool ok =
        finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // The failure names the command line, Qt's error text and the tool's stderr; the test goes on
    // and the caller gets false.
    if (!ok)
        ADD_FAILURE() << qPrintable(program) << ' ' << qPrintable(arguments.join(' '))
                      << " failed: " << process.errorString().toStdString() << ' '
                      << process.readAllStandardError().toStdString();
    return ok;
}

// A raw queue reports "Local Raw Printer"; a driver file of our own names the model instead.
// Its only filter passes raw jobs through, so no filter package is needed.
QByteArray rawPpd(const QString& makeAndModel) {
    // toLatin1 turns characters outside Latin-1 into '?', which fits the ISOLatin1 encoding the
    // file declares.
    const QByteArray model = makeAndModel.toLatin1();
    // The file's only page size is Letter, with its imageable area and paper dimension; the model
    // name fills ModelName, ShortNickName and NickName.
    return QByteArrayLiteral(
               "*PPD-Adobe: \"4.3\"\n"
               "*FormatVersion: \"4.3\"\n"
               "*FileVersion: \"1.0\"\n"
               "*LanguageVersion: English\n"
               "*LanguageEncoding: ISOLatin1\n"
               "*PCFileName: \"CAPTURE.PPD\"\n"
               "*Manufacturer: \"Kvel\"\n"
               "*Product: \"(Capture)\"\n") +
           "*ModelName: \"" + model + "\"\n" + "*ShortNickName: \"" + model + "\"\n" +
           "*NickName: \"" + model + "\"\n" +
           "*PSVersion: \"(3010.000) 0\"\n"
           "*ColorDevice: False\n"
           "*cupsFilter: \"application/vnd.cups-raw 0 -\"\n"
           "*OpenUI *PageSize: PickOne\n"
           "*DefaultPageSize: Letter\n"
           "*PageSize Letter/Letter: \"\"\n"
           "*CloseUI: *PageSize\n"
           "*DefaultImageableArea: Letter\n"
           "*ImageableArea Letter/Letter: \"0 0 612 792\"\n"
           "*DefaultPaperDimension: Letter\n"
           "*PaperDimension Letter/Letter: \"612 792\"\n";
}

QDialog* openPrintDialog() {
    // Only a visible top-level QPrintDialog counts, and the first one found wins; the result is
    // null when none is showing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QPrintDialog")) return qobject_cast<QDialog*>(w);
    return nullptr;
}

// Polls from the event loop, so it also runs inside the dialog's own exec().
void answerNextPrintDialog(const QString& queue, bool accept) {
    // The timer is parented to the application, so it outlives this call and keeps firing inside
    // the dialog's exec() loop; it deletes itself once it has answered or given up.
    auto* timer = new QTimer(QCoreApplication::instance());
    // The clock is shared so every timeout call measures from the same start.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, queue, accept] {
        QDialog* dialog = openPrintDialog();
        if (!dialog) {
            // Before the 20 s limit, a tick with no dialog just returns and polls again; after it,
            // the wait ends with a test failure.
            if (clock->elapsed() > kDialogWaitMs) {
                ADD_FAILURE() << "no print dialog opened within " << kDialogWaitMs << " ms";
                timer->deleteLater();
                timer->stop();
            }
            return;
        }
        // The timer is stopped before the dialog is touched, so accept() or reject() running the
        // event loop does not fire this slot again.
        timer->stop();
        timer->deleteLater();
        if (!accept) {
            dialog->reject();
            return;
        }
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        // A missing "printers" combo box or an unlisted name gives -1, and the dialog is rejected
        // with a failure.
        const int index = printers ? printers->findText(queue, Qt::MatchExactly) : -1;
        if (index < 0) {
            ADD_FAILURE() << "queue " << qPrintable(queue) << " not in the print dialog";
            dialog->reject();
            return;
        }
        // The queue is selected before accept(), so the dialog ends with this queue as its
        // printer.
        printers->setCurrentIndex(index);
        dialog->accept();
    });
    timer->start(kDialogPollMs);
}
}  // namespace

bool PrivateCups::available() {
    // Computed once per process: later calls return the stored answer even if the server starts or
    // stops afterwards.
    static const bool answers = [] {
        // Unless both variables are set, the server counts as absent and lpstat never runs.
        if (qEnvironmentVariableIsEmpty("CONFIGTEST_CUPS_DIR") ||
            qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            return false;
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        // lpstat -r must finish in time, exit with 0 and print "is running".
        return lpstat.waitForFinished(kToolTimeoutMs) && lpstat.exitCode() == 0 &&
               lpstat.readAllStandardOutput().contains("is running");
    }();
    return answers;
}

QString PrivateCups::addQueue(const QString& name, const QString& deviceUri,
                              const QString& makeAndModel) {
    // The process id keeps queue names apart between test processes that share the server; name
    // "usb" in process 4242 gives "usb_4242".
    const QString queue =
        name + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid());
    // Captures left by an earlier queue of the same name are cleared, so capturedJobs starts
    // empty.
    QDir(captureDir(queue)).removeRecursively();
    // The temporary folder and the driver file only need to last until lpadmin returns; both are
    // removed when this function ends.
    QTemporaryDir tmp;
    const QString ppd = tmp.filePath(QStringLiteral("capture.ppd"));
    QFile file(ppd);
    // On a failed write the queue name is still returned, although no queue was made.
    if (!file.open(QIODevice::WriteOnly) || file.write(rawPpd(makeAndModel)) < 0) {
        ADD_FAILURE() << "cannot write " << qPrintable(ppd);
        return queue;
    }
    file.close();
    // -E enables the queue and lets it accept jobs, -v sets the capture device, -P installs the
    // driver file. A failure is only recorded, so the name is returned either way.
    runTool(QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"), deviceUri,
             QStringLiteral("-P"), ppd});
    return queue;
}

void PrivateCups::removeQueue(const QString& queue) {
    // Deletes the queue first, then its captured files.
    runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
    QDir(captureDir(queue)).removeRecursively();
}

void PrivateCups::rejectJobs(const QString& queue) {
    // The queue stops accepting new jobs but stays defined.
    runTool(QStringLiteral("cupsreject"), {queue});
}

QList<QByteArray> PrivateCups::capturedJobs(const QString& queue) {
    QList<QByteArray> jobs;
    for (const QString& path : captureFiles(queue)) {
        QFile f(path);
        // An unreadable file still holds its place as an empty entry, so the count matches the
        // finished files.
        jobs << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return jobs;
}

bool PrivateCups::waitForJobs(const QString& queue, int count, int timeoutMs) {
    // Only finished files count, so a job still being written does not end the wait early.
    return QTest::qWaitFor([&] { return captureFiles(queue).size() >= count; }, timeoutMs);
}

void PrintDialogDriver::chooseNext(const QString& queue) { answerNextPrintDialog(queue, true); }

void PrintDialogDriver::cancelNext() { answerNextPrintDialog(QString(), false); }
