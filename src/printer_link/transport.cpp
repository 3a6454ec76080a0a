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
constexpr qsizetype kShortPiece = 32;  // pieces shorter than this get 32 blanks on the USB road
constexpr qint64 kCopyBlock = 1 << 20;

QString command_line(const QString& shellPath) {
    return executable + QStringLiteral(" -P ") + Printer_Name + QLatin1Char(' ') + shellPath;
}

// The argument vector behind command_line(): the program and options come from `executable`.
QStringList spooler_arguments(const QString& nativePath) {
    QStringList args = executable.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    args << QStringLiteral("-P") << Printer_Name << nativePath;
    return args;
}

QByteArray run_spooler(const QString& shellPath, const QString& nativePath) {
    outgoing = command_line(shellPath);
    return Shell_USB(outgoing, spooler_arguments(nativePath));
}

void consume_quick_mode(const char* emptyLine) {
    if (!quick_mode) return;
    quick_mode = false;
    if (!incoming.isEmpty())
        Establish_Status(incoming);
    else
        display_msg(QString::fromLatin1(emptyLine));
}

// Appends a whole file to the spool in blocks, so a large file never sits in memory twice.
bool append_file(QFile& spool, const QString& shellPath) {
    const platform::FileItem item = platform::FileItem::fromShellPath(shellPath);
    if (!item.isValid()) return true;
    if (!item.exists()) {
        platform::MessageBox::show(QStringLiteral("read_file unable to find ") + shellPath);
        return true;
    }
    QFile in(item.nativePath());
    if (!in.open(QIODevice::ReadOnly)) return true;
    while (!in.atEnd()) {
        const QByteArray block = in.read(kCopyBlock);
        if (block.isEmpty()) break;
        if (spool.write(block) != block.size()) return false;
    }
    return true;
}

// After a delivery the spool must not lead the next job: delete it, or at least empty it.
void discard_spool(const QString& spoolPath) {
    if (QFile::remove(spoolPath) || !QFile::exists(spoolPath)) return;
    QFile f(spoolPath);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    display_msg(QStringLiteral("Could not delete or empty the spool file ") + spoolPath);
}
}  // namespace

QString spool_file_path() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(docs);
    return docs + QStringLiteral("/temp.tmp");
}

void Transmit(const QByteArray& data, qint64 mode, bool send) {
    const QString spoolPath = spool_file_path();
    QFile spool(spoolPath);
    if (!spool.open(QIODevice::WriteOnly | QIODevice::Append,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        display_msg(QStringLiteral("Error creating/appending to TextOutputStream"));
        return;
    }
    bool written;
    if (mode == 1) {
        written = append_file(spool, QString::fromUtf8(data));
    } else if (Current_Port == QLatin1String("USB") && textchars::characterCount(data) < kShortPiece) {
        written = spool.write(QByteArray(kShortPiece, ' ')) == kShortPiece &&
                  spool.write(data) == data.size();
    } else {
        written = spool.write(data) == data.size();
    }
    spool.close();
    if (!written || spool.error() != QFileDevice::NoError)
        display_msg(QStringLiteral("Error writing to/closing TextOutputStream"));
    if (!send) return;

    const platform::FileItem item = platform::FileItem::fromNativePath(spoolPath);
    if (Current_Port == QLatin1String("USB")) {
        if (!item.exists() || item.lastErrorCode() != 0) {
            platform::MessageBox::show(QStringLiteral("No file selected, Print aborted"));
            return;
        }
        incoming = run_spooler(item.shellPath(), item.nativePath());
        consume_quick_mode("Transmit - Quick Mode No data read from printer");
        discard_spool(spoolPath);
    } else if (Current_Port == QLatin1String("IP")) {
        if (!item.exists() || item.lastErrorCode() != 0) return;
        QByteArray job;
        {
            QFile f(spoolPath);
            if (f.open(QIODevice::ReadOnly)) job = f.readAll();
        }
        if (!job.isEmpty()) {
            platform::TcpSocket* socket = frmKvel::instance()->TCPSocket1;
            if (!socket->isConnected() && TCP_Flag) Open_TCP();
            if (socket->isConnected())
                socket->write(job);
            else
                display_msg(QStringLiteral("Job not sent: no TCP connection to ") + IP_Address);
        }
        job.clear();
        discard_spool(spoolPath);
    } else if (Current_Port == QLatin1String("PAR") || Current_Port == QLatin1String("SER")) {
        return;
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
    const platform::FileItem item = platform::FileItem::fromShellPath(shellPath);
    if (!item.isValid()) return {};
    if (!item.exists()) {
        platform::MessageBox::show(QStringLiteral("read_file unable to find ") + shellPath);
        return {};
    }
    return item.readAll().value_or(QByteArray());
}

QByteArray Shell_USB(const QString& command, const QStringList& arguments) {
    frmKvel::instance()->repaint();
    if (!Kvel) Kvel = std::make_unique<platform::ShellRunner>();
    const QStringList args = arguments.mid(1);
    const platform::ShellRunner::Result r = Kvel->execute(arguments.value(0), args);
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
    incoming = run_spooler(file_name, item.nativePath());
    consume_quick_mode("Send Known File - Quick Mode No data read from printer");
}

void Send_File() {
    const auto chosen = platform::FileDialog::getOpenFile(
        platform::FileType{QStringLiteral("text/txt"), QStringLiteral("text"), QStringLiteral("txt")});
    if (!chosen) {
        platform::MessageBox::show(QStringLiteral("No file selected, Print aborted"));
        return;
    }
    const platform::FileItem item = platform::FileItem::fromNativePath(*chosen);
    file_name = item.shellPath();
    incoming = run_spooler(file_name, item.nativePath());
    consume_quick_mode("Send Known File - Quick Mode No data read from printer");
}

}  // namespace Kvel_Systems
