#pragma once
// frmNum: the number dialog, one or two short entries whose meaning Kvel_Systems::formnum picks.
#include <QWidget>

#include "app/single_instance.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmNum : public QWidget, public SingleInstance<frmNum> {
    Q_OBJECT
public:
    frmNum();
    void Event_Open();
    void Show();

    QLineEdit* TxtNum1;
    QLineEdit* TxtNum2;
    QLabel* LblNum1;
    QLabel* LblNum2;
    QPushButton* CmdCancel;
    QPushButton* CmdOK;
    QGroupBox* GroupBox1;
    QRadioButton* OptAscii;
    QRadioButton* OptUnicode;

    void CmdOK_Action();
    void CmdCancel_Action();
    void OptAscii_Action();
    void OptUnicode_Action();
};
