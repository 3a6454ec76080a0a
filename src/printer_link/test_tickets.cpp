#include <algorithm>

#include "app/app.h"
#include "printer_link/kvel_systems.h"
#include "printer_link/ticket_texts.h"

namespace Kvel_Systems {

namespace {
// The copy frame of the QKL tickets: every copy's pieces in one job, which leaves with the last
// piece of the last copy.
void send_qkl_ticket(const tickets::Ticket& pieces) {
    // Sized by the last copy, whose number is the longest.
    qint64 bytesPerCopy = 0;
    for (const tickets::Piece& piece : pieces)
        bytesPerCopy += tickets::render(piece, std::max<qint64>(Num_Copies, 1)).size();
    const std::optional<qint64> copies = copies_for_one_job(bytesPerCopy);
    if (!copies) return;
    for (qint64 i = 1; copy_due(i, *copies); ++i) {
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
    const std::optional<qint64> copies = copies_for_spooler_runs(1);
    if (!copies) return;
    for (qint64 i = 1; copy_due(i, *copies); ++i) Send_Known_File(file);
}

}  // namespace Kvel_Systems
