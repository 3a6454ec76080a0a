/*
 * Collects a gateway, a netmask and an IP address for the printer's Ethernet port and sends them
 * as one tag command. Event_Open fills the netmask list and resets the subnet state held in
 * Kvel_Systems; each pick in the list writes the chosen mask text and its 1-based position back
 * there, and CmdOK_Action reads that shared state. "OK" checks the gateway, then the subnet pick,
 * then the IP address, and stops with a message box at the first failure. On success it logs the
 * settings, repaints the main window, transmits the command and hides the window.
 */
#include "dialogs/frm_eth.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dotted_address.h"
#include "dialogs/handler_hold.h"
#include "dialogs/window_parts.h"
#include "main_window/frm_kvel.h"
#include "platform/message_box.h"
#include "printer_link/kvel_systems.h"

namespace {
constexpr int kPoints = 10;
constexpr int kFieldLimit = 999999;
// One list row per prefix length from 1 to 32, so the row at index i holds the mask of i+1 bits.
constexpr int kPrefixLengths = 32;

// The netmask with `bits` leading one-bits, in dotted decimal.
QString netmask(int bits) {
    // Shifting a 32-bit value by 32 is undefined in C++, so the full mask is chosen directly. For
    // bits = 24: 0xFFFFFFFF >> 24 is 0x000000FF, its complement 0xFFFFFF00, printed as
    // 255.255.255.0.
    const quint32 mask = bits >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> bits);
    return QStringLiteral("%1.%2.%3.%4")
        .arg(mask >> 24)
        .arg((mask >> 16) & 0xFF)
        .arg((mask >> 8) & 0xFF)
        .arg(mask & 0xFF);
}
}  // namespace

frmEth::frmEth() {
    setObjectName(QStringLiteral("frmEth"));
    dialogs::set_document_frame(this, QStringLiteral("Ethernet Communication Addresses"),
                                QSize(373, 259), true);
    LblNum1 = dialogs::label(this, "LblNum1", QStringLiteral("Gateway Address"), {19, 24, 140, 27},
                             kPoints, true);
    TxtNum1 = dialogs::text_field(this, "TxtNum1", {171, 28, 182, 21}, kPoints);
    LblNum2 = dialogs::label(this, "LblNum2", QStringLiteral("Subnet Address"), {20, 68, 140, 27},
                             kPoints, true);
    SubnetComboBox = dialogs::combo_box(this, "SubnetComboBox", {171, 71, 182, 21}, 11);
    LblNum3 = dialogs::label(this, "LblNum3", QStringLiteral("IP Address"), {20, 112, 140, 27},
                             kPoints, true);
    TxtNum2 = dialogs::text_field(this, "TxtNum2", {171, 116, 182, 21}, kPoints);
    dialogs::limit_characters(TxtNum1, kFieldLimit);
    dialogs::limit_characters(TxtNum2, kFieldLimit);
    CmdOK =
        dialogs::push_button(this, "CmdOK", QStringLiteral("OK"), {20, 224, 92, 22}, kPoints, true);
    CmdCancel = dialogs::push_button(this, "CmdCancel", QStringLiteral("Cancel"),
                                     {247, 224, 91, 22}, kPoints, true);

    dialogs::tab_order({TxtNum1, SubnetComboBox, TxtNum2, CmdOK, CmdCancel});

    connect(CmdOK, &QPushButton::clicked, this, &frmEth::CmdOK_Action);
    connect(CmdCancel, &QPushButton::clicked, this, &frmEth::CmdCancel_Action);
    dialogs::on_pick(SubnetComboBox, this, &frmEth::SubnetComboBox_Change);
}

void frmEth::Event_Open() {
    // "-1" is the marker CmdOK_Action tests for "no subnet picked", so each opening demands a
    // fresh pick before "OK" succeeds.
    Kvel_Systems::SubnetIndex = QStringLiteral("-1");
    Kvel_Systems::SubnetAddress = QString();
    // Rows go in ascending prefix length, which is what lets SubnetComboBox_Change send a row's
    // position as its prefix length.
    for (int bits = 1; bits <= kPrefixLengths; ++bits) SubnetComboBox->addItem(netmask(bits));
    // Adding the first row selects it; the list starts with none.
    SubnetComboBox->setCurrentIndex(-1);
    TxtNum1->setFocus();
}

bool frmEth::check_ip(const QString& text) { return dialogs::is_dotted_address(text); }

void frmEth::SubnetComboBox_Change() {
    Kvel_Systems::SubnetAddress = SubnetComboBox->currentText();
    Kvel_Systems::SubnetIndex = QString::number(SubnetComboBox->currentIndex() + 1);
}

void frmEth::CmdCancel_Action() { hide(); }

void frmEth::CmdOK_Action() {
    const dialogs::HandlerHold hold(this);
    // When the hold does not take, the handler returns without checking or sending anything.
    if (!hold) return;
    const QString gateway = TxtNum1->text();
    const QString address = TxtNum2->text();
    if (!check_ip(gateway)) {
        platform::MessageBox::show(QStringLiteral("Invalid Gateway Address = ") + gateway);
        return;
    }
    // The test reads the marker in Kvel_Systems, not the combo box, so only a pick made since
    // Event_Open satisfies it.
    if (Kvel_Systems::SubnetIndex == QLatin1String("-1")) {
        platform::MessageBox::show(
            QStringLiteral("You need to select a Subnet Address to continue"));
        return;
    }
    if (!check_ip(address)) {
        platform::MessageBox::show(QStringLiteral("Invalid IP Address = ") + address);
        return;
    }
    const QString command = QStringLiteral("<n><VS1><bce><eth1><dgw") + gateway +
                            QStringLiteral("><sub") + Kvel_Systems::SubnetIndex +
                            QStringLiteral("><ip") + address + QStringLiteral("><bcd>");
    Kvel_Systems::display_msg(QStringLiteral("Ethernet Port Enabled - Static Mode"));
    Kvel_Systems::display_msg(QStringLiteral("Gateway: ") + gateway);
    Kvel_Systems::display_msg(QStringLiteral("Subnet : ") + Kvel_Systems::SubnetAddress);
    Kvel_Systems::display_msg(QStringLiteral("IP     : ") + address);
    // repaint paints at once, so the logged lines show before the transmission starts.
    frmKvel::instance()->repaint();
    Kvel_Systems::Transmit(command.toUtf8(), 0, true);
    hide();
}
