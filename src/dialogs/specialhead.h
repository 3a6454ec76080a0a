#pragma once
// specialhead: names the print head by type, paper path and size, and sends the matching
// "<sph0>".."<sph21>" tag. Only the three fields count; the lists merely fill them. Both
// buttons close the window, so every opening starts afresh.
#include <QWidget>

#include "app/single_instance.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class specialhead : public QWidget, public SingleInstance<specialhead> {
    Q_OBJECT
public:
    specialhead();
    void Event_Open();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* TxtType;
    QLineEdit* TxtPath;
    QLineEdit* TxtSize;
    QComboBox* LstType;
    QComboBox* LstPath;
    QComboBox* LstSize;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;

    void LstType_Change();
    void LstPath_Change();
    void LstSize_Change();
    void CmdOK_Action();
    void CmdCancel_Action();
};
