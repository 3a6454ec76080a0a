// The handlers that lead the operator from row to row of the wireless window.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/message_box.h"
#include "wireless/wifi.h"
#include "wireless/wifi_parts.h"

using wireless::set_visible;

namespace {
// This prompt is written back as the shown text when the security choice is reset, so no mode
// appears picked.
const QString kSecurityPrompt = QStringLiteral("Security Mode");

// Replaces a list's rows from code: no handler runs, no row is chosen and the shown text stays.
void replace_rows(QComboBox* box, const QStringList& rows) {
    // Blocking signals keeps the list's pick handler from running while its rows are cleared and
    // added.
    const QSignalBlocker block(box);
    const QString shown = box->currentText();
    box->clear();
    box->addItems(rows);
    // Index -1 leaves no row chosen; the earlier shown text, such as the prompt, is then put back.
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}
}  // namespace

void wifi::choose_network_type(QRadioButton* type, const QStringList& securityRows,
                               const QStringList& modeRows) {
    type->setChecked(true);
    set_visible({wireless_mode, printer_label}, true);
    replace_rows(security, securityRows);
    replace_rows(wep_encryption, {QStringLiteral("64 Bits"), QStringLiteral("128 Bits")});
    replace_rows(wireless_mode, modeRows);
}

void wifi::Infrastructure_Action() {
    choose_network_type(
        Infrastructure,
        {QStringLiteral("Disabled"), QStringLiteral("WPA"), QStringLiteral("WPA2"),
         QStringLiteral("WEP")},
        {QStringLiteral("Disable Wireless"), QStringLiteral("Enable with Static IP"),
         QStringLiteral("Enable with DHCP IP")});
}

void wifi::AdHoc_Action() {
    choose_network_type(
        AdHoc, {QStringLiteral("Disabled"), QStringLiteral("WEP")},
        {QStringLiteral("Disable Wireless"), QStringLiteral("Enable with Static IP")});
}

void wifi::wireless_mode_Change() {
    ssid->clear();
    wireless::write_text(security, kSecurityPrompt);
    set_visible({security, security_label}, false);
    const int row = wireless_mode->currentIndex();
    // With no row chosen, only the resets above take effect.
    if (row < 0) return;
    // The row index becomes the mode number: "Enable with DHCP IP", row 2, gives "<wnm2>". Ad
    // Hoc's list stops at row 1.
    wireless_command = QStringLiteral("<wnm%1>").arg(row);
    if (row == 0) {
        set_visible({ssid, ssid_label}, false);
        CmdOK->show();
        set_visible({pass_phrase_label1, pass_phrase_label2, pass_phrase}, false);
        max_key_length = 0;
        key_type = 0;
        CmdOK->setFocus();
    } else if (row == 1) {
        // The SSID row appears only when IP_Address_TextChange sees the address text change.
        set_visible({IP_Address, ip_label}, true);
        IP_Address->setFocus();
    } else {
        // Clearing the address runs IP_Address_TextChange. OK stays hidden until a later row
        // reveals it.
        IP_Address->clear();
        set_visible({IP_Address, ip_label}, false);
        CmdOK->hide();
        set_visible({ssid, ssid_label}, true);
        ssid->setFocus();
    }
}

void wifi::security_Change() {
    // Security needs an SSID. Without one, the pick is undone back to the prompt and focus returns
    // to the SSID field.
    if (ssid->text().isEmpty()) {
        platform::MessageBox::show(
            QStringLiteral("You must enter a Wireless Network name above (SSID)"));
        wireless::write_text(security, kSecurityPrompt);
        ssid->setFocus();
        return;
    }
    // Values are reset before the form: the key fields and transmit key are cleared, then the
    // lower rows are hidden before this pick reveals its own.
    initialize_values();
    initialize_form();
    const QString chosen = security->currentText();
    if (chosen == QLatin1String("Disabled")) {
        CmdOK->show();
        set_visible({pass_phrase_label1, pass_phrase_label2, pass_phrase}, false);
        max_key_length = 0;
        key_type = 0;
        CmdOK->setFocus();
    } else if (chosen == QLatin1String("WPA") || chosen == QLatin1String("WPA2")) {
        pass_phrase_label1->hide();
        set_visible({pass_phrase_label2, pass_phrase}, true);
        max_key_length = 64;
        // key_type 2 is WPA and 3 is WPA2, following the chosen name.
        key_type = chosen == QLatin1String("WPA") ? 2 : 3;
        pass_phrase->setFocus();
    } else {
        set_visible({wep_label, wep_encryption}, true);
        key_type = 1;
        wep_encryption->setFocus();
    }
}

void wifi::wep_encryption_Change() {
    // Key fields take 10 hexadecimal digits for "64 Bits" and 26 for any other pick. This is set
    // before key_on, so the key checks use the new limit.
    max_key_length = wep_encryption->currentText() == QLatin1String("64 Bits") ? 10 : 26;
    set_visible({DTK_Frame, DTK_Label}, true);
    key_on();
    CmdOK->show();
}

// Transmit key numbers start at zero: Option1 gives 0 and Option4 gives 3.
void wifi::Option1_Action() { def_transmit_key = 0; }
void wifi::Option2_Action() { def_transmit_key = 1; }
void wifi::Option3_Action() { def_transmit_key = 2; }
void wifi::Option4_Action() { def_transmit_key = 3; }

void wifi::CmdCancel_Action() { hide(); }
