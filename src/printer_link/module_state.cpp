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
    double sum = 0;
    double weight = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i, weight *= 16) {
        const char16_t c = text[i].unicode();
        const int digit = (c >= u'0' && c <= u'9')   ? c - u'0'
                          : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                          : (c >= u'A' && c <= u'F') ? c - u'A' + 10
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
