#pragma once
// frmGraphics: prints, stores or clears monochrome pictures on a QKL printer. The format lives
// in Kvel_Systems::graphics_file_type, which outlives the window; a new window shows "PCX".
#include <QWidget>

#include "app/single_instance.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmGraphics : public QWidget, public SingleInstance<frmGraphics> {
    Q_OBJECT
public:
    frmGraphics();
    void Event_Open();

    QGroupBox* GroupBox1;
    QRadioButton* OptPcx;
    QRadioButton* OptJpg;
    QRadioButton* OptBmp;
    QPushButton* CmdPrint;
    QPushButton* CmdDown;
    QPushButton* CmdClr;

    void OptPcx_Action();
    void OptJpg_Action();
    void OptBmp_Action();
    void CmdPrint_Action();
    void CmdDown_Action();
    void CmdClr_Action();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Both picture buttons: choose a file of the current format, then hand it to `send`.
    void send_picture(void (*send)(const QString& shellPath));
};
