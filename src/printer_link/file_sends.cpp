/*
 * Queues whole files, PCX tests and graphics prints as pending printer jobs, taking the file from
 * a path, a URL or the open dialog. Download_file, pcx_test and Print_Graphics first run a copy
 * guard, then repeat their sends while copy_due allows. queue_file reads the file whole and either
 * sends it as a job of its own or appends each copy, sending only at the last. graphics_file
 * checks the file exists and is readable before any header is queued.
 */
#include <optional>

#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "platform/message_box.h"
#include "printer_link/graphics_file.h"
#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

namespace {
// Reads the file whole and queues it: once as a job of its own (no `copies`), or once per copy
// up to `copies` with the last copy sending the job. A file that cannot be read gets its log
// line instead.
void queue_file(const platform::FileItem& item, const QString& shown,
                std::optional<qint64> copies) {
    // The file is read only if it exists and reports no error code; otherwise the log line below
    // gives that code.
    std::optional<QByteArray> content;
    if (item.exists() && item.lastErrorCode() == 0) content = item.readAll();
    if (!content) {
        display_msg(shown +
                    QStringLiteral(" not found, file download canceled. Open file error #") +
                    QString::number(item.lastErrorCode()));
        return;
    }
    if (!copies) {
        Transmit(*content, 0, true, Piece::Bytes);
        return;
    }
    // Num_Copies is read afresh each turn; every copy is appended to the same pending job and only
    // copy Num_Copies sends it, so 3 copies leave as one job holding the bytes three times.
    for (qint64 i = 1; copy_due(i, *copies); ++i)
        Transmit(*content, 0, i == Num_Copies, Piece::Bytes);
}
}  // namespace

// Mode 1 takes a shell path, 2 a URL, and any other value a native path; an empty path opens the
// dialog instead, and a canceled dialog leaves item default-constructed.
void Download_file(const QString& path, qint64 pathMode) {
    platform::FileItem item;
    if (path.isEmpty()) {
        if (const auto chosen = platform::FileDialog::getOpenFile(std::nullopt))
            item = platform::FileItem::fromNativePath(*chosen);
    } else if (pathMode == 1) {
        item = platform::FileItem::fromShellPath(path);
    } else if (pathMode == 2) {
        item = platform::FileItem::fromUrl(path);
    } else {
        item = platform::FileItem::fromNativePath(path);
    }
    if (!item.isValid()) {
        display_msg(QStringLiteral("Download file canceled."));
        return;
    }
    // The guard weighs one copy as the file's length alone.
    const std::optional<qint64> copies = copies_for_one_job(item.length());
    if (!copies) return;
    // The log names the file by the path as given, or by its native path when it was picked.
    queue_file(item, path.isEmpty() ? item.nativePath() : path, copies);
}

void Config_Test() {
    if (Num_Copies < 1) return;
    Download_file(QStringLiteral("lang_config.txt"), 3);
}

void Other_test() {
    const auto chosen = platform::FileDialog::getOpenFile(std::nullopt);
    if (!chosen) {
        platform::MessageBox::show(QStringLiteral("No file selected, Print aborted"));
        return;
    }
    // The picked file's shell path is kept in the shared file_name before it is sent in mode 1.
    file_name = platform::FileItem::fromNativePath(*chosen).shellPath();
    Download_file(file_name, 1);
}

std::optional<platform::FileItem> graphics_file(const QString& shellPath) {
    const platform::FileItem item = platform::FileItem::fromShellPath(shellPath);
    if (!item.exists()) {
        platform::MessageBox::show(QStringLiteral("Cannot find file ") + shellPath);
        return std::nullopt;
    }
    if (const int code = item.lastErrorCode(); code != 0) {
        platform::MessageBox::show(QStringLiteral("Cannot read file ") + shellPath +
                                   QStringLiteral(". Open file error #") + QString::number(code));
        return std::nullopt;
    }
    return item;
}

void pcx_test(const QString& file) {
    const platform::FileItem item = platform::FileItem::fromNativePath(file);
    const QByteArray header = "<pcx><G" + QByteArray::number(item.length()) + '>';
    // Each copy is two jobs, so two spooler runs on the print-queue road.
    const std::optional<qint64> copies = copies_for_spooler_runs(2);
    if (!copies) return;
    for (qint64 i = 1; copy_due(i, *copies); ++i) {
        Transmit(header, 0, false);
        queue_file(item, file, std::nullopt);
        Transmit("<p>", 0, true);
    }
}

void Print_Graphics(const QString& shellPath) {
    const std::optional<platform::FileItem> file = graphics_file(shellPath);
    if (!file) return;
    const platform::FileItem& item = *file;
    const QByteArray header =
        '<' + graphics_file_type.toUtf8() + "><G" + QByteArray::number(item.length()) + '>';
    // One copy is the header, the file and the three bytes of "<p>": a 1000-byte pcx file gets the
    // 12-byte header "<pcx><G1000>", so 1015 bytes per copy.
    const std::optional<qint64> copies = copies_for_one_job(header.size() + item.length() + 3);
    if (!copies) return;
    for (qint64 i = 1; copy_due(i, *copies); ++i) {
        Transmit(header, 0, false);
        Transmit(shellPath.toUtf8(), 1, false);
        // Only the copy numbered Num_Copies sends the job, so all copies leave together.
        Transmit("<p>", 0, i == Num_Copies);
    }
}

}  // namespace Kvel_Systems
