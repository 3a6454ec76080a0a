#include <limits>

#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

void initialise() {
    Current_Port.clear();
    Printer_Name.clear();
    Serial_Number.clear();
    IP_Address.clear();
    TCP_Flag = false;
    executable.clear();
    outgoing.clear();
    incoming.clear();
    Kvel.reset();
    shell_path.clear();
    file_name.clear();
    job_damage.clear();
    job_not_sent.clear();
    quick_mode = false;
    Num_Copies = 1;
    path = QStringLiteral("<P1>");
    graphics_file_type = QStringLiteral("pcx");
    formnum = 0;
    choice = 0;
    Length = 0;
    outint = 0;
    SubnetAddress.clear();
    SubnetIndex.clear();
    Green = Red = Yellow = Magenta = QColor(0, 0, 0);
}

// A character that is not a hexadecimal digit is logged and adds nothing (it still takes its
// place), so two characters always give 0 to 255. Whole-number arithmetic, sound for any
// length: leading zeros cost nothing, and a text whose value passes the largest Int64 gives
// that largest value.
void hexstr_to_decint(const QString& text) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    // Characters, not UTF-16 units: one outside the basic plane is one bad character.
    for (const uint c : text.toUcs4()) {
        int digit = (c >= '0' && c <= '9')   ? int(c - '0')
                    : (c >= 'a' && c <= 'f') ? int(c - 'a' + 10)
                    : (c >= 'A' && c <= 'F') ? int(c - 'A' + 10)
                                             : -1;
        if (digit < 0) {
            display_msg(QStringLiteral("hexstr_to_decint conversion error"));
            digit = 0;
        }
        value = value > (kMax - digit) / 16 ? kMax : value * 16 + digit;
    }
    outint = value;
}

}  // namespace Kvel_Systems
