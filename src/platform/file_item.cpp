#include "platform/file_item.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>

#include "platform/regular_file.h"

namespace platform {

namespace {
// Characters that a shell would read as something other than part of the word.
bool needsEscape(QChar c) {
    static const QString special = QStringLiteral(" \t\n'\"\\$`!&*()[]{};<>?|#~");
    return special.contains(c);
}
}  // namespace

QString FileItem::applicationFolder() { return QCoreApplication::applicationDirPath(); }

QString FileItem::resolve(const QString& path) {
    if (path.startsWith(QLatin1Char('/'))) return QDir::cleanPath(path);
    if (!path.contains(QLatin1Char('/'))) return applicationFolder() + QLatin1Char('/') + path;
    return QDir::cleanPath(QLatin1Char('/') + path);
}

FileItem FileItem::fromNativePath(const QString& path) {
    FileItem item;
    if (path.isEmpty()) return item;
    item.path_ = resolve(path);
    item.valid_ = true;
    return item;
}

FileItem FileItem::fromShellPath(const QString& shellPath) {
    return fromNativePath(fromShellForm(shellPath));
}

FileItem FileItem::fromUrl(const QString& url) {
    const QUrl u(url);
    if (!u.isValid() || !u.isLocalFile()) return {};
    return fromNativePath(u.toLocalFile());
}

QString FileItem::toShellForm(const QString& nativePath) {
    QString out;
    out.reserve(nativePath.size() + 8);
    for (QChar c : nativePath) {
        if (needsEscape(c)) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString FileItem::fromShellForm(const QString& shellPath) {
    QString out;
    out.reserve(shellPath.size());
    for (qsizetype i = 0; i < shellPath.size(); ++i) {
        if (shellPath[i] == QLatin1Char('\\') && i + 1 < shellPath.size()) ++i;
        out += shellPath[i];
    }
    return out;
}

bool FileItem::exists() const { return valid_ && QFileInfo::exists(path_); }

QString FileItem::name() const { return valid_ ? QFileInfo(path_).fileName() : QString(); }

qint64 FileItem::length() const {
    if (!valid_) return 0;
    const QFileInfo info(path_);
    return info.isFile() ? info.size() : 0;
}

// Opened without blocking, so a named pipe picked as a file cannot hang the program.
int FileItem::lastErrorCode() const {
    if (!valid_) return ENOENT;
    const OpenedFile opened = open_regular(path_, O_RDONLY);
    if (opened.error == 0) ::close(opened.fd);
    return opened.error;
}

QString FileItem::errorText(int code) {
    if (code == 0) return QStringLiteral("it could not be read whole");  // a failure after the open
    return file_error_text(code);
}

bool FileItem::remove() const { return valid_ && QFile::remove(path_); }

// Reads through the descriptor that was checked, so nothing swapped in after the check (a pipe
// in the file's place) is read instead.
std::optional<QByteArray> FileItem::readAll() const {
    if (!valid_) return std::nullopt;
    const OpenedFile opened = open_regular(path_, O_RDONLY);
    if (opened.error != 0) return std::nullopt;
    QFile f;
    if (!f.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return std::nullopt;
    }
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return data;
}

}  // namespace platform
