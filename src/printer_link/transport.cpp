#include <QFile>
#include <utility>

#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "platform/message_box.h"
#include "platform/regular_file.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"
#include "printer_link/text_chars.h"

namespace Kvel_Systems {

namespace {
constexpr qsizetype kShortPiece = 32;   // pieces shorter than this get 32 blanks on the USB road
constexpr qsizetype kMaxCharBytes = 4;  // longest UTF-8 character
constexpr qint64 kCopyBlock = 1 << 20;

void discard_spool();

// The job of this send does not leave: kept as the send's outcome, and logged.
void not_sent(const QString& why) {
    job_not_sent = why;
    display_msg(QStringLiteral("Job not sent: ") + why);
}

// Only a piece of fewer than 32 * 4 bytes can have fewer than 32 characters, so a large piece
// is never walked.
bool is_short_piece(const QByteArray& data, Piece kind) {
    if (data.size() < kShortPiece) return true;
    if (kind == Piece::Bytes || data.size() >= kShortPiece * kMaxCharBytes) return false;
    return textchars::characterCount(data) < kShortPiece;
}

QString command_line(const QString& shellPath) {
    return executable + QStringLiteral(" -P ") + Printer_Name + QLatin1Char(' ') + shellPath;
}

// The argument vector behind command_line(): the program and options come from `executable`,
// the queue name and the path stay single arguments whatever they contain.
QStringList spooler_arguments(const QString& nativePath) {
    QStringList args = executable.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    args << QStringLiteral("-P") << Printer_Name << nativePath;
    return args;
}

// Shell_USB, with the whole result: a failure is shown in a box and gives no output.
platform::ShellRunner::Result run_shell(const QString& command, const QStringList& arguments) {
    frmKvel::instance()->repaint();
    if (!Kvel) Kvel = std::make_unique<platform::ShellRunner>();
    platform::ShellRunner::Result r = Kvel->execute(arguments.value(0), arguments.mid(1));
    if (r.exitCode != 0) {
        platform::MessageBox::show(QStringLiteral("Could not execute ") + command + QChar(u'\r') +
                                   QStringLiteral("Error Code: ") + QString::number(r.exitCode) +
                                   QChar(u'\r') + r.resultText);
        r.output.clear();
    }
    return r;
}

// Runs the spooler on the file and keeps its output in `incoming`.
void run_spooler(const platform::FileItem& file) {
    outgoing = command_line(file.shellPath());
    const platform::ShellRunner::Result r =
        run_shell(outgoing, spooler_arguments(file.nativePath()));
    incoming = r.output;
    job_not_sent =
        r.exitCode == 0
            ? QString()
            : QStringLiteral("the spooler command failed (Error Code: %1)").arg(r.exitCode);
}

void consume_quick_mode(const char* emptyLine) {
    if (!quick_mode) return;
    quick_mode = false;
    if (!incoming.isEmpty())
        Establish_Status(incoming);
    else
        display_msg(QString::fromLatin1(emptyLine));
}

// Opens the file of a file piece. No box when no file item can be formed; a missing file has
// its own box, and one that exists but cannot be read (a folder, no permission) says so.
bool open_piece_file(const QString& shellPath, QFile& in) {
    const platform::FileItem item = platform::FileItem::fromShellPath(shellPath);
    if (!item.isValid()) return false;
    if (!item.exists()) {
        platform::MessageBox::show(QStringLiteral("read_file unable to find ") + shellPath);
        return false;
    }
    in.setFileName(item.nativePath());
    if (item.lastErrorCode() != 0 || !in.open(QIODevice::ReadOnly)) {
        platform::MessageBox::show(QStringLiteral("read_file unable to read ") + shellPath);
        return false;
    }
    return true;
}

// Appends a whole file to the spool in blocks, so a large file never sits in memory. False only
// when the spool could not be written.
bool append_file(QFile& spool, const QString& shellPath) {
    QFile in;
    if (!open_piece_file(shellPath, in)) return true;
    // The spool itself as a file piece would read back what it appends, without end.
    if (const auto spoolId = platform::file_id(spool.handle());
        spoolId && platform::file_id(in.handle()) == spoolId) {
        platform::MessageBox::show(QStringLiteral("read_file unable to read ") + shellPath);
        return true;
    }
    while (!in.atEnd()) {
        const QByteArray block = in.read(kCopyBlock);
        if (block.isEmpty()) {
            // Cut short, the file would leave behind a header that announced all of it.
            platform::MessageBox::show(QStringLiteral("read_file unable to read ") + shellPath);
            damage_job(QStringLiteral("part of it could not be read from ") + shellPath);
            break;
        }
        if (spool.write(block) != block.size()) return false;
    }
    return true;
}

// Appends one piece to the pending job. False when the spool could not be opened at all.
bool store_piece(const QByteArray& data, qint64 mode, Piece kind) {
    const std::unique_ptr<QFile> opened = spool_for_pieces();
    if (!opened) return false;
    QFile& spool = *opened;
    bool written;
    if (mode == 1) {
        written = append_file(spool, QString::fromUtf8(data));
    } else if (Current_Port == QLatin1String("USB") && is_short_piece(data, kind)) {
        written = spool.write(QByteArray(kShortPiece, ' ')) == kShortPiece &&
                  spool.write(data) == data.size();
    } else {
        written = spool.write(data) == data.size();
    }
    spool.close();
    if (!written || spool.error() != QFileDevice::NoError) piece_not_stored();
    return true;
}

// The spool to hand on, or null: absent, or refused (then the job is not sent, and says why).
std::unique_ptr<QFile> spool_to_deliver() {
    OpenedSpool opened = open_spool(SpoolUse::ReadBack);
    if (!opened.refusal.isEmpty())
        not_sent(opened.refusal);
    else if (!opened.file)
        job_not_sent = QStringLiteral("the spool file is missing");
    return std::move(opened.file);
}

// The spool stays open while lpr runs, so what lpr is handed is the file just checked (unless
// the owner of the Documents folder swaps it in that moment).
void deliver_usb() {
    const std::unique_ptr<QFile> spool = spool_to_deliver();
    if (!spool) {
        platform::MessageBox::show(QStringLiteral("No file selected, Print aborted"));
        return;
    }
    run_spooler(platform::FileItem::fromNativePath(spool_file_path()));
    consume_quick_mode("Transmit - Quick Mode No data read from printer");
    discard_spool();
}

// The job is read whole and handed to the socket in one write; the socket shares the bytes
// rather than copying them, so the job is held in memory once.
void deliver_ip() {
    std::unique_ptr<QFile> job = spool_to_deliver();
    if (!job) return;
    if (job->size() > 0) {
        platform::TcpSocket* socket = frmKvel::instance()->TCPSocket1;
        if (!socket->isConnected() && TCP_Flag) Open_TCP();
        if (!socket->isConnected()) {
            not_sent(QStringLiteral("no TCP connection to ") + IP_Address);
        } else if (QFile::remove(spool_file_path())) {
            // The open file outlives its name: the socket reads the job as the link drains it,
            // and the next job starts a new spool file.
            socket->writeStream(std::move(job));
            return;
        } else {
            socket->write(job->readAll());  // the name stays, so the file is emptied below
        }
    }
    job.reset();
    discard_spool();
}

// After a delivery the spool must not lead the next job.
void discard_spool() {
    if (const QString why = remove_spool(); !why.isEmpty())
        display_msg(QStringLiteral("Could not delete or empty the spool file ") +
                    spool_file_path() + QStringLiteral(": ") + why);
}

// A job with a piece missing or cut short would make the printer misread what follows (a
// length tag announcing bytes that never come): it is dropped, and the log says so.
void drop_damaged_job() {
    const QString why = std::exchange(job_damage, {});
    if (Current_Port == QLatin1String("USB")) quick_mode = false;  // its one delivery is gone
    discard_spool();
    not_sent(why);
}
}  // namespace

void damage_job(const QString& why) {
    if (!job_damaged()) job_damage = why;
}

std::unique_ptr<QFile> spool_for_pieces() {
    OpenedSpool opened = open_spool(SpoolUse::Append);
    if (!opened.file) {
        display_msg(QStringLiteral("Error creating/appending to TextOutputStream: ") +
                    opened.refusal);
        damage_job(opened.refusal);
    }
    return std::move(opened.file);
}

void piece_not_stored() {
    display_msg(QStringLiteral("Error writing to/closing TextOutputStream"));
    damage_job(QStringLiteral("part of it could not be written to the spool file"));
}

void Transmit(const QByteArray& data, qint64 mode, bool send, Piece kind) {
    const bool stored = store_piece(data, mode, kind);
    if (!send) return;
    job_not_sent.clear();
    const bool delivering =
        Current_Port == QLatin1String("USB") || Current_Port == QLatin1String("IP");
    if (delivering && job_damaged()) {
        drop_damaged_job();
        return;
    }
    // A road that keeps the job keeps it damaged: it can never leave whole.
    if (job_damaged()) job_not_sent = job_damage;
    if (!stored) return;

    if (Current_Port == QLatin1String("USB")) {
        deliver_usb();
    } else if (Current_Port == QLatin1String("IP")) {
        deliver_ip();
    } else if (Current_Port == QLatin1String("PAR") || Current_Port == QLatin1String("SER")) {
        return;  // the job stays pending
    } else {
        job_not_sent = QStringLiteral("the interface is unknown");
        platform::MessageBox::show(QStringLiteral("Interface Unknown, Please Select again."));
    }
}

void end_unsent_job(const QString& failed) {
    display_msg(failed + job_not_sent + QLatin1Char('.'));
    printer_ready();
}

void Transmit_Unicode(const QByteArray& data, qint64 mode, bool send) {
    Transmit(Unicode(data), mode, send);
}

QByteArray Unicode(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype pos = 0; pos < text.size();) {
        const qsizetype n = textchars::characterLength(text, pos);
        out.append(text.constData() + pos, n);
        out.append('\0');
        pos += n;
    }
    return out;
}

QByteArray read_file(const QString& shellPath) {
    QFile in;
    if (!open_piece_file(shellPath, in)) return {};
    QByteArray content = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        platform::MessageBox::show(QStringLiteral("read_file unable to read ") + shellPath);
        return {};
    }
    return content;
}

QByteArray Shell_USB(const QString& command, const QStringList& arguments) {
    return run_shell(command, arguments).output;
}

void Send_Known_File(const QString& shellPath) {
    if (shellPath.isEmpty()) {
        platform::MessageBox::show(
            QStringLiteral("No file name passed as a parameter, Print aborted"));
        return;
    }
    const platform::FileItem item = platform::FileItem::fromShellPath(shellPath);
    if (!item.exists()) {
        platform::MessageBox::show(QStringLiteral("Cannot find file ") + shellPath);
        return;
    }
    file_name = item.shellPath();
    run_spooler(item);
    consume_quick_mode("Send Known File - Quick Mode No data read from printer");
}

void Send_File() {
    const auto chosen = platform::FileDialog::getOpenFile(platform::FileType{
        QStringLiteral("text/txt"), QStringLiteral("text"), QStringLiteral("txt")});
    if (!chosen) {
        platform::MessageBox::show(QStringLiteral("No file selected, Print aborted"));
        return;
    }
    const platform::FileItem item = platform::FileItem::fromNativePath(*chosen);
    file_name = item.shellPath();
    run_spooler(item);
    consume_quick_mode("Send Known File - Quick Mode No data read from printer");
}

}  // namespace Kvel_Systems
