/*
 * Drives the graphics window through its buttons and checks what reaches the spool file, the log
 * and the message boxes. Each file dialog is answered in advance with queueAnswer. The fixture
 * writes one awkward picture into a home folder whose name needs escaping, and builds the format
 * and size header expected for it. filter() reads the file type the last dialog was opened with,
 * which shows which format was in force when a button was clicked. The window is a single
 * instance: tests open it, and one test closes and reopens it to show that the format outlives it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

#include "app/app.h"
#include "dialogs/frm_graphics.h"
#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/spool_fixture.h"

namespace {
// A download is framed by ESC before the header and by ESC and a space after the picture, and
// Clear sends ESC followed by "c".
const QByteArray kEsc("\x1b");
// Picture bytes with every awkward value: NUL, CR, LF, ESC, 0xFF, and a "<p>" of its own.
const QByteArray kPicture = QByteArray("BM\x00\x0d\x0a\x1b\xff<p>end", 12);

class GraphicsDialog : public SpoolFixture {
protected:
    // A picture file in a folder whose name needs shell escaping.
    QString picture(const QString& name) {
        // homePath is the private HOME that the test main creates, so this folder starts out empty
        // in each test process.
        const QString dir = QDir::homePath() + QStringLiteral("/My Pictures");
        QDir().mkpath(dir);
        QFile f(dir + QLatin1Char('/') + name);
        // EXPECT is used rather than ASSERT because gtest's ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPicture);
        return f.fileName();
    }
    frmGraphics* open() {
        frmGraphics* w = frmGraphics::instance();
        w->Show();
        return w;
    }
    void close_window(frmGraphics* w) {
        w->close();
        // Closing does not remove the instance at once. The wait polls exists() until it turns
        // false and fails if it times out.
        ASSERT_TRUE(QTest::qWaitFor([] { return !frmGraphics::exists(); }));
    }
    static QString filter() {
        const auto t = platform::FileDialog::lastType();
        // "any file" stands for a dialog opened with no type, so a filter comparison can tell that
        // case apart from a real filter.
        return t ? t->filter() : QStringLiteral("any file");
    }
    static QByteArray header(const char* format) {
        // For the 12-byte picture, header("pcx") gives "<pcx><G12>".
        return QByteArray("<") + format + "><G" + QByteArray::number(kPicture.size()) + ">";
    }
};

TEST_F(GraphicsDialog, ANewWindowOffersPcxAndNoJpg) {
    frmGraphics* w = open();
    EXPECT_TRUE(w->OptPcx->isChecked());
    EXPECT_FALSE(w->OptJpg->isVisible());
    EXPECT_FALSE(w->OptJpg->isEnabled());
    for (QPushButton* b : {w->CmdPrint, w->CmdDown, w->CmdClr})
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();

    platform::FileDialog::queueAnswer(std::nullopt);
    QTest::mouseClick(w->CmdPrint, Qt::LeftButton);
    // A cancelled dialog still records its type, so Print on a new window is shown to ask for PCX
    // files.
    EXPECT_EQ(filter(), QStringLiteral("PCX (*.pcx)"));
}

TEST_F(GraphicsDialog, DownloadStoresABmpPicture) {
    frmGraphics* w = open();
    QTest::mouseClick(w->OptBmp, Qt::LeftButton);
    EXPECT_EQ(Kvel_Systems::graphics_file_type, QStringLiteral("bmp"));
    EXPECT_FALSE(w->OptPcx->isChecked());

    platform::FileDialog::queueAnswer(picture(QStringLiteral("logo one.bmp")));
    QTest::mouseClick(w->CmdDown, Qt::LeftButton);
    EXPECT_EQ(filter(), QStringLiteral("BMP (*.bmp)"));
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("Sending graphics file logo one.bmp to the printer.")});
    // A download sends a single framed copy, with no "<p>", and the window stays open afterwards.
    EXPECT_BYTES(kEsc + header("bmp") + kPicture + kEsc + " ", spoolBytes());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(GraphicsDialog, PrintSendsEveryCopyInOneJob) {
    Kvel_Systems::Num_Copies = 3;
    frmGraphics* w = open();
    platform::FileDialog::queueAnswer(picture(QStringLiteral("ticket.pcx")));
    QTest::mouseClick(w->CmdPrint, Qt::LeftButton);
    const QByteArray copy = header("pcx") + kPicture + "<p>";
    EXPECT_BYTES(copy + copy + copy, spoolBytes());
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("Sending graphics file ticket.pcx to the printer.")});
}

TEST_F(GraphicsDialog, ACancelledOrUnreadableChoiceSendsNothing) {
    frmGraphics* w = open();
    const QString folder = QDir::homePath();
    struct Case {
        std::optional<QString> answer;
        const char* line;
    } cases[] = {
        {std::nullopt, "Download graphics file canceled."},
        {folder + QStringLiteral("/missing.pcx"), "Download file canceled. Open file error #2"},
        {folder, "Download file canceled. Open file error #21"},
    };
    // Each of the three answers is tried on both Print and Download. The log is cleared before
    // every click, so exactly one line is expected each time.
    for (const Case& c : cases) {
        for (QPushButton* b : {w->CmdPrint, w->CmdDown}) {
            SCOPED_TRACE(c.line);
            window()->TxtMsg->clear();
            platform::FileDialog::queueAnswer(c.answer);
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(logLines(), QStringList{QString::fromLatin1(c.line)});
        }
    }
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// A new window shows PCX checked, while graphics_file_type still holds bmp from the closed window,
// so Print asks for BMP and sends a bmp header. Clicking PCX sets the type back.
TEST_F(GraphicsDialog, TheFormatOutlivesTheWindowThatShowsPcx) {
    frmGraphics* w = open();
    QTest::mouseClick(w->OptBmp, Qt::LeftButton);
    close_window(w);

    w = open();
    EXPECT_TRUE(w->OptPcx->isChecked());
    EXPECT_FALSE(w->OptBmp->isChecked());
    platform::FileDialog::queueAnswer(picture(QStringLiteral("old.bmp")));
    QTest::mouseClick(w->CmdPrint, Qt::LeftButton);
    EXPECT_EQ(filter(), QStringLiteral("BMP (*.bmp)"));
    EXPECT_BYTES(header("bmp") + kPicture + "<p>", spoolBytes());

    QTest::mouseClick(w->OptPcx, Qt::LeftButton);
    EXPECT_EQ(Kvel_Systems::graphics_file_type, QStringLiteral("pcx"));
}

TEST_F(GraphicsDialog, ClearSendsEscapeCThenLogs) {
    frmGraphics* w = open();
    QTest::mouseClick(w->CmdClr, Qt::LeftButton);
    // Clear queues only its two bytes and logs its line, without closing the window.
    EXPECT_BYTES(kEsc + "c", spoolBytes());
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("User Download Space has been cleared")});
    EXPECT_TRUE(w->isVisible());
}
}  // namespace
