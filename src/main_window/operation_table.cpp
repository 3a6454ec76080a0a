#include "main_window/operation_table.h"

const std::array<Operation, 19> kOperations = {{
    {"Print a QKL Test Ticket", nullptr},
    {"Print a PCL Test Ticket", nullptr},
    {"Send Text Commands", nullptr},
    {"Send Ascii Value", nullptr},
    {"Send a QKL Form Feed", nullptr},
    {"Send a PCL Form Feed", nullptr},
    {"Download Firmware", nullptr},
    {"Download Font", nullptr},
    {"Print/Download Graphics (QKL)", nullptr},
    {"Download Other Files", nullptr},
    {"Enable Return Status", nullptr},
    {"Enable QKL Commands (HP)", nullptr},
    {"Ethernet Enabled", nullptr},
    {"Establish New Default State", nullptr},
    {"Change Serial Number", nullptr},
    {"Clear Download Space", nullptr},
    {"Download TTFs (QKL46 only)", nullptr},
    {"Wifi Setup", nullptr},
    {"Change Ticket Width", nullptr},
}};
