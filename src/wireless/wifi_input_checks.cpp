// The checks on what the operator types into the wireless window. The key-down checks judge the
// text a field holds when a key arrives, before the key changes it, and never refuse the key.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/message_box.h"
#include "printer_link/kvel_systems.h"
#include "wireless/text_characters.h"
#include "wireless/wifi.h"
#include "wireless/wifi_parts.h"

using wireless::set_visible;

namespace {
constexpr double kSsidLimit = 32;
constexpr double kPassPhraseLimit = 63;
constexpr double kPassPhraseMinimum = 8;
constexpr double kAddressLimit = 15;

// A modifier pressed alone types nothing, so it is no key press for the checks.
bool is_bare_modifier(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
            return true;
        default:
            return false;
    }
}

double count_into_length(const QLineEdit* field) {
    Kvel_Systems::Length = static_cast<double>(wireless::character_count(field->text()));
    return Kvel_Systems::Length;
}
}  // namespace

// Qt's line edit has no key-down event that runs before the key takes effect: the filter sees
// the key press first, runs the check on the text as it stands, then lets the key through.
bool wifi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        is_bare_modifier(static_cast<QKeyEvent*>(event)->key()))
        return QWidget::eventFilter(watched, event);
    if (watched == ssid) return ssid_KeyDown();
    if (watched == pass_phrase) return pass_phrase_KeyDown();
    if (watched == key1) return key1_KeyDown();
    if (watched == key2) return key2_KeyDown();
    if (watched == key3) return key3_KeyDown();
    if (watched == key4) return key4_KeyDown();
    if (watched == IP_Address) return IP_Address_KeyDown();
    return QWidget::eventFilter(watched, event);
}

bool wifi::ssid_KeyDown() {
    wireless::write_text(security, QStringLiteral("Security Mode"));
    initialize_values();
    initialize_form();
    if (count_into_length(ssid) > kSsidLimit) {
        platform::MessageBox::show(
            QStringLiteral("SSID maximum length of 32 characters has been exceeded"));
        ssid->clear();
        set_visible({security, security_label}, false);
    } else {
        set_visible({security, security_label}, true);
    }
    return false;
}

bool wifi::pass_phrase_KeyDown() {
    const double n = count_into_length(pass_phrase);
    if (n > kPassPhraseLimit) {
        platform::MessageBox::show(
            QStringLiteral("WPA Shared Key maximum length of 63 characters has been exceeded"));
        pass_phrase->clear();
        CmdOK->hide();
        key_off();
    } else if (n >= kPassPhraseMinimum) {
        key_on();
        CmdOK->show();
    } else {
        key_off();
        CmdOK->hide();
    }
    return false;
}

bool wifi::key1_KeyDown() { return key_field_KeyDown(key1); }
bool wifi::key2_KeyDown() { return key_field_KeyDown(key2); }
bool wifi::key3_KeyDown() { return key_field_KeyDown(key3); }
bool wifi::key4_KeyDown() { return key_field_KeyDown(key4); }

// Only the last character is judged, so a wrong one is caught while it is still the last.
bool wifi::key_field_KeyDown(QLineEdit* field) {
    const double n = count_into_length(field);
    if (n > static_cast<double>(max_key_length)) {
        platform::MessageBox::show(QStringLiteral("Key field length of ") +
                                   QString::number(max_key_length) +
                                   QStringLiteral(" has been exceeded"));
        field->clear();
        return false;
    }
    QStringList chars = wireless::characters(field->text());
    char_ = chars.isEmpty() ? QString() : chars.last();
    if (validate_char(char_)) return false;
    if (n > 0) {
        platform::MessageBox::show(QStringLiteral("Invalid Hex character entered ") + char_ +
                                   QStringLiteral(".  Hex character must be 0 to 9, or A to F"));
        chars.removeLast();
        field->setText(chars.join(QString()));
    }
    return false;
}

bool wifi::validate_char(const QString& c) const {
    const QString u = c.toUpper();
    if (u.size() != 1) return false;
    const QChar ch = u.front();
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F');
}

bool wifi::IP_Address_KeyDown() { return false; }

void wifi::IP_Address_TextChange() {
    if (count_into_length(IP_Address) > kAddressLimit) {
        Kvel_Systems::display_msg(
            QStringLiteral("IP Address maximum length of 15 characters has been exceeded."));
        IP_Address->clear();
        set_visible({ssid, ssid_label}, false);
    } else {
        set_visible({ssid, ssid_label}, true);
    }
}
