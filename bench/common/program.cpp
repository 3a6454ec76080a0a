/*
 * Gives a benchmark process a private home and the application's objects, plus helpers to run the
 * event loop, connect the main window's socket and write test files. home_ is declared before
 * app_, so the home exists before App is built. The destructor removes windows, then the App, then
 * the home.
 */
#include "common/program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <functional>

#include "app/app.h"
#include "main_window/frm_kvel.h"
#include "platform/message_box.h"
#include "platform/tcp_socket.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"

namespace bench {

namespace {
constexpr int kPort = 9100;
constexpr int kConnectTimeoutMs = 10'000;
constexpr qint64 kFileBlock = 1 << 20;

QString make_home() {
    char home_template[] = "/tmp/configtest-bench-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so home points into the local buffer and is copied
    // before return. On failure, the empty result makes the destructor skip removal.
    const char* home = ::mkdtemp(home_template);
    if (!home) return {};
    const std::string h(home);
    ::setenv("HOME", home, 1);
    ::setenv("XDG_CONFIG_HOME", (h + "/.config").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    const QString runtime = QString::fromStdString(h + "/.runtime");
    if (QDir().mkpath(runtime)) {
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        ::setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
    }
    return QString::fromLocal8Bit(home);
}
}  // namespace

// QT_QPA_PLATFORM is set without overwriting, so a value already in the environment is kept.
Program::Program(int& argc, char** argv) : home_(make_home()) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
    Kvel_Systems::initialise();
    app_ = std::make_unique<App>(argc, argv);
    app_->Event_Open();
    frmKvel::instance();
    // A box would wait for an operator: keep its text on stderr instead.
    platform::MessageBox::setRecorder(
        [](const QString& text) { qWarning("message box: %s", qPrintable(text)); });
}

Program::~Program() {
    platform::MessageBox::resetRecorder();
    // Deleting one window can delete others (menus belong to the main window's menu bar).
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
    // A QPointer turns null once an earlier delete has taken its window, and deleting null does
    // nothing. The windows go before app_, so the application object outlives them.
    for (const QPointer<QWidget>& w : windows) delete w.data();
    app_.reset();
    if (!home_.isEmpty()) QDir(home_).removeRecursively();
}

bool pump_until(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // done is tested before the clock, so a condition already true returns at once. One pump
        // may run past timeoutMs.
        if (timer.elapsed() > timeoutMs) return false;
        platform::pumpEvents();
    }
    return true;
}

bool link_to(const QString& address) {
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = address;
    platform::TcpSocket* socket = frmKvel::instance()->TCPSocket1;
    socket->setAddress(address);
    socket->setPort(kPort);
    socket->connectToPrinter();
    const bool up = pump_until(
        [socket] { return socket->isConnected() || socket->lastErrorCode() != 0; },
        kConnectTimeoutMs);
    // TCP_Flag is set whether or not the link came up. An error code ends the wait early, and the
    // result is then false.
    Kvel_Systems::TCP_Flag = true;
    return up && socket->isConnected();
}

QByteArray payload(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // Byte i is (7i + i/256) mod 256: 0, 7, 14, and so on, with byte 256 being 1.
    for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

bool write_file(const QString& path, qsizetype size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray block = payload(kFileBlock);
    // One 1 MiB block is reused, so 2.5 MiB writes 1, 1 and 0.5 MiB. A size of 0 leaves an empty
    // file and returns true.
    for (qsizetype left = size; left > 0; left -= kFileBlock) {
        const qsizetype n = qMin<qsizetype>(left, kFileBlock);
        if (f.write(block.constData(), n) != n) return false;
    }
    return true;
}

}  // namespace bench
