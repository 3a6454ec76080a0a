// The flash-writing branches of the number dialog: the distributor password (15), a new
// default state (18), a new serial number (19), and the job they send.
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

#include "dialogs/distributor_password.h"
#include "dialogs/enable_key.h"
#include "dialogs/frm_num.h"
#include "dialogs/typed_number.h"
#include "platform/message_box.h"
#include "printer_link/kvel_systems.h"

namespace {
using Kvel_Systems::display_msg;

constexpr int kLargestSerial = 999999;

// Only plain decimal digits (blanks around them aside) from 0 to 999999: the job carries the
// text, so "12a" or "1e3" would otherwise reach the printer's flash.
bool valid_serial_number(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return false;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c.unicode() - u'0');
        if (value > kLargestSerial) return false;
    }
    return true;
}

void refuse_serial_number(const char* line) {
    display_msg(QString::fromLatin1(line));
    display_msg(QStringLiteral("Serial Number must be >= 0 And <= 999999"));
}

// The change's closing lines once its job was sent. A job that did not leave reaches no flash,
// so no restart is waited for (false).
bool report_flash_change(const QString& failed, const QStringList& issued) {
    if (!Kvel_Systems::job_not_sent.isEmpty()) {
        Kvel_Systems::end_unsent_job(failed);
        return false;
    }
    for (const QString& line : issued) display_msg(line);
    return true;
}
}  // namespace

void frmNum::warn_of_flash_change(const QString& about, const QStringList& more) {
    display_msg(QString());
    display_msg(about);
    display_msg(
        QStringLiteral("Kvel Systems printer will retain, in FLASH, the configuration changes "
                       "made.  Should it ever"));
    display_msg(
        QStringLiteral("become necessary to RESET FACTORY DEFAULT, this is the state to which the "
                       "printer will return."));
    display_msg(QString());
    for (const QString& line : more) display_msg(line);
    if (!more.isEmpty()) display_msg(QString());
    platform::MessageBox::show(QStringLiteral(
        "WARNING: Improper use of this feature may permanently damage your printer!!!"));
    display_msg(QStringLiteral(
        "The printers current SERIAL NUMBER must be entered to complete the change."));
    display_msg(QString());
}

// The typed text is never logged. A missing setting refuses every password, and says why.
void frmNum::distributor_password(const QString& typed) {
    TxtNum1->clear();
    const std::optional<PasswordSetting> setting = distributor_password_setting();
    if (!setting)
        display_msg(QStringLiteral("No valid distributor password setting in ") +
                    distributor_password_source());
    if (!setting || !distributor_password_matches(*setting, typed)) {
        display_msg(QStringLiteral("Invalid Password, Distributor Privileges denied."));
        return;
    }
    warn_of_flash_change(
        QStringLiteral(
            "You are about to change the serial number of the printer.  By doing this, the"),
        {QStringLiteral(
             "The printers current + new serial number must be entered to complete the change."),
         QStringLiteral("The new serial number must be >= 0 And <= 999999 ")});
    Kvel_Systems::new_sn();
}

bool frmNum::new_default_state(const QString& current) {
    if (!valid_serial_number(current)) {
        refuse_serial_number("Invalid serial number so, Aborted Reset of Factory Default Values");
        return false;
    }
    Kvel_Systems::quick_mode = true;
    Kvel_Systems::printer_busy();
    display_msg(QStringLiteral("Replacing factory default settings with current setttings."));
    Reset_Serial_Number();
    return report_flash_change(
        QStringLiteral("Change of factory default values failed: "),
        {QStringLiteral("Change of factory default values issued.  Upon successful "
                        "completion the Kvel printer will reinitialize"),
         QStringLiteral("itself.  If the printer does not reinitialize itself, then the "
                        "change was not completed.")});
}

bool frmNum::change_serial_number(const QString& current, const QString& wanted) {
    if (!valid_serial_number(wanted)) {
        refuse_serial_number("Invalid New serial number so, Aborted change of serial numbers");
        return false;
    }
    Kvel_Systems::quick_mode = true;
    Kvel_Systems::printer_busy();
    display_msg(QStringLiteral("Changing Serial Number from ") + current + QStringLiteral(" to ") +
                wanted);
    Reset_Serial_Number();
    return report_flash_change(
        QStringLiteral("Change of serial number failed: "),
        {QStringLiteral("Change of serial number issued.  Upon successful completion the "
                        "Kvel printer will reinitialize itself."),
         QStringLiteral(
             "If the printer does not reinitialize itself, then the change was not completed.")});
}

// One job of four pieces, only the last of which sends. The serial-number tag carries the
// digits without the blanks that may surround them in the field.
void frmNum::Reset_Serial_Number() {
    const QByteArray key = enable_key(typed_number(TxtNum1->text()));
    const QByteArray serial = TxtNum2->text().trimmed().toUtf8();
    const bool twoByte = OptUnicode->isChecked();
    const auto piece = [twoByte](const QByteArray& text, bool send) {
        if (twoByte)
            Kvel_Systems::Transmit_Unicode(text, 0, send);
        else
            Kvel_Systems::Transmit(text, 0, send);
    };
    piece(QByteArrayLiteral("<VS1>"), false);
    piece("<n><ek" + key + '>', false);
    if (twoByte)
        Kvel_Systems::Enable_Flash_Unicode();
    else
        Kvel_Systems::Enable_Flash();
    piece("<sn" + serial + '>', true);
}
