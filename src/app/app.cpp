#include "app/app.h"

#include "dialogs/specialhead.h"
#include "main_window/menu_bar.h"
#include "platform/file_item.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "wireless/wifi.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("configtest"));
    setApplicationVersion(QStringLiteral("1.0.0"));
    MenuBar1::instance();
}

void App::Event_Open() {
    Ascii_Table.resize(256);
    for (int i = 0; i < 256; ++i) Ascii_Table[i] = static_cast<char>(i);

    // A leftover that cannot be removed is passed over: the steps below are needed regardless.
    const platform::FileItem stale = platform::FileItem::fromNativePath(
        platform::FileItem::applicationFolder() + QStringLiteral("/temp.tmp"));
    if (stale.exists()) stale.remove();

    Kvel_Systems::Kvel = std::make_unique<platform::ShellRunner>();

    // "/a/b/temp.tmp" in shell form gives "a/b": no leading "/", no trailing "/".
    const QString shell = stale.shellPath();
    const qsizetype p = shell.indexOf(QStringLiteral("temp.tmp"));
    Kvel_Systems::shell_path = shell.mid(1, p - 2);
}

void App::pause(qint64 seconds) {
    if (seconds <= 0) return;
    const qint64 end = platform::ticks() + seconds * 60;
    while (platform::ticks() < end) platform::pumpEvents();
}

void App::wifi_setup() { wifi::instance()->Show(); }

void App::specialhead_setup() { specialhead::instance()->Show(); }
