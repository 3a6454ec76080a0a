#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "platform/message_box.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"
#include "printer_link/text_chars.h"

namespace Kvel_Systems {

namespace {
constexpr qsizetype kShortPiece = 32;   // pieces shorter than this get 32 blanks on the USB road
constexpr qsizetype kMaxCharBytes = 4;  // longest UTF-8 character
constexpr qint64 kCopyBlock = 1 << 20;

void discard_spool(const platform::FileItem& spool);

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

QByteArray run_spooler(const platform::FileItem& file) {
    outgoing = command_line(file.shellPath());
    return Shell_USB(outgoing, spooler_arguments(file.nativePath()));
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
    while (!in.atEnd()) {
        const QByteArray block = in.read(kCopyBlock);
        if (block.isEmpty()) {
            // Cut short, the file would leave behind a header that announced all of it.
            platform::MessageBox::show(QStringLiteral("read_file unable to read ") + shellPath);
            job_damaged = true;
            break;
        }
        if (spool.write(block) != block.size()) return false;
    }
    return true;
}

// Appends one piece to the pending job. False when the spool could not be opened at all.
bool store_piece(const QByteArray& data, qint64 mode, Piece kind) {
    QFile spool(spool_file_path());
    if (!spool.open(QIODevice::WriteOnly | QIODevice::Append,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        display_msg(QStringLiteral("Error creating/appending to TextOutputStream"));
        job_damaged = true;
        return false;
    }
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
    if (!written || spool.error() != QFileDevice::NoError) {
        display_msg(QStringLiteral("Error writing to/closing TextOutputStream"));
        job_damaged = true;
    }
    return true;
}

void deliver_usb(const platform::FileItem& spool) {
    if (!spool.exists() || spool.lastErrorCode() != 0) {
        platform::MessageBox::show(QStringLiteral("No file selected, Print aborted"));
        return;
    }
    incoming = run_spooler(spool);
    consume_quick_mode("Transmit - Quick Mode No data read from printer");
    discard_spool(spool);
}

// The job is read whole and handed to the socket in one write; the socket shares the bytes
// rather than copying them, so the job is held in memory once.
void deliver_ip(const platform::FileItem& spool) {
    if (!spool.exists() || spool.lastErrorCode() != 0) return;
    auto job = std::make_unique<QFile>(spool.nativePath());
    if (job->open(QIODevice::ReadOnly) && job->size() > 0) {
        platform::TcpSocket* socket = frmKvel::instance()->TCPSocket1;
        if (!socket->isConnected() && TCP_Flag) Open_TCP();
        if (!socket->isConnected()) {
            display_msg(QStringLiteral("Job not sent: no TCP connection to ") + IP_Address);
        } else if (spool.remove()) {
            // The open file outlives its name: the socket reads the job as the link drains it,
            // and the next job starts a new spool file.
            socket->writeStream(std::move(job));
            return;
        } else {
            socket->write(job->readAll());  // the name stays, so the file is emptied below
        }
    }
    job.reset();
    discard_spool(spool);
}

// After a delivery the spool must not lead the next job: delete it, or at least empty it.
void discard_spool(const platform::FileItem& spool) {
    if (spool.remove() || !spool.exists()) return;
    QFile f(spool.nativePath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    display_msg(QStringLiteral("Could not delete or empty the spool file ") + spool.nativePath() +
                QStringLiteral(": ") + f.errorString());
}

// A job with a piece missing or cut short would make the printer misread what follows (a
// length tag announcing bytes that never come): it is dropped, and the log says so.
void drop_damaged_job() {
    job_damaged = false;
    if (Current_Port == QLatin1String("USB")) quick_mode = false;  // its one delivery is gone
    discard_spool(platform::FileItem::fromNativePath(spool_file_path()));
    display_msg(QStringLiteral("Job not sent: part of it could not be written to the spool file"));
}
}  // namespace

// An empty path when there is no Documents folder to be had; the open then fails and is logged.
QString spool_file_path() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) return {};
    QDir().mkpath(docs);
    return docs + QStringLiteral("/temp.tmp");
}

void Transmit(const QByteArray& data, qint64 mode, bool send, Piece kind) {
    const bool stored = store_piece(data, mode, kind);
    if (!send) return;
    const bool delivering =
        Current_Port == QLatin1String("USB") || Current_Port == QLatin1String("IP");
    if (delivering && job_damaged) {
        drop_damaged_job();
        return;
    }
    if (!stored) return;

    const platform::FileItem spool = platform::FileItem::fromNativePath(spool_file_path());
    if (Current_Port == QLatin1String("USB")) {
        deliver_usb(spool);
    } else if (Current_Port == QLatin1String("IP")) {
        deliver_ip(spool);
    } else if (Current_Port == QLatin1String("PAR") || Current_Port == QLatin1String("SER")) {
        return;  // the job stays pending
    } else {
        platform::MessageBox::show(QStringLiteral("Interface Unknown, Please Select again."));
    }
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
    frmKvel::instance()->repaint();
    if (!Kvel) Kvel = std::make_unique<platform::ShellRunner>();
    const platform::ShellRunner::Result r = Kvel->execute(arguments.value(0), arguments.mid(1));
    if (r.exitCode != 0) {
        platform::MessageBox::show(QStringLiteral("Could not execute ") + command + QChar(u'\r') +
                                   QStringLiteral("Error Code: ") + QString::number(r.exitCode) +
                                   QChar(u'\r') + r.resultText);
        return {};
    }
    return r.output;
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
    incoming = run_spooler(item);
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
    incoming = run_spooler(item);
    consume_quick_mode("Send Known File - Quick Mode No data read from printer");
}

}  // namespace Kvel_Systems
