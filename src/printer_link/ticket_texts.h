#pragma once
// The QKL test tickets as data. A ticket is its pieces in the order they are queued; a piece is
// a run of segments: ticket text sent as it stands, one byte of the byte table, or the copy
// number. The copy frame (test_tickets.cpp) queues one piece per Transmit call.
#include <QByteArray>
#include <string_view>
#include <vector>

namespace Kvel_Systems::tickets {

struct Segment {
    enum class Kind { Text, Byte, CopyNumber };
    constexpr Segment(std::string_view ticketText) : text(ticketText) {}
    constexpr Segment(Kind k, int value = 0) : kind(k), byte(value) {}

    Kind kind = Kind::Text;
    std::string_view text;  // Text: sent byte for byte
    int byte = 0;           // Byte: the byte table's byte of this value
};
using Piece = std::vector<Segment>;
using Ticket = std::vector<Piece>;

const Ticket& standard();
const Ticket& noline();
const Ticket& newline();
const Ticket& pelkora();

// The bytes of one piece of copy `copy`.
QByteArray render(const Piece& piece, qint64 copy);

}  // namespace Kvel_Systems::tickets
