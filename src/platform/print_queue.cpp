#include "platform/print_queue.h"

#include <cups/cups.h>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {
PrintQueue::Chooser& chooser() {
    static PrintQueue::Chooser c;
    return c;
}
}  // namespace

void PrintQueue::setChooser(Chooser c) { chooser() = std::move(c); }

std::optional<QString> PrintQueue::choose() {
    if (chooser()) return chooser()();
    QPrinter printer;
    QPrintDialog dialog(&printer, nullptr);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // Only print queues are choices: no "Print to File (PDF)" entry.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // With no queue at all Qt falls back to PDF output and an empty name: nothing was chosen.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return std::nullopt;
    return printer.printerName();
}

PrintQueueFacts PrintQueue::lookup(const QString& queueName) {
    PrintQueueFacts facts;
    facts.name = queueName;
    // An empty name names no queue (libcups would take a missing name as the default one).
    if (queueName.isEmpty()) return facts;
    const QByteArray full = queueName.toUtf8();
    // A CUPS instance is written "queue/instance".
    const qsizetype slash = full.indexOf('/');
    const QByteArray name = slash < 0 ? full : full.left(slash);
    const QByteArray instance = slash < 0 ? QByteArray() : full.mid(slash + 1);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) return facts;
    if (const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options))
        facts.deviceUri = QString::fromUtf8(uri);
    if (const char* model =
            cupsGetOption("printer-make-and-model", dest->num_options, dest->options))
        facts.makeAndModel = QString::fromUtf8(model);
    cupsFreeDests(1, dest);
    return facts;
}

}  // namespace platform
