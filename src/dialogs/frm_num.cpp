/*
 * The number dialog's window and its non-flash branches. The constructor builds two entry fields
 * with labels, OK and Cancel, and an ASCII/Unicode format group. CmdOK_Action reads both fields,
 * parses the first once, hides the window and dispatches on Kvel_Systems::formnum; 1, 8 and 9 are
 * handled here, while 15, 18 and 19 go to the branches in frm_num_serial.cpp. Only 18 and 19 can
 * ask for reinitialisation, and only when their job actually left.
 */
#include "dialogs/frm_num.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/app.h"
#include "dialogs/handler_hold.h"
#include "dialogs/typed_number.h"
#include "dialogs/window_parts.h"
#include "platform/message_box.h"
#include "printer_link/kvel_systems.h"

frmNum::frmNum() {
    setObjectName(QStringLiteral("frmNum"));
    dialogs::set_document_frame(this, QStringLiteral("Numeric Data"), QSize(373, 259), true);

    TxtNum1 = dialogs::limited_field(this, "TxtNum1", {211, 26, 142, 27}, 999999, 10);
    TxtNum2 = dialogs::limited_field(this, "TxtNum2", {211, 97, 142, 26}, 999999, 10);
    LblNum1 = dialogs::label(this, "LblNum1", QString(), {31, 21, 158, 32}, 10, false);
    LblNum2 = dialogs::label(this, "LblNum2", QString(), {31, 97, 158, 32}, 10, false);
    LblNum1->setBuddy(TxtNum1);
    LblNum2->setBuddy(TxtNum2);
    CmdCancel = dialogs::push_button(this, "CmdCancel", QStringLiteral("Cancel"),
                                     {247, 224, 91, 22}, 10, true);
    CmdOK = dialogs::push_button(this, "CmdOK", QStringLiteral("OK"), {20, 224, 92, 22}, 10, true);
    const dialogs::FormatGroup format = dialogs::format_group(
        this, QStringLiteral("Format"), {96, 155, 181, 50}, {112, 179, 53, 19}, {188, 177, 73, 21});
    GroupBox1 = format.box;
    OptAscii = format.ascii;
    OptUnicode = format.unicode;

    dialogs::tab_order({TxtNum1, TxtNum2, CmdCancel, CmdOK, OptAscii, OptUnicode});
    connect(CmdOK, &QPushButton::clicked, this, &frmNum::CmdOK_Action);
    connect(CmdCancel, &QPushButton::clicked, this, &frmNum::CmdCancel_Action);
    connect(OptAscii, &QRadioButton::clicked, this, &frmNum::OptAscii_Action);
    connect(OptUnicode, &QRadioButton::clicked, this, &frmNum::OptUnicode_Action);
}

void frmNum::Event_Open() {}

void frmNum::CmdOK_Action() {
    const dialogs::HandlerHold hold(this);
    if (!hold) return;
    // Put back to Normal before the field is read, so the next opening shows plain text whichever
    // mode an earlier use left.
    TxtNum1->setEchoMode(QLineEdit::Normal);
    const QString first = TxtNum1->text();
    const QString second = TxtNum2->text();
    // Parsed once; only branches 1, 8 and 9 use the number, the others work on the raw text.
    const double value = typed_number(first);
    const qint64 selector = Kvel_Systems::formnum;
    // Hidden before the branch work, but the fields keep their text: Reset_Serial_Number reads
    // TxtNum1 and TxtNum2 later, so they must not be cleared here.
    hide();

    // Stays false for 1, 8, 9, 15 and any unknown selector.
    bool reinitialise = false;
    switch (selector) {
        case 1:
            send_ascii_value(first, value);
            break;
        case 8:
        case 9:
            send_test_tickets(selector, first, value);
            break;
        case 15:
            distributor_password(first);
            break;
        case 18:
            reinitialise = new_default_state(first);
            break;
        case 19:
            reinitialise = change_serial_number(first, second);
            break;
        default:
            platform::MessageBox::show(QStringLiteral("Form Number error- See variable formnum"));
            break;
    }
    // printer_initialize runs only after the flash branch has returned true, that is, after its
    // job left.
    if (reinitialise) Kvel_Systems::printer_initialize();
}

// The byte table has 256 entries: a value outside them is refused rather than read past it.
void frmNum::send_ascii_value(const QString& text, double value) {
    Kvel_Systems::display_msg(QStringLiteral("Sent Ascii ") + text +
                              QStringLiteral(" to the printer"));
    const std::optional<qint64> byte = whole_number(value);
    // An empty result or a value outside 0..255 sends nothing; typing 65 sends the single byte 65,
    // while 256 or -1 is refused.
    if (!byte || *byte < 0 || *byte > 255) {
        Kvel_Systems::display_msg(QStringLiteral(
            "The Ascii value must be from 0 to 255, so nothing was sent to the printer."));
        return;
    }
    Kvel_Systems::Transmit(App::instance()->byte(static_cast<int>(*byte)), 0, true);
}

void frmNum::send_test_tickets(qint64 selector, const QString& text, double value) {
    qint64 count = 1;
    QString countText = QStringLiteral("1");
    // Out of range, one ticket is still sent: typing 0 or 1001 logs the range message, sets one
    // copy and logs "Sent 1". Typing 5 sets five copies and logs the typed text.
    if (value < 1 || value > 1000) {
        Kvel_Systems::display_msg(QStringLiteral("Number of copies must be between 1 and 1000."));
    } else {
        count = whole_number(value).value_or(1);
        countText = text;
    }
    // Num_Copies is shared state and is written before either ticket routine is called.
    Kvel_Systems::Num_Copies = count;
    if (selector == 8) {
        Kvel_Systems::display_msg(QStringLiteral("Sent ") + countText +
                                  QStringLiteral(" Standard QKL test tickets."));
        Kvel_Systems::Standard();
    } else {
        Kvel_Systems::display_msg(QStringLiteral("Sent ") + countText +
                                  QStringLiteral(" Standard PCL test tickets."));
        // Selector 9 always sends this one PCL file.
        Kvel_Systems::pcl_test(QStringLiteral("pcl_ticket_alt.prn"));
    }
}

// Unlike "OK", "Cancel" clears both fields, so nothing typed survives into the next opening.
void frmNum::CmdCancel_Action() {
    TxtNum1->clear();
    TxtNum2->clear();
    TxtNum1->setEchoMode(QLineEdit::Normal);
    hide();
}

void frmNum::OptAscii_Action() { OptAscii->setChecked(true); }
void frmNum::OptUnicode_Action() { OptUnicode->setChecked(true); }
