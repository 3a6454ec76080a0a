// One test main: a private HOME per process, the offscreen platform unless told otherwise, and
// the application object as the program's main() makes it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdlib>

#include "app/app.h"
#include "printer_link/kvel_systems.h"

int main(int argc, char** argv) {
    // mkdtemp replaces the XXXXXX in place, so the template must be a writable array. If it fails,
    // home stays null and the real HOME is used.
    char home_template[] = "/tmp/configtest-home-XXXXXX";
    const char* home = ::mkdtemp(home_template);
    if (home) {
        ::setenv("HOME", home, 1);
        ::setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        const std::string runtime = std::string(home) + "/.runtime";
        if (QDir().mkpath(QString::fromStdString(runtime))) {
            // The runtime folder is limited to its owner because Qt expects XDG_RUNTIME_DIR to be
            // owner-only.
            QFile::setPermissions(QString::fromStdString(runtime), QFileDevice::ReadOwner |
                                                                       QFileDevice::WriteOwner |
                                                                       QFileDevice::ExeOwner);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        }
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
    ::testing::InitGoogleTest(&argc, argv);

    // Every test then runs against this one application object and its open window.
    Kvel_Systems::initialise();
    App app(argc, argv);
    app.Event_Open();
    const int rc = RUN_ALL_TESTS();
    // The private home is removed only if mkdtemp made it, and the test result is kept in rc and
    // returned after the cleanup.
    if (home) QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return rc;
}
