#pragma once
// wifi: the wireless set-up window. The operator works down the form (network type, wireless
// mode, static address, SSID, security, pass phrase or WEP keys, transmit key); each choice
// reveals the next row, the key checks hold the fields to their limits as keys are pressed, and
// "OK" sends the configuration as a sequence of QKL tags, each a job of its own, then closes
// the window. "Cancel" only hides it, so everything typed survives until the next "Wifi Setup".
//
// The window's code: this window and its primitives (wifi.cpp), the form states
// (wifi_form_states.cpp), the key checks (wifi_input_checks.cpp) and the command sequence
// (wifi_sequence.cpp), with small helpers beside them.
#include <QString>
#include <QWidget>

#include "app/single_instance.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class wifi : public QWidget, public SingleInstance<wifi> {
    Q_OBJECT
public:
    wifi();
    void Event_Open();

    QLabel* printer_label;
    QLabel* key4_label;
    QLabel* key2_label;
    QLabel* pass_phrase_label2;
    QLabel* pass_phrase_label1;
    QLabel* security_label;
    QLabel* ssid_label;
    QLabel* wep_label;
    QLabel* DTK_Label;
    QLabel* key1_label;
    QLabel* key3_label;
    QComboBox* wireless_mode;
    QComboBox* security;
    QComboBox* wep_encryption;
    QLineEdit* ssid;
    QLineEdit* pass_phrase;
    QLineEdit* key1;
    QLineEdit* key2;
    QLineEdit* key3;
    QLineEdit* key4;
    QGroupBox* DTK_Frame;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;
    QLabel* option_label;
    QLabel* DTK_Label1;
    QGroupBox* DTK_Frame1;
    QRadioButton* Infrastructure;
    QRadioButton* AdHoc;
    QLabel* ip_label;
    QLineEdit* IP_Address;

    // Change handlers run on the operator's pick in the list only.
    void wireless_mode_Change();
    void security_Change();
    void wep_encryption_Change();
    // Key-down checks: they judge the field's text before the key takes effect and return
    // false, so the key always goes on to the field.
    bool ssid_KeyDown();
    bool pass_phrase_KeyDown();
    bool key1_KeyDown();
    bool key2_KeyDown();
    bool key3_KeyDown();
    bool key4_KeyDown();
    void Option1_Action();
    void Option2_Action();
    void Option3_Action();
    void Option4_Action();
    void CmdOK_Action();
    void CmdCancel_Action();
    void Infrastructure_Action();
    void AdHoc_Action();
    bool IP_Address_KeyDown();
    void IP_Address_TextChange();

    void initialize_form();
    void send_wid();
    void send_wkt();
    void send_wpp();
    void send_wwi();
    void send_wkd();
    bool validate_char(const QString& c) const;
    void key_on();
    void key_off();
    void initialize_values();
    void send_wnt();
    bool check_ip(const QString& s);

    qint64 key_type = 0;        // 0 none, 1 WEP, 2 WPA, 3 WPA2
    qint64 max_key_length = 0;  // limit of the key fields, in hexadecimal digits
    QString char_;              // last character of the key field under check
    QString wireless_command;   // "<wnmN>" of the chosen mode row
    qint64 def_transmit_key = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void create_controls();
    void connect_handlers();
    void choose_network_type(QRadioButton* type, const QStringList& securityRows,
                             const QStringList& modeRows);
    bool key_field_KeyDown(QLineEdit* field);
    QString summary_line() const;
    // The sequence of "OK", under a hold of the window; false when nothing was sent.
    bool send_sequence();
};
