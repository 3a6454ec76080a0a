/*
 * Tests of App start-up and its helpers, all sharing the one App instance and the Kvel_Systems
 * module state that AppFixture sets up. They check that the byte table gives one byte per value 0
 * to 255 and how shell_path_from cuts a shell path. They check what Event_Open does with a stale
 * "temp.tmp" in the application folder and how it sets up the runner and the shell path. They also
 * check how pause treats zero, real waits, a faster tick clock and a quit request.
 */
#include "app/app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/file_item.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"

using AppObject = AppFixture;

// byte(i) must give the single byte i for each of the 256 values, so any table entry can stand for
// raw key or data bytes.
TEST_F(AppObject, ByteTableHoldsEveryValueOnce) {
    ASSERT_EQ(App::instance()->Ascii_Table.size(), 256);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(App::instance()->byte(i), QByteArray(1, char(i))) << i;
}

TEST(ShellPathCut, DropsLeadingSlashAndFileName) {
    const struct {
        const char* shellPath;
        const char* expected;
    } cases[] = {
        {"/Applications/Tools/temp.tmp", "Applications/Tools"},
        {"/home/op/My\\ Tools/temp.tmp", "home/op/My\\ Tools"},
        {"/srv/temp.tmp.d/bin/temp.tmp", "srv"},  // cut at the first occurrence
        {"/temp.tmp", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell_path_from(QString::fromUtf8(c.shellPath)), QString::fromUtf8(c.expected))
            << c.shellPath;
}

// The shell path is the folder's shell form without its first character, so it carries no leading
// slash, and a name appended to it still resolves to a native path inside the application folder.
TEST_F(AppObject, StartUpPreparesRunnerAndShellPath) {
    EXPECT_TRUE(Kvel_Systems::Kvel != nullptr);
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(Kvel_Systems::shell_path, platform::FileItem::toShellForm(folder).mid(1));
    // The shell path plus a name finds a file in the application folder.
    EXPECT_EQ(platform::FileItem::fromShellPath(Kvel_Systems::shell_path + QStringLiteral("/x"))
                  .nativePath(),
              folder + QStringLiteral("/x"));
}

// Start-up must delete a leftover "temp.tmp" and keep going when that name is something it cannot
// delete.
TEST_F(AppObject, StartUpRemovesStaleFileAndSurvivesOneItCannotRemove) {
    const QString stale = QCoreApplication::applicationDirPath() + QStringLiteral("/temp.tmp");
    {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    App::instance()->Event_Open();
    EXPECT_FALSE(QFile::exists(stale));

    // A link of that name goes itself, whether or not it leads anywhere; what it leads to stays.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kept"));
    // Run once with the link's target present and once with it absent: both times only the link
    // goes.
    for (const bool targetThere : {true, false}) {
        SCOPED_TRACE(targetThere ? "link to a file" : "link to nothing");
        QFile t(target);
        if (targetThere) {
            ASSERT_TRUE(t.open(QIODevice::WriteOnly) && t.write("kept") == 4);
        }
        t.close();
        ASSERT_TRUE(QFile::link(target, stale));
        App::instance()->Event_Open();
        EXPECT_FALSE(QFileInfo(stale).isSymLink());
        EXPECT_EQ(QFile::exists(target), targetThere);
        // Both are removed so the next pass can make the link again from nothing.
        QFile::remove(stale);
        QFile::remove(target);
    }

    // A folder of that name cannot be removed as a file: start-up goes on regardless.
    ASSERT_TRUE(QDir().mkpath(stale + QStringLiteral("/keep")));
    // Runner and shell path are cleared first, so the checks below show that Event_Open still sets
    // both up after failing on the folder.
    Kvel_Systems::Kvel.reset();
    Kvel_Systems::shell_path.clear();
    App::instance()->Event_Open();
    EXPECT_TRUE(Kvel_Systems::Kvel != nullptr);
    EXPECT_FALSE(Kvel_Systems::shell_path.isEmpty());
    // The folder is removed here so no later test finds it in the application folder.
    QDir(stale).removeRecursively();
}

// A zero-delay timer fires only when events are handled. With zero or fewer seconds, pause returns
// before it fires, and the following processEvents call then runs it.
TEST_F(AppObject, PauseOfZeroOrLessHandlesNoEvent) {
    for (const qint64 seconds : {0, -1, -100}) {
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        App::instance()->pause(seconds);
        EXPECT_FALSE(ran) << seconds;
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran);
    }
}

// A one-second pause must handle pending events and let at least 60 ticks pass.
TEST_F(AppObject, PauseLetsEventsRunAndLastsItsTicks) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    const qint64 start = platform::ticks();
    App::instance()->pause(1);  // one real second: the only real wait of the suite
    EXPECT_GE(platform::ticks() - start, 60);
    EXPECT_TRUE(ran);

    // At a tick speed of 1000, the 15-second pause still counts its full 900 ticks but ends after
    // about 15 ms of real time.
    platform::setTickSpeed(1000);
    const qint64 fastStart = platform::ticks();
    App::instance()->pause(15);
    EXPECT_GE(platform::ticks() - fastStart, 15 * 60);
}

// Once the program is quitting, a wait ends early, and events are still handled meanwhile.
TEST_F(AppObject, PauseEndsWhenTheProgramQuits) {
    // The quit request arrives after 50 ms and must end an hour-long pause well before it would
    // expire.
    QTimer::singleShot(50, [] { platform::requestQuit(0); });
    App::instance()->pause(3600);
    EXPECT_TRUE(platform::quitRequested());
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    // Events must still be handled after the quit request: the zero-delay timer has to run within
    // ten pumps.
    for (int i = 0; i < 10 && !ran; ++i) platform::pumpEvents();
    EXPECT_TRUE(ran);
}
