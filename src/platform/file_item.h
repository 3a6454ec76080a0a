#pragma once
// A file named by a native path, a shell path (blanks and shell characters escaped with "\")
// or a file URL. Path rules: an absolute path is itself; a bare file name (no "/") names a file
// in the application folder; any other relative path is taken from the root folder.
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

class FileItem {
public:
    FileItem() = default;
    static FileItem fromNativePath(const QString& path);
    static FileItem fromShellPath(const QString& shellPath);
    static FileItem fromUrl(const QString& url);

    bool isValid() const { return valid_; }
    bool exists() const;
    QString name() const;
    qint64 length() const;  // 0 when the file is missing or unreadable
    QString nativePath() const { return path_; }
    QString shellPath() const { return toShellForm(path_); }
    // 0 when the file can be opened for reading, else an errno code (ENOENT, EACCES, EISDIR, ...;
    // EINVAL for a named pipe, socket or device, which is never opened so that it would block).
    int lastErrorCode() const;
    // The reason behind such a code, as a sentence part ("Permission denied").
    static QString errorText(int code);
    bool remove() const;
    // The whole content as raw bytes; nullopt (and lastErrorCode set) when it cannot be read.
    std::optional<QByteArray> readAll() const;

    static QString toShellForm(const QString& nativePath);
    static QString fromShellForm(const QString& shellPath);
    // The folder of the executable.
    static QString applicationFolder();

private:
    static QString resolve(const QString& path);
    QString path_;
    bool valid_ = false;
};

}  // namespace platform
