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
    job_damaged = false;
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

// A character that is not a hexadecimal digit is logged and adds nothing, so two characters
// always give 0 to 255.
void hexstr_to_decint(const QString& text) {
    // Characters, not UTF-16 units: one outside the basic plane is one bad character.
    const QList<uint> characters = text.toUcs4();
    double sum = 0;
    double weight = 1;
    for (qsizetype i = characters.size() - 1; i >= 0; --i, weight *= 16) {
        const uint c = characters[i];
        const int digit = (c >= '0' && c <= '9')   ? int(c - '0')
                          : (c >= 'a' && c <= 'f') ? int(c - 'a' + 10)
                          : (c >= 'A' && c <= 'F') ? int(c - 'A' + 10)
                                                   : -1;
        if (digit < 0) {
            display_msg(QStringLiteral("hexstr_to_decint conversion error"));
            continue;
        }
        sum += digit * weight;
    }
    outint = static_cast<qint64>(sum);
}

}  // namespace Kvel_Systems
