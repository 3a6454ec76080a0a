/*
 * Turns a printer status byte into the text logged for it by looking it up in a fixed 32-entry
 * table. A byte of 32 or more gets the empty string.
 */
#include "printer_link/status_table.h"

namespace Kvel_Systems {

namespace {
// The table is indexed by the byte's value, so the order of the entries is the mapping itself. An
// empty entry makes its byte log an empty line.
constexpr const char* kMessages[32] = {
    "0x0",                                  // 0
    "0x1",                                  // 1
    "0x2",                                  // 2
    "Paper Jam Path 1",                     // 3
    "Paper Jam Path 2",                     // 4
    "Test Button Ticket ACK",               // 5
    "Ticket ACK",                           // 6
    "Wrong File Identifier During Update",  // 7
    "Invalid Checksum",                     // 8
    "Valid Checksum",                       // 9
    "Out Of Paper Path 1",                  // 10
    "Out Of Paper Path 2",                  // 11
    "",                                     // 12
    "",                                     // 13
    "0x0E",                                 // 14
    "Low Paper",                            // 15
    "Out of Tickets",                       // 16
    "X-On",                                 // 17
    "Power On",                             // 18
    "X-Off",                                // 19
    "Bad Flash Memory",                     // 20
    "Ticket NAK",                           // 21
    "Ribbon Low",                           // 22
    "Ribbon Out",                           // 23
    "Ticket Jam",                           // 24
    "",                                     // 25
    "Power Up Problem",                     // 26
    "Escape",                               // 27
    "Downloading Error",                    // 28
    "Cutter Jam",                           // 29
    "",                                     // 30
    "",                                     // 31
};
}  // namespace

// The bound check keeps the index inside the table: 5 gives "Test Button Ticket ACK", and 40 gives
// "".
const char* status_message(unsigned char b) { return b < 32 ? kMessages[b] : ""; }

}  // namespace Kvel_Systems
