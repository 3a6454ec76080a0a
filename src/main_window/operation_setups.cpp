#include "main_window/operation_setups.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <initializer_list>
#include <span>

#include "dialogs/frm_choice.h"
#include "dialogs/frm_num.h"
#include "dialogs/frm_test_tickets.h"
#include "dialogs/window_parts.h"
#include "printer_link/kvel_systems.h"

namespace operation_setups {

namespace {
// Captions and enabled states come from the variant's rows; the options past them are
// emptied and disabled. The selection is left as it was.
void test_tickets(const char* title, std::span<const FrmTestTickets::Ticket> rows,
                  qint64 selector) {
    FrmTestTickets* w = FrmTestTickets::instance();
    w->setWindowTitle(QString::fromLatin1(title));
    const auto options = w->options();
    QStringList captions;
    for (const FrmTestTickets::Ticket& row : rows) captions << QString::fromUtf8(row.caption);
    dialogs::set_option_captions(options, captions);
    for (std::size_t i = 0; i < options.size(); ++i) options[i]->setEnabled(i < rows.size());
    w->TxtNum1->setText(QString::number(Kvel_Systems::Num_Copies));
    Kvel_Systems::formnum = selector;
    w->Show();
    w->Option1->setFocus();
}

// The common part of the number dialog's set-ups by the list: both fields emptied, the
// first shown and focused, the second hidden.
frmNum* number_dialog(const char* title, const char* firstLabel) {
    frmNum* w = frmNum::instance();
    w->setWindowTitle(QString::fromLatin1(title));
    w->LblNum1->setText(QString::fromLatin1(firstLabel));
    w->LblNum2->setText(QString());
    return w;
}

void show_number_dialog(frmNum* w, qint64 selector) {
    w->TxtNum1->setText(QString());
    w->TxtNum2->setText(QString());
    Kvel_Systems::formnum = selector;
    w->Show();
    w->TxtNum1->setFocus();
}

// Options past the captions given are emptied and hidden. The selection moves only when
// `select` names an option (counted from 0); otherwise it stays, hidden or not.
void choice_dialog(qint64 selector, const char* title, std::initializer_list<const char*> captions,
                   int select = -1) {
    frmChoice* w = frmChoice::instance();
    Kvel_Systems::choice = selector;
    if (select >= 0) w->options()[select]->setChecked(true);
    const auto options = w->options();
    QStringList shown;
    for (const char* caption : captions) shown << QString::fromLatin1(caption);
    dialogs::set_option_captions(options, shown);
    for (std::size_t i = 0; i < options.size(); ++i) options[i]->setVisible(i < captions.size());
    w->setWindowTitle(QString::fromLatin1(title));
    w->Show();
}
}  // namespace

void qkl_test_tickets() { test_tickets("QKL Test Tickets", FrmTestTickets::qklTickets(), 8); }

void pcl_test_tickets() { test_tickets("HP Test Tickets", FrmTestTickets::pclTickets(), 9); }

// Leaves the masking of the first field and the visibility of the second label alone.
void send_ascii_value() {
    frmNum* w = number_dialog("Send ASCII Value", "Decimal ASCII Value");
    w->TxtNum1->setVisible(true);
    w->TxtNum2->setVisible(false);
    show_number_dialog(w, 1);
}

void change_serial_number() {
    frmNum* w = number_dialog("Distributor Password", "Password");
    w->TxtNum1->setVisible(true);
    w->TxtNum1->setEchoMode(QLineEdit::Password);
    w->LblNum2->setVisible(false);
    w->TxtNum2->setVisible(false);
    show_number_dialog(w, 15);
}

// The one choice set-up that moves the selection: return status always starts on "Serial".
void return_status() {
    choice_dialog(
        11, "Choose Port(s) to Return Status",
        {"None", "Serial", "Parallel", "Ser/Par", "USB", "USB/Ser", "USB/Par", "USB/Ser/Par"}, 1);
}

void qkl_commands() { choice_dialog(13, "QKL Commands Enabled", {"Yes", "No"}); }

void ethernet_mode() {
    choice_dialog(16, "Pick Ethernet Port Mode",
                  {"Disabled", "Static Mode", "Diagnostic Mode", "Valid Packets Mode", "DHCP Mode",
                   "DHCP/SUB/Gate Mode", "DHCP/NR Mode", "DHCP/SUB/Gate/NR Mode"});
}

void new_default_state() {
    frmNum::warn_of_flash_change(
        QStringLiteral("You are about to set the printers default state to its current state.  "
                       "By doing this, the"),
        {});
    Kvel_Systems::new_default();
}

}  // namespace operation_setups
