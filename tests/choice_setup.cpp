#include "choice_setup.h"

#include <QRadioButton>

#include "printer_link/kvel_systems.h"

namespace {
struct SetUp {
    qint64 selector;
    const char* title;
    std::array<const char*, 10> captions;  // nullptr: hidden
};

SetUp set_up_of(ChoiceEntry entry) {
    switch (entry) {
        case ChoiceEntry::ReturnStatus:
            return {11,
                    "Choose Port(s) to Return Status",
                    {"None", "Serial", "Parallel", "Ser/Par", "USB", "USB/Ser", "USB/Par",
                     "USB/Ser/Par", nullptr, nullptr}};
        case ChoiceEntry::QklCommands:
            return {13, "QKL Commands Enabled", {"Yes", "No"}};
        case ChoiceEntry::Ethernet:
            break;
    }
    return {16,
            "Pick Ethernet Port Mode",
            {"Disabled", "Static Mode", "Diagnostic Mode", "Valid Packets Mode", "DHCP Mode",
             "DHCP/SUB/Gate Mode", "DHCP/NR Mode", "DHCP/SUB/Gate/NR Mode", nullptr, nullptr}};
}
}  // namespace

frmChoice* set_up_choice(ChoiceEntry entry) {
    const SetUp s = set_up_of(entry);
    frmChoice* w = frmChoice::instance();
    Kvel_Systems::choice = s.selector;
    if (entry == ChoiceEntry::ReturnStatus) w->Option2->setChecked(true);
    for (std::size_t i = 0; i < s.captions.size(); ++i) {
        w->options()[i]->setText(QString::fromLatin1(s.captions[i] ? s.captions[i] : ""));
        w->options()[i]->setVisible(s.captions[i] != nullptr);
    }
    w->setWindowTitle(QString::fromLatin1(s.title));
    w->Show();
    return w;
}
