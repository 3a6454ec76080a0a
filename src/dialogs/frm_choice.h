#pragma once
// frmChoice: ten options turned into one QKL tag by Kvel_Systems::choice (11 status-return
// ports, 13 QKL commands on PCL printers, 16 Ethernet port mode). The dispatcher captions the
// options and shows the window; "OK" sends "<n>" and the tag as one job.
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
    // The click handler of every option: selects it and repaints at once.
    void Option_Action(QRadioButton* option);
};
