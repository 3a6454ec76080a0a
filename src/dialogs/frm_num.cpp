#include "dialogs/frm_num.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmNum::frmNum() {
    setObjectName(QStringLiteral("frmNum"));
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Numeric Data"));
    TxtNum1 = new QLineEdit(this);
    TxtNum1->setObjectName(QStringLiteral("TxtNum1"));
    TxtNum2 = new QLineEdit(this);
    TxtNum2->setObjectName(QStringLiteral("TxtNum2"));
    LblNum1 = new QLabel(this);
    LblNum1->setObjectName(QStringLiteral("LblNum1"));
    LblNum2 = new QLabel(this);
    LblNum2->setObjectName(QStringLiteral("LblNum2"));
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    GroupBox1 = new QGroupBox(QStringLiteral("Format"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    OptAscii = new QRadioButton(QStringLiteral("Ascii"), GroupBox1);
    OptAscii->setObjectName(QStringLiteral("OptAscii"));
    OptAscii->setChecked(true);
    OptUnicode = new QRadioButton(QStringLiteral("Unicode"), GroupBox1);
    OptUnicode->setObjectName(QStringLiteral("OptUnicode"));
}

void frmNum::Event_Open() {}

void frmNum::Show() {
    show();
    raise();
    activateWindow();
}

void frmNum::CmdOK_Action() {}
void frmNum::CmdCancel_Action() {}
void frmNum::OptAscii_Action() {}
void frmNum::OptUnicode_Action() {}
