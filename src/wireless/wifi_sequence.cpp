// "OK" of the wireless window: the configuration goes to the printer as a sequence of QKL tags,
// each a job of its own with quick mode set, so the printer's answer to each is read back.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/app.h"
#include "dialogs/handler_hold.h"
#include "main_window/frm_kvel.h"
#include "platform/message_box.h"
#include "printer_link/kvel_systems.h"
#include "wireless/text_characters.h"
#include "wireless/wifi.h"

namespace {
constexpr int kWepKeyDigits = 26;  // 13 bytes per key, four keys: always 52 bytes

// Key data is raw bytes from the byte table: it counts one per byte for the short-piece rule,
// whatever UTF-8 its bytes might happen to spell.
void send(const QByteArray& piece, Kvel_Systems::Piece kind = Kvel_Systems::Piece::Text) {
    Kvel_Systems::quick_mode = true;
    Kvel_Systems::Transmit(piece, 0, true, kind);
}

QByteArray number(qint64 n) { return QByteArray::number(n); }

// The printer re-initialises itself after the sequence; the list waits for a new printer pick.
void after_sequence() {
    frmKvel::instance()->repaint();
    Kvel_Systems::Enable_Operations(false);
    frmKvel::instance()->repaint();
    Kvel_Systems::printer_initialize();
    Kvel_Systems::printer_no_connection();
}

// A pair of hexadecimal digits (or a last single digit) as one byte from the byte table.
QByteArray key_byte(const QString& digits) {
    Kvel_Systems::hexstr_to_decint(digits);
    return App::instance()->byte(static_cast<int>(Kvel_Systems::outint));
}

QByteArray key_bytes(const QStringList& digits) {
    QByteArray out;
    for (qsizetype i = 0; i < digits.size(); i += 2)
        out += key_byte(digits.mid(i, 2).join(QString()));
    return out;
}

// Digits 1 to 26 of a WEP key, padded on the right with "0".
QStringList wep_digits(const QString& key) {
    QStringList digits = wireless::characters(key).mid(0, kWepKeyDigits);
    while (digits.size() < kWepKeyDigits) digits << QStringLiteral("0");
    return digits;
}

QByteArray tag_with_text(const char* tag, const QString& text) {
    Kvel_Systems::Length = static_cast<double>(wireless::character_count(text));
    return tag + number(static_cast<qint64>(Kvel_Systems::Length)) + '>' + text.toUtf8();
}
}  // namespace

void wifi::CmdOK_Action() {
    if (!send_sequence()) return;
    close();
    // The window may be gone from here on: only the main window and module state are touched.
    after_sequence();
}

bool wifi::send_sequence() {
    const dialogs::HandlerHold hold(this);
    if (!hold) return false;
    const int row = wireless_mode->currentIndex();
    if (row == 1 && !check_ip(IP_Address->text())) return false;

    const QString address = IP_Address->text();
    send(address.isEmpty() ? QByteArray("<VS1><bce>") : "<VS1><bce><ip" + address.toUtf8() + '>');
    if (row == 0) {
        send(wireless_command.toUtf8() + "<wid8>        <bcd>");
    } else {
        send_wnt();
        send(wireless_command.toUtf8());
    }
    if (row > 0) {
        send_wid();
        if (key_type == 2 || key_type == 3) {
            Kvel_Systems::Length = static_cast<double>(wireless::character_count(key1->text()));
            key_type = Kvel_Systems::Length > 0 ? 2 : 3;
        }
        send_wkt();
        if (security->currentText() != QLatin1String("Disabled")) {
            if (key_type == 1) {
                send_wwi();
                send_wkd();
            } else if (!pass_phrase->text().isEmpty()) {
                send_wpp();
            } else if (!key1->text().isEmpty()) {
                send_wkd();
            } else {
                platform::MessageBox::show(QStringLiteral(
                    "A Pass Phrase or Key 1 must have an entry when using WPA or WPA2 security."));
            }
        }
        send("<bcd>");
    }
    Kvel_Systems::display_msg(summary_line());
    return true;
}

QString wifi::summary_line() const {
    const int row = wireless_mode->currentIndex();
    const QString type =
        Infrastructure->isChecked() ? QStringLiteral("Infrastructure") : QStringLiteral("Ad Hoc");
    const QString established = type + QStringLiteral(" Wifi established for ") + ssid->text();
    const QString security_part = QStringLiteral(". Security = ") + security->currentText();
    if (row == 1)
        return established + QStringLiteral(" with static IP Address = ") + IP_Address->text() +
               security_part;
    if (row == 2 && Infrastructure->isChecked())
        return established + QStringLiteral(" with DHCP IP enabled") + security_part;
    return type + QStringLiteral(" Wifi disabled.");
}

void wifi::send_wnt() { send(Infrastructure->isChecked() ? "<wnt2>" : "<wnt1>"); }

void wifi::send_wid() { send(tag_with_text("<wid", ssid->text())); }

void wifi::send_wkt() { send("<wkt" + number(key_type) + '>'); }

void wifi::send_wpp() { send(tag_with_text("<wpp", pass_phrase->text())); }

void wifi::send_wwi() { send("<wwi" + number(def_transmit_key) + '>'); }

// WPA sends Key 1 as its bytes; an odd last digit becomes one more byte of its own, and the
// count names the bytes that follow. WEP always sends four keys of 13 bytes.
void wifi::send_wkd() {
    if (key_type == 2 || key_type == 3) {
        const QStringList digits = wireless::characters(key1->text());
        Kvel_Systems::Length = static_cast<double>(digits.size());
        if (Kvel_Systems::Length == 0) return;
        const QByteArray data = key_bytes(digits);
        send("<wpk" + number(data.size()) + '>' + data, Kvel_Systems::Piece::Bytes);
    } else if (key_type == 1) {
        QByteArray piece = max_key_length == 10 ? "<wke0>" : "<wke1>";
        piece += "<wpk52>";
        for (const QLineEdit* key : {key1, key2, key3, key4})
            piece += key_bytes(wep_digits(key->text()));
        send(piece, Kvel_Systems::Piece::Bytes);
    }
}
