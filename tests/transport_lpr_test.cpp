// The "USB" road: the job leaves through the real lpr. A missing lpr needs no print server.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/file_item.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/qt_print.h"

namespace {
// Puts an empty folder first and alone on PATH for the life of the object.
class PathWithoutLpr {
public:
    PathWithoutLpr() : saved_(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(empty_.path()));
    }
    ~PathWithoutLpr() { qputenv("PATH", saved_); }

private:
    QTemporaryDir empty_;
    QByteArray saved_;
};
}  // namespace

using TransportLpr = AppFixture;

TEST_F(TransportLpr, MissingLprIsAnOrdinaryFailureAndTheJobIsDropped) {
    Kvel_Systems::Current_Port = QStringLiteral("USB");
    Kvel_Systems::Printer_Name = QStringLiteral("Kvel_QK46");
    Kvel_Systems::quick_mode = true;
    const QString spoolShell = platform::FileItem::toShellForm(Kvel_Systems::spool_file_path());
    {
        const PathWithoutLpr noLpr;
        Kvel_Systems::Transmit("<p>", 0, true);
    }
    ASSERT_EQ(messages.size(), 1);
    const QString head = QStringLiteral("Could not execute lpr -l  -P Kvel_QK46 ") + spoolShell +
                         QStringLiteral("\rError Code: 127\r");
    EXPECT_TRUE(messages[0].startsWith(head)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].mid(head.size()).contains(QStringLiteral("lpr")))
        << messages[0].toStdString();
    EXPECT_EQ(Kvel_Systems::outgoing, QStringLiteral("lpr -l  -P Kvel_QK46 ") + spoolShell);
    EXPECT_EQ(logLines(),
              QStringList(QStringLiteral("Transmit - Quick Mode No data read from printer")));
    EXPECT_FALSE(Kvel_Systems::quick_mode);
    EXPECT_FALSE(QFile::exists(Kvel_Systems::spool_file_path()));
}
