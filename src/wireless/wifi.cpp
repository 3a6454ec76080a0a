#include "wireless/wifi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/window_parts.h"
#include "wireless/wifi_check_ip.h"
#include "wireless/wifi_parts.h"

namespace {
// Right-aligned, vertically centred label with its text forced to black. Label rects end at x 141
// and fields start at 142, so the caption sits against its field.
QLabel* right_label(QWidget* parent, const char* name, const QString& caption, QRect rect) {
    QLabel* l = dialogs::label(parent, name, caption, rect, 0, false);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    return l;
}

// The list starts empty; choose_network_type fills its rows later.
QComboBox* list(QWidget* parent, const char* name, QRect rect, const QString& tooltip) {
    QComboBox* c = dialogs::combo_box(parent, name, rect, 0);
    c->setToolTip(tooltip);
    return c;
}

QLineEdit* field(QWidget* parent, const char* name, QRect rect, const QString& tooltip) {
    QLineEdit* f = dialogs::text_field(parent, name, rect, 0);
    f->setToolTip(tooltip);
    return f;
}

// Pass phrase and keys are secrets: never shown in clear.
QLineEdit* secret_field(QWidget* parent, const char* name, QRect rect, const QString& tooltip) {
    QLineEdit* f = field(parent, name, rect, tooltip);
    f->setEchoMode(QLineEdit::Password);
    return f;
}

QGroupBox* frame(QWidget* parent, const char* name, QRect rect) {
    return dialogs::place<QGroupBox>(parent, name, rect);
}

// `rect` is in window coordinates, as the layout gives it; the button lives in `box`.
QRadioButton* radio(QGroupBox* box, const char* name, const QString& caption, QRect rect) {
    // Example: Option1's {156, 310} inside DTK_Frame at (142, 302) becomes {14, 8} in the frame.
    QRadioButton* r = dialogs::radio_button(box, name, caption, rect.translated(-box->pos()), 0);
    dialogs::set_font(r, 0, true);
    return r;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect rect,
                    const QString& tooltip) {
    QPushButton* b = dialogs::push_button(parent, name, caption, rect, 0, false);
    b->setToolTip(tooltip);
    return b;
}
}  // namespace

using wireless::set_visible;

// Controls must exist before connect_handlers reaches them, and show() comes last so the window
// opens fully built.
wifi::wifi() {
    setObjectName(QStringLiteral("wifi"));
    dialogs::set_document_frame(this, QStringLiteral("Configure Printer Wifi and Security"),
                                QSize(440, 569), false);
    dialogs::set_background(this, 14, 175, 255);
    create_controls();
    connect_handlers();
    show();
}

void wifi::create_controls() {
    printer_label =
        right_label(this, "printer_label", QStringLiteral("Enable/Disable:"), {20, 60, 121, 22});
    key4_label = right_label(this, "key4_label", QStringLiteral("Key 4:"), {20, 481, 121, 22});
    key2_label = right_label(this, "key2_label", QStringLiteral("Key 2:"), {20, 391, 121, 22});
    // Both pass phrase captions share one rect; for WPA and WPA2 security_Change shows the
    // shared-key caption and hides the other.
    pass_phrase_label2 = right_label(this, "pass_phrase_label2", QStringLiteral("WPA Shared Key:"),
                                     {20, 256, 121, 22});
    pass_phrase_label1 =
        right_label(this, "pass_phrase_label1", QStringLiteral("Pass Phrase:"), {20, 256, 121, 22});
    security_label =
        right_label(this, "security_label", QStringLiteral("Security Mode:"), {20, 167, 121, 22});
    ssid_label = right_label(this, "ssid_label", QStringLiteral("SSID:"), {13, 130, 121, 22});
    wep_label =
        right_label(this, "wep_label", QStringLiteral("WEP Encryption:"), {20, 212, 121, 22});
    DTK_Label =
        right_label(this, "DTK_Label", QStringLiteral("Def Transmit Key:"), {20, 302, 121, 22});
    // Key 1's label is narrower and starts at x 94, leaving room at its left for option_label's
    // "Optional" (x 26 to 88).
    key1_label = right_label(this, "key1_label", QStringLiteral("Key 1:"), {94, 346, 47, 22});
    key3_label = right_label(this, "key3_label", QStringLiteral("Key 3:"), {20, 436, 121, 22});

    wireless_mode = list(this, "wireless_mode", {142, 61, 276, 26},
                         QStringLiteral("Disable/Enable Wireless mode"));
    security = list(this, "security", {142, 168, 276, 26},
                    QStringLiteral("Select a Security Mode for the wireless transmissions"));
    wep_encryption = list(this, "wep_encryption", {142, 213, 276, 26},
                          QStringLiteral("Choose 64 bit encryption or 128 bit encryption"));
    ssid = field(this, "ssid", {142, 130, 276, 26},
                 QStringLiteral("Enter the wireless network name (SSID) you want to access"));
    pass_phrase = secret_field(
        this, "pass_phrase", {142, 257, 276, 26},
        QStringLiteral("Enter Pass Phrase/WPA Shared Key (8 to 63 characters in length)"));
    key1 = secret_field(this, "key1", {142, 347, 276, 26},
                        QStringLiteral("Enter Hexadecimal Key Code #1"));
    key2 = secret_field(this, "key2", {142, 391, 276, 26},
                        QStringLiteral("Enter Hexadecimal Key Code #2"));
    key3 = secret_field(this, "key3", {142, 436, 276, 26},
                        QStringLiteral("Enter Hexadecimal Key Code #3"));
    key4 = secret_field(this, "key4", {142, 481, 276, 26},
                        QStringLiteral("Enter Hexadecimal Key Code #4"));

    // The four transmit-key buttons share DTK_Frame as parent, so checking one unchecks the
    // others. Their rects are in window coordinates, as radio expects.
    DTK_Frame = frame(this, "DTK_Frame", {142, 302, 278, 29});
    Option1 = radio(DTK_Frame, "Option1", QStringLiteral("1"), {156, 310, 39, 14});
    Option2 = radio(DTK_Frame, "Option2", QStringLiteral("2"), {226, 310, 39, 14});
    Option3 = radio(DTK_Frame, "Option3", QStringLiteral("3"), {296, 310, 39, 14});
    Option4 = radio(DTK_Frame, "Option4", QStringLiteral("4"), {367, 310, 39, 14});

    CmdOK = button(this, "CmdOK", QStringLiteral("OK"), {55, 528, 116, 21},
                   QStringLiteral("Send all information to the printer"));
    CmdCancel = button(this, "CmdCancel", QStringLiteral("Cancel"), {267, 528, 116, 21},
                       QStringLiteral("Abort Wifi Configuration"));
    option_label = right_label(this, "option_label", QStringLiteral("Optional"), {26, 347, 62, 22});
    DTK_Label1 =
        right_label(this, "DTK_Label1", QStringLiteral("Wireless Mode:"), {13, 18, 102, 22});
    DTK_Frame1 = frame(this, "DTK_Frame1", {127, 14, 293, 29});
    Infrastructure =
        radio(DTK_Frame1, "Infrastructure", QStringLiteral("Infrastructure"), {130, 22, 118, 14});
    AdHoc = radio(DTK_Frame1, "AdHoc", QStringLiteral("Ad Hoc (peer to peer)"), {252, 22, 165, 14});
    ip_label = right_label(this, "ip_label", QStringLiteral("IP Address:"), {13, 95, 121, 22});
    IP_Address = field(this, "IP_Address", {142, 94, 276, 26},
                       QStringLiteral("Enter the printer's static IP address"));
    // The address row starts hidden; wireless_mode_Change shows it for the static-IP row.
    ip_label->hide();
    IP_Address->hide();

    // Tab follows this list, not the screen: the network-type buttons and the address field sit
    // near the top but come last.
    dialogs::tab_order({wireless_mode, security, wep_encryption, ssid, pass_phrase, key1, key2,
                        key3, key4, Option1, Option2, Option3, Option4, CmdOK, CmdCancel,
                        Infrastructure, AdHoc, IP_Address});
}

void wifi::connect_handlers() {
    dialogs::on_pick(wireless_mode, this, &wifi::wireless_mode_Change);
    dialogs::on_pick(security, this, &wifi::security_Change);
    dialogs::on_pick(wep_encryption, this, &wifi::wep_encryption_Change);
    // Key presses on these fields go to eventFilter, which runs the matching KeyDown check before
    // the field takes the key.
    for (QLineEdit* f : {ssid, pass_phrase, key1, key2, key3, key4, IP_Address})
        f->installEventFilter(this);
    // clicked fires on the operator's click but not on setChecked, so code that checks a button
    // from elsewhere does not run these handlers.
    connect(Option1, &QRadioButton::clicked, this, &wifi::Option1_Action);
    connect(Option2, &QRadioButton::clicked, this, &wifi::Option2_Action);
    connect(Option3, &QRadioButton::clicked, this, &wifi::Option3_Action);
    connect(Option4, &QRadioButton::clicked, this, &wifi::Option4_Action);
    connect(CmdOK, &QPushButton::clicked, this, &wifi::CmdOK_Action);
    connect(CmdCancel, &QPushButton::clicked, this, &wifi::CmdCancel_Action);
    connect(Infrastructure, &QRadioButton::clicked, this, &wifi::Infrastructure_Action);
    connect(AdHoc, &QRadioButton::clicked, this, &wifi::AdHoc_Action);
    // textChanged also fires when code changes the text. The clear() in wireless_mode_Change
    // therefore runs IP_Address_TextChange too.
    connect(IP_Address, &QLineEdit::textChanged, this, &wifi::IP_Address_TextChange);
}

// The form opens with only the network-type row. initialize_form hides the security rows and
// below, and this hides the mode and SSID rows; choose_network_type brings the mode row back.
void wifi::Event_Open() {
    initialize_form();
    set_visible({ssid, ssid_label, wireless_mode, printer_label}, false);
}

void wifi::initialize_form() {
    set_visible({security, security_label, wep_encryption, wep_label, DTK_Frame, DTK_Label,
                 pass_phrase_label1, pass_phrase_label2, pass_phrase, key1_label, key1, key2_label,
                 key2, key3_label, key3, key4_label, key4, CmdOK, option_label},
                false);
    // repaint draws at once rather than waiting for the event loop.
    repaint();
}

void wifi::initialize_values() {
    for (QLineEdit* f : {key1, key2, key3, key4, pass_phrase}) f->clear();
    wireless::write_text(wep_encryption, QStringLiteral("WEP Encryption"));
    // setChecked does not emit clicked, so Option1_Action does not run; def_transmit_key is reset
    // here to match the checked button.
    Option1->setChecked(true);
    def_transmit_key = 0;
}

// WEP shows all four key rows and drops the "Optional" caption; any other mode shows key 1 alone,
// marked optional.
void wifi::key_on() {
    if (security->currentText() == QLatin1String("WEP")) {
        set_visible({key1_label, key1}, true);
        key1->setFocus();
        set_visible({key2_label, key2, key3_label, key3, key4_label, key4}, true);
        option_label->hide();
    } else {
        set_visible({key1_label, key1, option_label}, true);
    }
}

void wifi::key_off() {
    // pass_phrase_KeyDown calls this when the phrase is shorter than 8 or longer than 63
    // characters.
    set_visible({key1_label, key1, key2_label, key2, key3_label, key3, key4_label, key4}, false);
}

// This goes through wifi_check_ip, so a failing address also shows the invalid-address box.
bool wifi::check_ip(const QString& s) { return wifi_check_ip(s); }
