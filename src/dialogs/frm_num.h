#pragma once
// frmNum: the number dialog, one or two short entries whose meaning Kvel_Systems::formnum
// picks when "OK" is pressed: 1 one byte value, 8 and 9 test-ticket copies, 15 the distributor
// password, 18 a new default state, 19 a new serial number. "OK" and "Cancel" only hide the
// window; the close box discards it. The flash-writing branches live in frm_num_serial.cpp.
#include <QStringList>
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
    // Builds and sends the job of a serial-number or default-state change.
    void Reset_Serial_Number();

    // The warning before a flash change: the log block opened by `about` and closed by `more`,
    // the warning box, and the request for the current serial number.
    static void warn_of_flash_change(const QString& about, const QStringList& more);

private:
    void send_ascii_value(const QString& text, double value);
    void send_test_tickets(qint64 selector, const QString& text, double value);
    void distributor_password(const QString& typed);
    bool new_default_state(const QString& current);
    bool change_serial_number(const QString& current, const QString& wanted);
};
