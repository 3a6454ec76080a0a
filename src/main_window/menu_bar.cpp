#include "main_window/menu_bar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "main_window/frm_kvel.h"
#include "platform/ticks.h"

namespace {
// Runs one of the standard edit slots on the focused text widget, if it has one.
void edit_focused(const char* slot) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    if (qstrcmp(slot, "delete") == 0) {
        // Delete removes the selection only, as the standard menu item does.
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (!line->isReadOnly() && line->hasSelectedText()) line->del();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly()) plain->textCursor().removeSelectedText();
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!rich->isReadOnly()) rich->textCursor().removeSelectedText();
        }
        return;
    }
    // A focused button or list has no edit slots; the item then does nothing.
    if (w->metaObject()->indexOfSlot(QByteArray(slot).append("()").constData()) >= 0)
        QMetaObject::invokeMethod(w, slot);
}

QAction* item(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
              const char* slot) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    if (slot) QObject::connect(a, &QAction::triggered, a, [slot] { edit_focused(slot); });
    return a;
}

QAction* separator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}
}  // namespace

MenuBar1* MenuBar1::instance() {
    static QPointer<MenuBar1> bar;
    if (!bar) bar = new MenuBar1;
    return bar;
}

MenuBar1::MenuBar1() {
    setObjectName(QStringLiteral("MenuBar1"));
    Untitled0();
    Untitled1();
}

void MenuBar1::Untitled0() {
    FileMenu = addMenu(QStringLiteral("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileQuit = FileMenu->addAction(QStringLiteral("&Quit"));
    FileQuit->setObjectName(QStringLiteral("FileQuit"));
    FileQuit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // The bar is the application's: Quit's shortcut works in every window, not only the main one.
    FileQuit->setShortcutContext(Qt::ApplicationShortcut);
    FileQuit->setMenuRole(QAction::QuitRole);
    // Quitting closes the main window, whose close handling releases the link.
    connect(FileQuit, &QAction::triggered, this, [] {
        if (frmKvel::exists())
            frmKvel::instance()->close();
        else
            platform::requestQuit(0);
    });
}

void MenuBar1::Untitled1() {
    EditMenu = addMenu(QStringLiteral("&Edit"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditUndo = item(EditMenu, "EditUndo", QStringLiteral("&Undo"),
                    QKeySequence(QStringLiteral("Ctrl+Z")), "undo");
    UntitledMenu1 = separator(EditMenu, "UntitledMenu1");
    EditCut = item(EditMenu, "EditCut", QStringLiteral("Cu&t"),
                   QKeySequence(QStringLiteral("Ctrl+X")), "cut");
    EditCopy = item(EditMenu, "EditCopy", QStringLiteral("&Copy"),
                    QKeySequence(QStringLiteral("Ctrl+C")), "copy");
    EditPaste = item(EditMenu, "EditPaste", QStringLiteral("&Paste"),
                     QKeySequence(QStringLiteral("Ctrl+V")), "paste");
    EditClear = item(EditMenu, "EditClear", QStringLiteral("&Delete"), QKeySequence(), "delete");
    UntitledMenu0 = separator(EditMenu, "UntitledMenu0");
    EditSelectAll = item(EditMenu, "EditSelectAll", QStringLiteral("Select &All"),
                         QKeySequence(QStringLiteral("Ctrl+A")), "selectAll");
}

namespace {
// An entry of the window's menu bar by its name: a menu's own item, or an item of any menu.
QAction* menu_entry(const frmKvel* w, const char* name) {
    QMenuBar* bar = w->menuBar();
    const QString n = QString::fromLatin1(name);
    if (auto* menu = bar->findChild<QMenu*>(n)) return menu->menuAction();
    return bar->findChild<QAction*>(n);
}
}  // namespace

QAction* frmKvel::EditMenu() const { return menu_entry(this, "EditMenu"); }
QAction* frmKvel::EditSelectAll() const { return menu_entry(this, "EditSelectAll"); }
QAction* frmKvel::UntitledMenu0() const { return menu_entry(this, "UntitledMenu0"); }
QAction* frmKvel::EditClear() const { return menu_entry(this, "EditClear"); }
QAction* frmKvel::EditPaste() const { return menu_entry(this, "EditPaste"); }
QAction* frmKvel::EditCopy() const { return menu_entry(this, "EditCopy"); }
QAction* frmKvel::EditCut() const { return menu_entry(this, "EditCut"); }
QAction* frmKvel::UntitledMenu1() const { return menu_entry(this, "UntitledMenu1"); }
QAction* frmKvel::EditUndo() const { return menu_entry(this, "EditUndo"); }
QAction* frmKvel::FileMenu() const { return menu_entry(this, "FileMenu"); }
QAction* frmKvel::FileQuit() const { return menu_entry(this, "FileQuit"); }
