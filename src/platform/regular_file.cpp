/*
 * Opens paths as regular files only and turns errno codes into text. It also identifies files by
 * device and inode, so a name and a descriptor can be compared.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {
FileId id_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }
}  // namespace

OpenedFile open_regular(const QString& path, int flags, mode_t mode) {
    OpenedFile out;
    const QByteArray native = QFile::encodeName(path);
    out.fd = ::open(native.constData(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (out.fd < 0) {
        out.error = errno;
        return out;
    }
    // The type is checked through fstat on the opened descriptor, so it describes the very file
    // that was opened, not whatever the name points to later.
    if (::fstat(out.fd, &out.status) != 0)
        out.error = errno;
    else if (S_ISDIR(out.status.st_mode))
        out.error = EISDIR;
    else if (!S_ISREG(out.status.st_mode))
        out.error = EINVAL;
    // On any failure the descriptor is closed and fd reset, so the caller owns no descriptor when
    // error is nonzero.
    if (out.error != 0) {
        ::close(out.fd);
        out.fd = -1;
    }
    return out;
}

QString file_error_text(int code) {
    if (code == EINVAL) return QStringLiteral("not a regular file");
    return QString::fromLocal8Bit(std::strerror(code));
}

std::optional<FileId> file_id(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return id_of(st);
}

std::optional<FileId> file_id(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return id_of(st);
}

}  // namespace platform
