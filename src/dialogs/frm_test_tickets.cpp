/*
 * The test-ticket window: ten radio options, a copies field, OK and Cancel. The tables kQkl and
 * kPcl map option positions to a log name and either a Kvel_Systems routine or a PCL file under
 * shell_path, and qklTickets and pclTickets expose them. Typing and "OK" both store the copies
 * count in Kvel_Systems::Num_Copies; on "OK" formnum 8 or 9 picks the table. selected returns the
 * row of the first checked option within the table's length, and each send method has a fallback
 * when it returns none.
 */
#include "dialogs/frm_test_tickets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/handler_hold.h"
#include "dialogs/typed_number.h"
#include "dialogs/window_parts.h"
#include "platform/message_box.h"
#include "printer_link/kvel_systems.h"

namespace {
void pcx_ticket() { Kvel_Systems::pcx_test(QStringLiteral("sample_image.pcx")); }

// Row i belongs to Option i+1, so Option7 sends the new-line ticket; the second string is what the
// log shows.
constexpr FrmTestTickets::Ticket kQkl[] = {
    {"Standard", "QKL Standard", &Kvel_Systems::Standard, nullptr},
    {"Standard - No Line", "QKL Standard - No Line", &Kvel_Systems::Noline, nullptr},
    {"Pelkora", "QKL Pelkora", &Kvel_Systems::Standard_Pelkora, nullptr},
    {"Configuration", "QKL Configuration", &Kvel_Systems::Config_Test, nullptr},
    {"PCX Graphics", "PCX", &pcx_ticket, nullptr},
    {"Other", "other", &Kvel_Systems::Other_test, nullptr},
    {"Standard - New Line", "QKL Standard - New Line", &Kvel_Systems::Standard_Newline, nullptr},
};
// With none of its options selected, a variant sends its standard ticket under this name.
constexpr FrmTestTickets::Ticket kQklNoneSelected = {"", "Standard", &Kvel_Systems::Standard,
                                                     nullptr};

// Rows with a file go through pcl_test with shell_path prefixed; the "Other" row has neither a
// file nor a log name, so send_pcl calls its routine and logs nothing.
constexpr FrmTestTickets::Ticket kPcl[] = {
    {"Standard", "HP Standard", nullptr, "/pcl_ticket.prn"},
    {"Pelkora", "HP Pelkora", nullptr, "/pcl_stripe.prn"},
    {"Configuration", "HP Configuration", nullptr, "/pcl_config.txt"},
    {"Other", nullptr, &Kvel_Systems::Other_test, nullptr},
};

// The copies text as a count; a value beyond the 64-bit range counts as no copy.
qint64 copies_count(const QString& text) { return whole_number(typed_number(text)).value_or(0); }
}  // namespace

// Each span covers its whole array: seven QKL rows and four PCL rows.
std::span<const FrmTestTickets::Ticket> FrmTestTickets::qklTickets() { return kQkl; }
std::span<const FrmTestTickets::Ticket> FrmTestTickets::pclTickets() { return kPcl; }

FrmTestTickets::FrmTestTickets() {
    setObjectName(QStringLiteral("FrmTestTickets"));
    dialogs::set_document_frame(this, QString(), QSize(300, 300), true);
    CreateControls();
}

void FrmTestTickets::CreateControls() {
    const auto grid = dialogs::option_grid(this, 20);
    Option1 = grid[0];
    Option2 = grid[1];
    Option3 = grid[2];
    Option4 = grid[3];
    Option5 = grid[4];
    Option6 = grid[5];
    Option7 = grid[6];
    Option8 = grid[7];
    Option9 = grid[8];
    Option10 = grid[9];
    TxtNum1 = dialogs::limited_field(this, "TxtNum1", {158, 205, 90, 23}, 9999, 10);
    LblNum1 = dialogs::label(this, "LblNum1", QStringLiteral("Number of Tickets"),
                             {39, 205, 107, 23}, 10, true);
    CmdOK = dialogs::push_button(this, "CmdOK", QStringLiteral("OK"), {39, 255, 89, 22}, 10, true);
    CmdCancel = dialogs::push_button(this, "CmdCancel", QStringLiteral("Cancel"),
                                     {158, 255, 90, 22}, 10, true);

    // Each option gets its own handler that checks it and repaints at once.
    for (QRadioButton* option : options()) {
        connect(option, &QRadioButton::clicked, this, [this, option] {
            option->setChecked(true);
            repaint();
        });
    }
    dialogs::tab_order({Option1, Option2, Option3, Option4, Option5, Option6, Option7, Option8,
                        Option9, Option10, TxtNum1, CmdOK, CmdCancel});
    // Every edit updates Num_Copies, so it follows the field even before "OK".
    connect(TxtNum1, &QLineEdit::textChanged, this, &FrmTestTickets::TxtNum1_TextChange);
    connect(CmdOK, &QPushButton::clicked, this, &FrmTestTickets::CmdOK_Action);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmTestTickets::CmdCancel_Action);
}

std::array<QRadioButton*, 10> FrmTestTickets::options() const {
    return {Option1, Option2, Option3, Option4, Option5,
            Option6, Option7, Option8, Option9, Option10};
}

void FrmTestTickets::Event_Open() {}

void FrmTestTickets::TxtNum1_TextChange() {
    Kvel_Systems::Num_Copies = copies_count(TxtNum1->text());
    repaint();
}

void FrmTestTickets::CmdOK_Action() {
    const dialogs::HandlerHold hold(this);
    // When the hold does not take, neither the copies count nor any ticket is sent.
    if (!hold) return;
    TxtNum1->repaint();
    // Set again from the field at the moment of sending, so the routine reads the count currently
    // typed.
    Kvel_Systems::Num_Copies = copies_count(TxtNum1->text());
    if (Kvel_Systems::formnum == 8)
        send_qkl();
    else if (Kvel_Systems::formnum == 9)
        send_pcl();
    else
        platform::MessageBox::show(
            QStringLiteral("Form Number error- See variable frmKvel.formnum"));
}

const FrmTestTickets::Ticket* FrmTestTickets::selected(std::span<const Ticket> variant) const {
    const auto all = options();
    // Only the first variant.size() options are looked at, and the first checked one wins; with
    // the PCL table a check on Option6 counts as none and yields nullptr.
    for (std::size_t i = 0; i < variant.size(); ++i)
        if (all[i]->isChecked()) return &variant[i];
    return nullptr;
}

void FrmTestTickets::send_qkl() {
    const Ticket* row = selected(kQkl);
    // With no option checked, the standard QKL ticket is sent and logged as "Standard".
    if (!row) row = &kQklNoneSelected;
    // The log shows the typed copies text, not the parsed Num_Copies.
    Kvel_Systems::display_msg(TxtNum1->text() + QLatin1Char(' ') + QString::fromUtf8(row->logName) +
                              QStringLiteral(" Test ticket(s) sent to printer."));
    row->routine();
}

void FrmTestTickets::send_pcl() {
    const Ticket* row = selected(kPcl);
    // With no option checked, PCL falls back to its first row, "HP Standard".
    if (!row) row = &kPcl[0];
    if (!row->pclFile) {
        row->routine();
        return;
    }
    // The table paths begin with "/", which joins them to shell_path, e.g. shell_path +
    // "/pcl_ticket.prn".
    const QString path = Kvel_Systems::shell_path + QString::fromUtf8(row->pclFile);
    Kvel_Systems::display_msg(
        QString::fromUtf8(row->logName) +
        QStringLiteral(" Test ticket(s) sent to printer.  Number of copies = ") + TxtNum1->text());
    Kvel_Systems::pcl_test(path);
}

void FrmTestTickets::CmdCancel_Action() { hide(); }

// The close box, through closeEvent, and "Cancel" both end in hide().
void FrmTestTickets::Event_Close() { hide(); }

void FrmTestTickets::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
}
