/*
 * Tests the application's menu bar: that it is the one bar the main window shows, with File and
 * Edit menus whose entries have fixed names, texts, shortcuts and order. It also checks that the
 * main window's accessors return those same actions, and that Quit runs the main window's close
 * handling whether it is chosen from the menu or pressed as Ctrl+Q in the main window or in
 * another window. Finally it checks that the edit items act on whichever control has focus. Whole
 * menus are compared as lists of Entry records, which gtest compares with operator== and prints
 * with PrintTo. Tests that press keys or trigger edit items first call activate, so the window is
 * active and a control is focused.
 */
#include "main_window/menu_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "dialogs/frm_text.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "wireless/wifi.h"

namespace {
// One menu item reduced to what the tests compare: object name, text with its & mnemonic,
// shortcut, and whether it is a separator.
struct Entry {
    QString name;
    QString text;
    QKeySequence keys;
    bool separator;
};

// Keeps the menu's own action order, so comparing two lists checks order as well as content;
// separators are actions too and appear as entries.
QList<Entry> entries(const QMenu* menu) {
    QList<Entry> list;
    for (const QAction* a : menu->actions())
        list.append({a->objectName(), a->text(), a->shortcut(), a->isSeparator()});
    return list;
}

// EXPECT_EQ on QList<Entry> compares elements with ==, so this field-by-field equality is what
// makes whole-menu comparison work.
bool operator==(const Entry& a, const Entry& b) {
    return a.name == b.name && a.text == b.text && a.keys == b.keys && a.separator == b.separator;
}

// gtest finds PrintTo beside the type and uses it to print a mismatched Entry as name, quoted
// text, shortcut and a separator mark, instead of raw bytes.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.name.toStdString() << " \"" << e.text.toStdString() << "\" "
        << e.keys.toString().toStdString() << (e.separator ? " separator" : "");
}

class MenuBar : public AppFixture {
protected:
    // Shortcuts and edit items need the main window active, with a focused control.
    void activate(QWidget* focus) {
        window()->activateWindow();
        // An ASSERT inside this void helper returns only from activate, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        focus->setFocus();
        // Focus may only take effect once the window is active, so the helper polls hasFocus
        // rather than assuming setFocus worked at once.
        ASSERT_TRUE(QTest::qWaitFor([focus] { return focus->hasFocus(); }));
    }
};
}  // namespace

TEST_F(MenuBar, FileAndEditMenusHoldTheStandardItems) {
    MenuBar1* bar = MenuBar1::instance();
    // instance hands back the same object on every call, and it is the bar the window shows.
    EXPECT_EQ(window()->menuBar(), bar);
    EXPECT_EQ(MenuBar1::instance(), bar);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->menu(), bar->FileMenu);
    EXPECT_EQ(bar->actions()[1]->menu(), bar->EditMenu);
    EXPECT_EQ(bar->FileMenu->objectName(), QStringLiteral("FileMenu"));
    EXPECT_EQ(bar->FileMenu->title(), QStringLiteral("&File"));
    EXPECT_EQ(bar->EditMenu->objectName(), QStringLiteral("EditMenu"));
    EXPECT_EQ(bar->EditMenu->title(), QStringLiteral("&Edit"));

    // An empty key sequence stands for an item with no shortcut, and for each separator.
    const QKeySequence none;
    EXPECT_EQ(entries(bar->FileMenu),
              QList<Entry>({{"FileQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), false}}));
    // QuitRole lets the platform move Quit into its own application menu where it has one.
    EXPECT_EQ(bar->FileQuit->menuRole(), QAction::QuitRole);
    // Delete is the only non-separator item without a shortcut, and the separator names run
    // UntitledMenu1 before UntitledMenu0.
    EXPECT_EQ(entries(bar->EditMenu),
              QList<Entry>({
                  {"EditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), false},
                  {"UntitledMenu1", "", none, true},
                  {"EditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), false},
                  {"EditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), false},
                  {"EditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), false},
                  {"EditClear", "&Delete", none, false},
                  {"UntitledMenu0", "", none, true},
                  {"EditSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), false},
              }));
}

// The main window finds each entry of its bar by name.
TEST_F(MenuBar, TheWindowsAccessorsReachTheBarsEntries) {
    MenuBar1* bar = MenuBar1::instance();
    const frmKvel* w = window();
    EXPECT_EQ(w->FileQuit(), bar->FileQuit);
    // For the two menus the window's accessors return each menu's menuAction, not the QMenu
    // itself.
    EXPECT_EQ(w->FileMenu(), bar->FileMenu->menuAction());
    EXPECT_EQ(w->EditMenu(), bar->EditMenu->menuAction());
    const QList<QAction*> items = {w->EditUndo(),  w->UntitledMenu1(), w->EditCut(),
                                   w->EditCopy(),  w->EditPaste(),     w->EditClear(),
                                   w->UntitledMenu0(), w->EditSelectAll()};
    // Comparing with the menu's action list checks that the accessors cover every Edit entry,
    // separators included, in menu order.
    EXPECT_EQ(items, bar->EditMenu->actions());
}

// Quitting goes through the main window's close, which releases the open link and logs it.
TEST_F(MenuBar, QuitRunsTheMainWindowsCloseHandling) {
    // A serial number and enabled operations set up the state the close handling is expected to
    // undo.
    Kvel_Systems::Serial_Number = QStringLiteral("12345");
    Kvel_Systems::Enable_Operations(true);
    MenuBar1::instance()->FileQuit->trigger();
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("The USB connection  has been relinquished.")});
    EXPECT_TRUE(Kvel_Systems::Serial_Number.isEmpty());
    EXPECT_FALSE(window()->LstOperations->isEnabled());
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(MenuBar, CtrlQQuitsTheSameWay) {
    Kvel_Systems::Serial_Number = QStringLiteral("12345");
    // Ctrl+Q only reaches the bar's shortcut when the main window is active and a control inside
    // it has focus.
    activate(window()->TxtMsg);
    QTest::keyClick(window()->TxtMsg, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("The USB connection  has been relinquished.")});
    EXPECT_FALSE(window()->isVisible());
}

// The menu bar is the application's: Ctrl+Q quits from any window of the program, through the
// main window's close handling.
TEST_F(MenuBar, CtrlQQuitsFromEveryWindow) {
    // Each row names a window for the failure trace and opens it, returning the field to focus
    // inside that window.
    const struct {
        const char* name;
        QWidget* (*open)();
    } windows[] = {
        {"text dialog",
         []() -> QWidget* {
             frmText::instance()->Show();
             return frmText::instance()->TxtCmd;
         }},
        {"wireless window",
         []() -> QWidget* {
             App::instance()->wifi_setup();
             return wifi::instance()->IP_Address;
         }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        // Each round shows the main window again and clears its log, because the previous round's
        // quit hid it and logged a line.
        window()->show();
        window()->TxtMsg->clear();
        Kvel_Systems::Serial_Number = QStringLiteral("12345");
        QWidget* focus = w.open();
        // The top-level window of the focused field is activated, so the key press comes from that
        // window and not from the main one.
        QWidget* dialog = focus->window();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(logLines(),
                  QStringList{QStringLiteral("The USB connection  has been relinquished.")});
        EXPECT_FALSE(window()->isVisible());
    }
}

TEST_F(MenuBar, EditItemsActOnTheFocusedField) {
    MenuBar1* bar = MenuBar1::instance();
    QLineEdit* field = window()->current_printer;
    field->setText(QStringLiteral("printer text"));
    activate(field);
    field->setCursorPosition(0);
    // With the cursor at 0 and nothing selected, Delete leaves the text as it was.
    bar->EditClear->trigger();  // nothing selected: Delete removes nothing
    EXPECT_EQ(field->text(), QStringLiteral("printer text"));
    bar->EditSelectAll->trigger();
    EXPECT_EQ(field->selectedText(), QStringLiteral("printer text"));
    bar->EditClear->trigger();
    EXPECT_TRUE(field->text().isEmpty());
    // Undo restores the text through the field's own undo history.
    bar->EditUndo->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("printer text"));

    // The same steps on the plain-text log show that the items follow focus to a different kind of
    // widget.
    QPlainTextEdit* log = window()->TxtMsg;
    log->setPlainText(QStringLiteral("log text"));
    activate(log);
    bar->EditSelectAll->trigger();
    bar->EditClear->trigger();
    EXPECT_TRUE(log->toPlainText().isEmpty());
}

// A focused button has no edit slots: the items do nothing and raise no warning.
TEST_F(MenuBar, EditItemsIgnoreAControlWithoutText) {
    activate(window()->CmdClear);
    // Static, because the lambda must capture nothing to convert to a QtMessageHandler function
    // pointer.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    // Logging a line first lets the final check show that triggering the edit items left the log
    // alone.
    Kvel_Systems::display_msg(QStringLiteral("kept"));
    for (QAction* a : MenuBar1::instance()->EditMenu->actions()) a->trigger();
    // The previous handler is restored before the checks, so later messages are not captured.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("kept")});
}
