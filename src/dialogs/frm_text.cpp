/*
 * Builds the fixed-size "Text Data" window and sends its one field's text on OK. The text goes
 * either as the field's UTF-8 bytes or, when Unicode is checked, as converted by
 * Kvel_Systems::Unicode.
 */
#include "dialogs/frm_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/handler_hold.h"
#include "dialogs/window_parts.h"
#include "printer_link/kvel_systems.h"

frmText::frmText() {
    setObjectName(QStringLiteral("frmText"));
    dialogs::set_document_frame(this, QStringLiteral("Text Data"), QSize(678, 154), true);

    // The rectangles are window coordinates, and format_group moves the two options into the box.
    // Ascii starts checked, so an untouched window sends the text as typed.
    const dialogs::FormatGroup format = dialogs::format_group(
        this, QStringLiteral("Text Format"), {14, 4, 181, 52}, {21, 30, 53, 19}, {97, 31, 73, 18});
    GroupBox1 = format.box;
    OptAscii = format.ascii;
    OptUnicode = format.unicode;
    StaticText1 = dialogs::label(this, "StaticText1", QStringLiteral("Input Text"),
                                 {14, 61, 71, 14}, 10, false);
    StaticText1->setToolTip(QStringLiteral("Choose a printer function"));
    QPalette blue = StaticText1->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    StaticText1->setPalette(blue);
    // The field holds at most 1000 code points, so the UTF-8 bytes read at OK come to at most
    // 4000.
    TxtCmd = dialogs::limited_field(this, "TxtCmd", {14, 77, 644, 22}, 1000, 11);
    CmdOK = dialogs::push_button(this, "CmdOK", QStringLiteral("OK"), {175, 118, 92, 22}, 10, true);
    CmdCancel = dialogs::push_button(this, "CmdCancel", QStringLiteral("Cancel"),
                                     {402, 118, 91, 22}, 10, true);

    dialogs::tab_order({OptAscii, OptUnicode, TxtCmd, CmdOK, CmdCancel});
    connect(OptAscii, &QRadioButton::clicked, this, &frmText::OptAscii_Action);
    connect(OptUnicode, &QRadioButton::clicked, this, &frmText::OptUnicode_Action);
    connect(CmdOK, &QPushButton::clicked, this, &frmText::CmdOK_Action);
    connect(CmdCancel, &QPushButton::clicked, this, &frmText::CmdCancel_Action);
}

void frmText::Event_Open() {}

// The log line carries exactly what is sent, the zero bytes of the two-byte form included.
void frmText::CmdOK_Action() {
    // A second press while a send still waits returns at once. A close during the send only hides
    // the window, which is deleted after this handler ends.
    const dialogs::HandlerHold hold(this);
    if (!hold) return;
    const QByteArray text = TxtCmd->text().toUtf8();
    if (OptUnicode->isChecked()) {
        const QByteArray s = Kvel_Systems::Unicode(text);
        Kvel_Systems::display_msg(QStringLiteral("Sent Unicode Text ") + QString::fromUtf8(s));
        Kvel_Systems::Transmit(s, 0, true);
    } else {
        Kvel_Systems::display_msg(QStringLiteral("Sent Ascii Text ") + QString::fromUtf8(text));
        Kvel_Systems::Transmit(text, 0, true);
    }
}

void frmText::CmdCancel_Action() {
    // The field is emptied only here; OK keeps the text, so pressing OK again resends it.
    TxtCmd->clear();
    hide();
}

// Both options are children of one group box, so checking one unchecks the other. CmdOK reads only
// OptUnicode.
void frmText::OptAscii_Action() { OptAscii->setChecked(true); }
void frmText::OptUnicode_Action() { OptUnicode->setChecked(true); }
