// The print-queue road when the spooler cannot take a job: the print server stopped, lpr not on
// the PATH, the queue rejecting jobs. Both deliveries through lpr, the pending job and a file
// sent as it is, must end in one box and the quick-mode line, with nothing captured.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "main_window/frm_kvel.h"
#include "platform/file_item.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/private_cups.h"
#include "support/scoped_env.h"
#include "support/test_text.h"
#include "support/usb_road.h"

namespace {

// The socket file a stopped print server leaves behind: there, but nobody listens on it.
QByteArray stale_socket(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (native.size() >= qsizetype(sizeof addr.sun_path)) return {};
    std::copy(native.begin(), native.end(), addr.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0) ::close(fd);
    return bound ? native : QByteArray();
}

enum class Fault { ServerStopped, LprMissing, QueueRejecting };
}  // namespace

class SpoolerFaults : public AppFixture {
protected:
    UsbRoad road;
    QTemporaryDir dir;
};

TEST_F(SpoolerFaults, JobThatTheSpoolerCannotTakeIsOneBoxAndNothingIsSent) {
    if (!road.open(QStringLiteral("spooler_faults"), QStringLiteral("SP00L")))
        GTEST_SKIP() << "no private CUPS server (run under CTest)";
    const QString queue = road.queue();
    const QString ticket = dir.filePath(QStringLiteral("pcl ticket.prn"));
    {
        QFile f(ticket);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "\x1b"
            "E ticket");
    }
    const QByteArray socket = stale_socket(dir.filePath(QStringLiteral("cups.sock")));
    ASSERT_FALSE(socket.isEmpty());
    const struct {
        const char* name;
        std::function<void()> send;
        QString path;  // as the command line in the box shows it
        QString quickLine;
    } routines[] = {
        {"pending job", [] { Kvel_Systems::Transmit("<p>", 0, true); },
         shell(Kvel_Systems::spool_file_path()),
         QStringLiteral("Transmit - Quick Mode No data read from printer")},
        {"known file", [&] { Kvel_Systems::Send_Known_File(shell(ticket)); }, shell(ticket),
         QStringLiteral("Send Known File - Quick Mode No data read from printer")},
    };
    const struct {
        Fault fault;
        int code;
        QString text;  // part of the runner's text; empty where it is lpr's own wording
    } faults[] = {
        {Fault::ServerStopped, 1, {}},
        {Fault::LprMissing, 127, QStringLiteral("lpr could not be started")},
        {Fault::QueueRejecting, 1, QStringLiteral("not accepting jobs")},
    };
    for (const auto& f : faults) {
        if (f.fault == Fault::QueueRejecting) PrivateCups::rejectJobs(queue);
        QTemporaryDir emptyPath;
        const ScopedEnv server("CUPS_SERVER",
                               f.fault == Fault::ServerStopped ? socket : qgetenv("CUPS_SERVER"));
        const ScopedEnv path("PATH", f.fault == Fault::LprMissing
                                         ? QFile::encodeName(emptyPath.path())
                                         : qgetenv("PATH"));
        for (const auto& r : routines) {
            SCOPED_TRACE(std::string(r.name) + " fault " + std::to_string(int(f.fault)));
            messages.clear();
            window()->CmdClear_Action();
            Kvel_Systems::quick_mode = true;
            r.send();
            ASSERT_EQ(messages.size(), 1);
            const QStringList box = messages[0].split(QLatin1Char('\r'));
            ASSERT_EQ(box.size(), 3) << messages[0].toStdString();
            EXPECT_EQ(box[0],
                      QStringLiteral("Could not execute lpr -l  -P ") + queue + ' ' + r.path);
            EXPECT_EQ(box[1], QStringLiteral("Error Code: ") + QString::number(f.code));
            EXPECT_FALSE(box[2].isEmpty());
            EXPECT_TRUE(box[2].contains(f.text)) << box[2].toStdString();
            EXPECT_EQ(logLines(), QStringList(r.quickLine));
            EXPECT_FALSE(Kvel_Systems::quick_mode);
            EXPECT_FALSE(QFile::exists(Kvel_Systems::spool_file_path()));
        }
    }
    EXPECT_TRUE(road.jobs().isEmpty());
    EXPECT_TRUE(QFile::exists(ticket));
}
