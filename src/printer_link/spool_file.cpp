#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

#include "platform/regular_file.h"
#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

namespace {
constexpr mode_t kOwnerOnly = 0600;  // wireless keys pass through the spool
const QString kNoDocuments = QStringLiteral("there is no Documents folder for the spool file");

// This run's hold on the spool: an flock on the lock file beside it, kept until the program
// ends (the system drops it then, even after a crash, so no stale lock is left behind).
struct Hold {
    int fd = -1;
    platform::FileId file;
};
Hold hold;

// Opens `path` without following a link at it and without waiting on a pipe or device, then
// takes it only if it is a regular file of this user's own with no other name, made owner-only.
// Returns the descriptor, or -1 with `why` set (left empty when the file is simply absent and
// `flags` does not create it).
int open_checked(const QString& path, int flags, QString& why) {
    const platform::OpenedFile opened =
        platform::open_regular(path, flags | O_NOFOLLOW, kOwnerOnly);
    const int code = opened.error;
    const struct stat& st = opened.status;
    if (code == ENOENT && !(flags & O_CREAT)) return -1;
    if (code == ELOOP)
        why = path + QStringLiteral(" is a symbolic link");
    else if (code == EINVAL || code == ENXIO)  // ENXIO: a pipe with no reader, or a device
        why = path + QStringLiteral(" is ") + platform::file_error_text(EINVAL);
    else if (code != 0)
        why = path + QStringLiteral(": ") + platform::file_error_text(code);
    else if (st.st_uid != ::geteuid())
        why = path + QStringLiteral(" belongs to another user");
    else if (st.st_nlink > 1)
        why = path + QStringLiteral(" has another name (a hard link)");
    else if ((st.st_mode & 07777) != kOwnerOnly && ::fchmod(opened.fd, kOwnerOnly) != 0)
        why = path + QStringLiteral(": ") + platform::file_error_text(errno);
    if (why.isEmpty()) return opened.fd;
    if (opened.fd >= 0) ::close(opened.fd);
    return -1;
}

void release_hold() {
    if (hold.fd >= 0) ::close(hold.fd);
    hold = {};
}

// Takes this run's hold on the spool, or confirms that it still has it; why not otherwise.
QString claim(const QString& spool) {
    const QString lockPath = spool + QStringLiteral(".lock");
    if (hold.fd >= 0 && platform::file_id(lockPath) == hold.file) return {};
    // The lock file went (or this is the first use): what counts is a lock on what the name
    // is now.
    release_hold();
    for (int attempt = 0; attempt < 3; ++attempt) {
        QString why;
        const int fd = open_checked(lockPath, O_RDWR | O_CREAT, why);
        if (fd < 0) return why;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            ::close(fd);
            if (code == EWOULDBLOCK)
                return spool + QStringLiteral(" is in use by another running copy of ") +
                       QCoreApplication::applicationName();
            return lockPath + QStringLiteral(": ") + platform::file_error_text(code);
        }
        // Replaced between the open and the lock: the lock would guard a file nobody opens.
        const std::optional<platform::FileId> mine = platform::file_id(fd);
        if (mine && platform::file_id(lockPath) == mine) {
            hold = {fd, *mine};
            return {};
        }
        ::close(fd);
    }
    return lockPath + QStringLiteral(" keeps being replaced");
}
}  // namespace

// An empty path when there is no Documents folder to be had; the open then fails and is logged.
QString spool_file_path() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) return {};
    QDir().mkpath(docs);
    return docs + QStringLiteral("/temp.tmp");
}

QString claim_spool() {
    const QString spool = spool_file_path();
    return spool.isEmpty() ? kNoDocuments : claim(spool);
}

OpenedSpool open_spool(SpoolUse use) {
    OpenedSpool out;
    out.refusal = claim_spool();
    if (!out.refusal.isEmpty()) return out;
    const QString spool = spool_file_path();
    const bool append = use == SpoolUse::Append;
    const int fd =
        open_checked(spool, append ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY, out.refusal);
    if (fd < 0) return out;
    // Only a pipe or device could block; a regular file reads and writes as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::ReadOnly,
                    QFileDevice::AutoCloseHandle)) {
        out.refusal = spool + QStringLiteral(": ") + file->errorString();
        ::close(fd);
        return out;
    }
    out.file = std::move(file);
    return out;
}

QString remove_spool() {
    if (!claim_spool().isEmpty()) return {};
    const QString spool = spool_file_path();
    QString why;
    int fd = open_checked(spool, O_RDONLY, why);
    if (fd < 0) return {};
    ::close(fd);
    const QByteArray native = QFile::encodeName(spool);
    if (::unlink(native.constData()) == 0) return {};
    const int code = errno;
    // Undeletable (a folder the user may not change): emptied, it leads no later job.
    fd = open_checked(spool, O_WRONLY, why);
    if (fd < 0) return why.isEmpty() ? platform::file_error_text(code) : why;
    if (::ftruncate(fd, 0) != 0) why = platform::file_error_text(errno);
    ::close(fd);
    return why;
}

}  // namespace Kvel_Systems
