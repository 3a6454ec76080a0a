#pragma once
// MenuBar1: the standard File and Edit menus, one instance shared by the application and the
// main window. Edit items act on the text field or area that has the focus.
#include <QMenuBar>

class QAction;
class QMenu;

class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    static MenuBar1* instance();

    QMenu* FileMenu;
    QAction* FileQuit;
    QMenu* EditMenu;
    QAction* EditUndo;
    QAction* UntitledMenu1;
    QAction* EditCut;
    QAction* EditCopy;
    QAction* EditPaste;
    QAction* EditClear;
    QAction* UntitledMenu0;
    QAction* EditSelectAll;

private:
    MenuBar1();
    void Untitled0();
    void Untitled1();
};
