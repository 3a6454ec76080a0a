#pragma once
// frmEth: the static addresses of the printer's Ethernet port (gateway, netmask, IP address),
// sent as one "<eth1>" command. Opened by the choice dialog's "Static Mode".
#include <QWidget>

#include "app/single_instance.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEth : public QWidget, public SingleInstance<frmEth> {
    Q_OBJECT
public:
    frmEth();
    void Event_Open();

    QLineEdit* TxtNum1;  // gateway
    QLineEdit* TxtNum2;  // IP address
    QLabel* LblNum1;
    QPushButton* CmdCancel;
    QPushButton* CmdOK;
    QComboBox* SubnetComboBox;
    QLabel* LblNum2;
    QLabel* LblNum3;

    void CmdCancel_Action();
    void CmdOK_Action();
    void SubnetComboBox_Change();

    // The dotted four-part address rule; reports nothing itself.
    static bool check_ip(const QString& text);
};
