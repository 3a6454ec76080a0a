#include "app/app.h"
#include "printer_link/kvel_systems.h"
#include "printer_link/ticket_texts.h"

namespace Kvel_Systems {

namespace {
// The copy frame of the QKL tickets: every copy's pieces in one job, which leaves with the last
// piece of the last copy.
void send_qkl_ticket(const tickets::Ticket& pieces) {
    if (!copies_allowed()) return;
    for (qint64 i = 1; copy_due(i); ++i) {
        for (size_t p = 0; p < pieces.size(); ++p) {
            const bool last = p + 1 == pieces.size() && i == Num_Copies;
            Transmit(tickets::render(pieces[p], i), 0, last);
        }
    }
}
}  // namespace

void Standard() { send_qkl_ticket(tickets::standard()); }
void Noline() { send_qkl_ticket(tickets::noline()); }
void Standard_Newline() { send_qkl_ticket(tickets::newline()); }
void Standard_Pelkora() { send_qkl_ticket(tickets::pelkora()); }

void pcl_test(const QString& file) {
    const QByteArray source = path == QLatin1String("<P1>") ? "&l1H" : "&l4H";
    Transmit(App::instance()->byte(27) + source, 0, true);
    App::instance()->pause(1);
    // The count is read after the pause: the operator may have changed it meanwhile.
    if (!copies_allowed()) return;
    for (qint64 i = 1; copy_due(i); ++i) Send_Known_File(file);
}

}  // namespace Kvel_Systems
