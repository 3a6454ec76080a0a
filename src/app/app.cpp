#include "app/app.h"

#include "dialogs/specialhead.h"
#include "main_window/menu_bar.h"
#include "platform/file_item.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "wireless/wifi.h"

// "/a/b/temp.tmp" gives "a/b". The cut is at the first "temp.tmp", even inside a folder name.
QString shell_path_from(const QString& tempFileShellPath) {
    const qsizetype p = tempFileShellPath.indexOf(QStringLiteral("temp.tmp"));
    return tempFileShellPath.mid(1, qMax<qsizetype>(p - 2, 0));
}

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("configtest"));
    setApplicationVersion(QStringLiteral("1.0.0"));
    MenuBar1::instance();
}

void App::Event_Open() {
    Ascii_Table.resize(256);
    for (int i = 0; i < 256; ++i) Ascii_Table[i] = static_cast<char>(i);

    // A leftover that cannot be removed is passed over: the steps below are needed regardless.
    // Removing unlinks the name itself, so a link goes (even one that leads nowhere, which
    // "exists" would not see) and what it leads to stays.
    const platform::FileItem stale = platform::FileItem::fromNativePath(
        platform::FileItem::applicationFolder() + QStringLiteral("/temp.tmp"));
    stale.remove();

    Kvel_Systems::Kvel = std::make_unique<platform::ShellRunner>();

    Kvel_Systems::shell_path = shell_path_from(stale.shellPath());
}

void App::pause(qint64 seconds) {
    if (seconds <= 0) return;
    const qint64 start = platform::ticks();
    const qint64 end = start + seconds * 60;
    for (qint64 now = start; now < end && !platform::quitRequested(); now = platform::ticks())
        platform::pumpEvents();
}

void App::wifi_setup() { wifi::instance()->Show(); }

void App::specialhead_setup() { specialhead::instance()->Show(); }
