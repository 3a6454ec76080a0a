/*
 * Checks the main window against fixed expectations: its title, size and colour; the place, font,
 * text and tooltip of each named control; the tab order; and the state Event_Open leaves behind.
 * Further tests drive the log box through display_msg and the Clear button, preview text files
 * through a dialog answered in advance, and close the window. All of them work on the one window
 * the test main opens, reached through the fixture's window() and logLines().
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "main_window/frm_kvel.h"
#include "main_window/operation_table.h"
#include "platform/file_dialog.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"

using MainWindow = AppFixture;

TEST_F(MainWindow, TitleSizeAndBackground) {
    const QString title = window()->windowTitle();
    // The 102 characters are 18 spaces, the 49-character program name, 31 spaces and the
    // 4-character version.
    EXPECT_EQ(title.size(), 102);
    EXPECT_EQ(title, QString(18, u' ') + QStringLiteral("Kvel Systems Configure and Test Program - Drivers") +
                         QString(31, u' ') + QStringLiteral("V5.1"));
    QWidget* content = window()->centralWidget();
    EXPECT_EQ(content->size(), QSize(650, 494));
    EXPECT_EQ(window()->minimumSize(), window()->maximumSize());  // not resizable
    // The colour is read from the central widget's palette, not from the window's.
    EXPECT_EQ(content->palette().color(QPalette::Window), QColor(14, 175, 255));
    EXPECT_FALSE(window()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(MainWindow, ControlsStandWhereTheyShould) {
    const struct {
        const char* name;
        QRect geometry;
        bool visible;
        bool enabled;
        // Despite its name, a non-zero value here is compared with the font's pixel size.
        int points;  // 0: the system size
        bool bold;
        const char* text;
        const char* tooltip;
    } rows[] = {
        {"PushButton1", {11, 49, 118, 21}, true, true, 10, true, "Preview a text file",
         "Preview a text file on the screen before sending it to the printer."},
        {"Print_Text_File", {700, 140, 77, 18}, false, false, 0, false, "Print Text File 4", ""},
        {"Print_Text_File1", {700, 38, 78, 20}, false, false, 0, false, "Print Text File 7", ""},
        {"LstOperations", {291, 18, 182, 21}, true, false, 11, false, "",
         "Choose a printer test function to perform"},
        {"StaticText3", {291, 0, 182, 14}, true, true, 11, false, "Select Printer Operation",
         "Choose a printer function"},
        {"cmd_scan", {291, 49, 106, 22}, false, false, 10, true, "Printer Scan",
         "Scan for Kvel Systems USB printers"},
        {"cmd_pick", {11, 18, 118, 22}, true, true, 10, true, "Pick A Printer",
         "Pick a Kvel Systems printer from the printer drivers list."},
        {"TxtMsg", {11, 84, 626, 355}, true, true, 11, false, "", ""},
        {"CmdRead", {155, 48, 115, 22}, false, false, 10, true, "Read Buffer",
         "Perform read of printer buffer for any possible return data."},
        {"CmdClear", {155, 17, 115, 22}, true, true, 10, true, "Clear Screen", "Clear Screen below"},
        {"Txtready", {502, 17, 128, 22}, true, false, 11, true, "No Connection", ""},
        {"StaticText4", {502, 0, 128, 14}, true, true, 11, false, "Connection Status\r", ""},
        {"current_printer", {155, 452, 482, 22}, true, true, 0, false,
         "No Kvel Systems Printer selected.", ""},
        {"StaticText1", {11, 452, 139, 22}, true, true, 0, false, "Current Printer Driver", ""},
        {"PushButton2", {698, 84, 79, 21}, false, false, 0, false, "test1", ""},
    };
    const QFont system = QApplication::font();
    QList<QWidget*> focusOrder;
    for (const auto& r : rows) {
        auto* w = window()->findChild<QWidget*>(QString::fromLatin1(r.name));
        ASSERT_TRUE(w) << r.name;
        EXPECT_EQ(w->geometry(), r.geometry) << r.name;
        EXPECT_EQ(w->isVisible(), r.visible) << r.name;
        EXPECT_EQ(w->isEnabled(), r.enabled) << r.name;
        // A zero size means the widget keeps the application font's point size, whatever its pixel
        // size is.
        if (r.points)
            EXPECT_EQ(w->font().pixelSize(), r.points) << r.name;
        else
            EXPECT_EQ(w->font().pointSize(), system.pointSize()) << r.name;
        EXPECT_EQ(w->font().bold(), r.bold) << r.name;
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(r.tooltip)) << r.name;
        // The shown text is read from whichever of five widget types the control is. Any other
        // type leaves it empty, so its row must give "".
        QString text;
        if (auto* b = qobject_cast<QPushButton*>(w)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) text = c->currentText();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) text = t->toPlainText();
        EXPECT_EQ(text, QString::fromUtf8(r.text)) << r.name;
        // Only controls that accept tab focus join the list, and they join it in row order.
        if (w->focusPolicy() & Qt::TabFocus) focusOrder << w;
    }
    // The tab order is the order of creation.
    for (qsizetype i = 0; i + 1 < focusOrder.size(); ++i) {
        // Widgets outside the list are skipped while walking the focus chain, so only the relative
        // order of the listed controls is checked.
        QWidget* next = focusOrder[i]->nextInFocusChain();
        while (next && !focusOrder.contains(next)) next = next->nextInFocusChain();
        EXPECT_EQ(next, focusOrder[i + 1]) << focusOrder[i]->objectName().toStdString();
    }
    // TCPSocket1 is only checked to exist as a child object. Its type and state are not tested.
    EXPECT_TRUE(window()->findChild<QObject*>(QStringLiteral("TCPSocket1")));
}

TEST_F(MainWindow, OpenPreparesListStatusAndSpooler) {
    // The 19 entries come from kOperations in order, and no entry is selected at the start.
    ASSERT_EQ(window()->LstOperations->count(), 19);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(window()->LstOperations->itemText(i), QString::fromUtf8(kOperations[i].text));
    EXPECT_EQ(window()->LstOperations->currentIndex(), -1);
    EXPECT_EQ(window()->LstOperations->itemText(0), QStringLiteral("Print a QKL Test Ticket"));
    EXPECT_EQ(window()->LstOperations->itemText(18), QStringLiteral("Change Ticket Width"));
    // The status field starts in the same colour that Red is checked against below.
    EXPECT_EQ(window()->Txtready->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(Kvel_Systems::Green, QColor(0, 255, 0));
    EXPECT_EQ(Kvel_Systems::Red, QColor(255, 0, 0));
    EXPECT_EQ(Kvel_Systems::Yellow, QColor(255, 255, 0));
    EXPECT_EQ(Kvel_Systems::Magenta, QColor(255, 0, 255));
    // The expected value includes the trailing space after the option.
    EXPECT_EQ(Kvel_Systems::executable, QStringLiteral("lpr -l "));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(MainWindow, LogLinesAppendAfterWhateverTheLogHolds) {
    // An empty message still adds a line, which gives "A", a blank line, then "B", each ending in
    // a newline.
    Kvel_Systems::display_msg(QStringLiteral("A"));
    Kvel_Systems::display_msg(QString());
    Kvel_Systems::display_msg(QStringLiteral("B"));
    EXPECT_EQ(window()->TxtMsg->toPlainText(), QStringLiteral("A\n\nB\n"));
    window()->TxtMsg->moveCursor(QTextCursor::Start);
    // Typing at the start joins the typed text to the first line. Later messages are still
    // appended at the end, after whatever the box holds.
    QTest::keyClicks(window()->TxtMsg, QStringLiteral("typed "));
    Kvel_Systems::display_msg(QStringLiteral("C"));
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("typed A"), QString(), QStringLiteral("B"),
                                       QStringLiteral("C")}));
    // Clear empties the log but leaves the status text alone, and the next message starts a fresh
    // first line.
    QTest::mouseClick(window()->CmdClear, Qt::LeftButton);
    EXPECT_TRUE(window()->TxtMsg->toPlainText().isEmpty());
    EXPECT_EQ(window()->Txtready->text(), QStringLiteral("No Connection"));
    Kvel_Systems::display_msg(QStringLiteral("D"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("D")});
}

TEST_F(MainWindow, PreviewShowsTheFileAsOneEntry) {
    QTemporaryDir dir;
    const struct {
        QByteArray content;
        QStringList lines;
    } cases[] = {
        {"", {QString()}},
        {"first\nsecond", {QStringLiteral("first"), QStringLiteral("second")}},
        {"caf\xc3\xa9\n", {QStringLiteral("café"), QString()}},
    };
    // Each case rewrites the same file and clears the log. The whole file is shown as one entry,
    // so an empty file gives one empty line, and a trailing newline gives a trailing empty line.
    // The UTF-8 bytes are decoded to "é".
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("preview.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        window()->CmdClear_Action();
        platform::FileDialog::queueAnswer(path);
        QTest::mouseClick(window()->PushButton1, Qt::LeftButton);
        EXPECT_EQ(logLines(), c.lines) << c.content.constData();
        // incoming is empty after every preview.
        EXPECT_TRUE(Kvel_Systems::incoming.isEmpty());
        EXPECT_EQ(platform::FileDialog::lastType()->filter(), QStringLiteral("text/txt (*.txt)"));
    }
}

// incoming is filled first to show that even a cancelled preview empties it.
TEST_F(MainWindow, PreviewCancelledOrUnreadableTouchesNothingButSays) {
    Kvel_Systems::display_msg(QStringLiteral("before"));
    Kvel_Systems::incoming = "left over";
    platform::FileDialog::queueAnswer(std::nullopt);
    window()->PushButton1_Action();
    // A cancel leaves the log exactly as it was, with no line of its own.
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("before")});
    EXPECT_TRUE(Kvel_Systems::incoming.isEmpty());

    QTemporaryDir dir;  // a folder picked as a file cannot be read
    platform::FileDialog::queueAnswer(dir.path());
    window()->PushButton1_Action();
    // A folder picked as a file adds one "Cannot preview" line after the earlier one.
    ASSERT_EQ(logLines().size(), 2);
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral("Cannot preview ") + dir.path()));
}

TEST_F(MainWindow, ClosingWithNoLinkQuitsWithoutReleaseLines) {
    window()->close();
    // With no printer link, closing the window logs nothing.
    EXPECT_TRUE(logLines().isEmpty());
}
