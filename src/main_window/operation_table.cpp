/*
 * Pairs each operation-list caption with the routine it runs, in row order, for the dispatcher to
 * call kOperations[row].action. The routines defined here log a line and transmit a fixed command,
 * open a dialog, or log and start a download. The other rows call routines in operation_setups,
 * Kvel_Systems or App.
 */
#include "main_window/operation_table.h"

#include <QLineEdit>

#include "app/app.h"
#include "dialogs/frm_graphics.h"
#include "dialogs/frm_text.h"
#include "main_window/operation_setups.h"
#include "printer_link/kvel_systems.h"

namespace {
using Kvel_Systems::display_msg;

// A fixed command goes as a job of its own, after its log line.
void fixed_command(const char* line, const QByteArray& data) {
    // The log line is written before the data is handed to Transmit.
    display_msg(QString::fromLatin1(line));
    Kvel_Systems::Transmit(data, 0, true);
}

void text_commands() {
    frmText::instance()->Show();
    frmText::instance()->TxtCmd->setFocus();
}

void qkl_form_feed() { fixed_command("Sent QKL form feed <p> to the printer", "<p>"); }

void pcl_form_feed() {
    // Chr$(12) in the log text is the form-feed control code, ASCII 12.
    fixed_command("Sent PCL form feed Chr$(12) to the printer", App::instance()->byte(12));
}

void clear_download_space() {
    // ASCII 27 is Escape, so the command is the two bytes Esc and 'c'.
    fixed_command(
        "Sent Esc c to the printer, to clear download space of all non-resident soft "
        "font & logo files",
        App::instance()->byte(27) + 'c');
}

// The log lines end with a blank, and stay when the download is then cancelled.
void download_firmware() {
    display_msg(QStringLiteral("Beginning Download of Firmware File "));
    // The file-type selector passed here, "uc", differs from the font download's "uf".
    Kvel_Systems::Download_Code_Font(QStringLiteral("uc"));
}

void download_font() {
    display_msg(QStringLiteral("Beginning Download of Resident Font File "));
    Kvel_Systems::Download_Code_Font(QStringLiteral("uf"));
}

void graphics() { frmGraphics::instance()->Show(); }
void wifi_setup() { App::instance()->wifi_setup(); }
void ticket_width() { App::instance()->specialhead_setup(); }
}  // namespace

// The count 19 must match the rows listed: with fewer rows, the last entries would have null text
// and action, and a row's position would no longer match its list entry.
const std::array<Operation, 19> kOperations = {{
    {"Print a QKL Test Ticket", &operation_setups::qkl_test_tickets},
    {"Print a PCL Test Ticket", &operation_setups::pcl_test_tickets},
    {"Send Text Commands", &text_commands},
    {"Send Ascii Value", &operation_setups::send_ascii_value},
    {"Send a QKL Form Feed", &qkl_form_feed},
    {"Send a PCL Form Feed", &pcl_form_feed},
    {"Download Firmware", &download_firmware},
    {"Download Font", &download_font},
    {"Print/Download Graphics (QKL)", &graphics},
    {"Download Other Files", &Kvel_Systems::Other_test},
    {"Enable Return Status", &operation_setups::return_status},
    {"Enable QKL Commands (HP)", &operation_setups::qkl_commands},
    {"Ethernet Enabled", &operation_setups::ethernet_mode},
    {"Establish New Default State", &operation_setups::new_default_state},
    {"Change Serial Number", &operation_setups::change_serial_number},
    {"Clear Download Space", &clear_download_space},
    {"Download TTFs (QKL46 only)", &Kvel_Systems::Download_ttf_file},
    {"Wifi Setup", &wifi_setup},
    {"Change Ticket Width", &ticket_width},
}};
