#pragma once
// FrmTestTickets: the test-ticket dialog (QKL or PCL variant by Kvel_Systems::formnum).
#include <QWidget>
#include <array>

#include "app/single_instance.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmTestTickets : public QWidget, public SingleInstance<FrmTestTickets> {
    Q_OBJECT
public:
    FrmTestTickets();
    void Event_Open();
    void Show();

    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QRadioButton* Option7;
    QRadioButton* Option8;
    QRadioButton* Option9;
    QRadioButton* Option10;
    QLineEdit* TxtNum1;
    QLabel* LblNum1;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    // Option1 .. Option10 in order.
    std::array<QRadioButton*, 10> options() const;

    void TxtNum1_TextChange();
    void CmdOK_Action();
    void CmdCancel_Action();
};
