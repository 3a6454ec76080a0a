#pragma once
// frmText: "Text Data", a line of text sent as typed ("Ascii") or with a zero byte after every
// character ("Unicode"). "OK" logs and sends and leaves the window open; "Cancel" empties the
// field and hides the window; the close box discards it.
#include <QWidget>

#include "app/single_instance.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmText : public QWidget, public SingleInstance<frmText> {
    Q_OBJECT
public:
    frmText();
    void Event_Open();

    QGroupBox* GroupBox1;
    QRadioButton* OptAscii;
    QRadioButton* OptUnicode;
    QLabel* StaticText1;
    QLineEdit* TxtCmd;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    void CmdOK_Action();
    void CmdCancel_Action();
    void OptAscii_Action();
    void OptUnicode_Action();
};
