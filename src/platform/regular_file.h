#pragma once
// Opening a file that is to be read or written as a plain file, without ever waiting on what
// else may be found at its name, and telling files apart by what they are rather than by name.
#include <sys/stat.h>

#include <QString>
#include <optional>

namespace platform {

struct OpenedFile {
    int fd = -1;            // open when error is 0
    int error = 0;          // an errno code
    struct stat status {};  // the open file's
};
// Opens `path` with the open(2) `flags` (and `mode` for a file it creates), adding O_CLOEXEC and
// O_NONBLOCK so that a named pipe or device found there cannot block the call; the descriptor
// keeps O_NONBLOCK, which changes nothing for a regular file. Only a regular file is kept: a
// pipe, socket or device has no content to send, or never ends. Otherwise nothing is left open
// and the error is the open's, EISDIR for a folder, or EINVAL for anything else that is not a
// regular file.
OpenedFile open_regular(const QString& path, int flags, mode_t mode = 0);

// The reason behind such an error, as a sentence part ("Permission denied", "not a regular
// file").
QString file_error_text(int code);

// What makes a file itself whatever its names: its device and inode.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};
// The file open at `fd`; nullopt when it cannot be told.
std::optional<FileId> file_id(int fd);
// The file at `path` itself, a symbolic link not followed; nullopt when there is none.
std::optional<FileId> file_id(const QString& path);

}  // namespace platform
