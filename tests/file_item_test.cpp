// File items: how a path names a file, and how a file that cannot be read is reported.
#include "platform/file_item.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "support/qt_print.h"

using platform::FileItem;

// Each case builds an item through one of the three constructors and checks the native path it
// resolves to. ".." is folded away, and a bare name lands in the application folder. A relative
// path with a folder part is taken from the root. Shell backslash escapes are undone before the
// path is resolved.
TEST(FileItem, PathRules) {
    const QString app = FileItem::applicationFolder();
    const struct {
        const char* label;
        FileItem item;
        QString native;
    } cases[] = {
        {"absolute", FileItem::fromNativePath(QStringLiteral("/tmp/a/../b.txt")),
         QStringLiteral("/tmp/b.txt")},
        {"bare name", FileItem::fromNativePath(QStringLiteral("lang_config.txt")),
         app + QStringLiteral("/lang_config.txt")},
        {"relative from the root", FileItem::fromNativePath(QStringLiteral("usr/share/x.prn")),
         QStringLiteral("/usr/share/x.prn")},
        {"shell escapes undone",
         FileItem::fromShellPath(QStringLiteral("/My\\ Tools/a\\;b\\$\\(x\\).txt")),
         QStringLiteral("/My Tools/a;b$(x).txt")},
        {"shell form of a relative path",
         FileItem::fromShellPath(QStringLiteral("opt/Kvel\\ Tools/t.txt")),
         QStringLiteral("/opt/Kvel Tools/t.txt")},
        {"file URL", FileItem::fromUrl(QStringLiteral("file:///tmp/a%20b.txt")),
         QStringLiteral("/tmp/a b.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(c.item.isValid());
        EXPECT_EQ(c.item.nativePath(), c.native);
    }
    // An empty path gives an item that is not valid, and so does a URL whose scheme is not file.
    EXPECT_FALSE(FileItem::fromNativePath(QString()).isValid());
    EXPECT_FALSE(FileItem::fromUrl(QStringLiteral("http://host/x")).isValid());
}

// The folder name holds a space, a semicolon, command substitution, both kinds of quote, a
// backtick, an ampersand and a hash. The shell form must escape every one of them for
// fromShellForm to give back the exact native path.
TEST(FileItem, ShellFormRoundTripsAndFindsTheFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("My Tools; $(rm -rf x) 'q' \"d\" `b` & #1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString native = folder + QStringLiteral("/ticket (copy).prn");
    QFile f(native);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();

    const QString shellForm = FileItem::toShellForm(native);
    EXPECT_EQ(FileItem::fromShellForm(shellForm), native);
    // The application folder is kept in shell form without its leading "/"; that form plus a
    // name still finds the file.
    const FileItem item = FileItem::fromShellPath(shellForm.mid(1));
    EXPECT_EQ(item.nativePath(), native);
    EXPECT_TRUE(item.exists());
    // The length of 3 is the byte count of "abc" written above. An error code of 0 shows that a
    // successful lookup leaves no error behind.
    EXPECT_EQ(item.length(), 3);
    EXPECT_EQ(item.name(), QStringLiteral("ticket (copy).prn"));
    EXPECT_EQ(item.lastErrorCode(), 0);
    EXPECT_EQ(item.readAll(), std::optional<QByteArray>("abc"));
}

TEST(FileItem, FilesThatCannotBeReadGiveAnErrorCodeNotACrash) {
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    // The file is created empty and then stripped of every permission bit, so reading it fails for
    // any user except root.
    QFile(locked).open(QIODevice::WriteOnly);
    QFile::setPermissions(locked, QFileDevice::Permissions());
    struct Case {
        const char* label;
        FileItem item;
        int code;
    };
    // The pipe's case is listed before mkfifo makes the pipe. Its expected code can only hold if
    // the item checks the file when asked in the loop, not when it is constructed.
    std::vector<Case> cases = {
        {"missing", FileItem::fromNativePath(dir.filePath(QStringLiteral("missing"))), ENOENT},
        {"directory", FileItem::fromNativePath(dir.path()), EISDIR},
        {"under a file", FileItem::fromNativePath(locked + QStringLiteral("/x")), ENOTDIR},
        {"no item", FileItem::fromNativePath(QString()), ENOENT},
        {"named pipe", FileItem::fromNativePath(dir.filePath(QStringLiteral("pipe"))), EINVAL},
    };
    // A pipe with no writer would block an ordinary open for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    if (::geteuid() != 0)  // root reads anything
        cases.push_back({"no permission", FileItem::fromNativePath(locked), EACCES});
    // Each case expects its errno-style code and an empty optional from readAll rather than an
    // empty array. It also expects length 0, even for the directory and the pipe.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.item.lastErrorCode(), c.code);
        EXPECT_EQ(c.item.readAll(), std::nullopt);
        EXPECT_EQ(c.item.length(), 0);
    }
}
