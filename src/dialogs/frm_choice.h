#pragma once
// frmChoice: ten options turned into one QKL tag by Kvel_Systems::choice.
#include <QWidget>
#include <array>

#include "app/single_instance.h"

class QPushButton;
class QRadioButton;

class frmChoice : public QWidget, public SingleInstance<frmChoice> {
    Q_OBJECT
public:
    frmChoice();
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
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    // Option1 .. Option10 in order.
    std::array<QRadioButton*, 10> options() const;

    void CmdOK_Action();
    void CmdCancel_Action();
};
