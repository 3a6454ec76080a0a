/*
 * A window of ten radio options whose OK button sends the printer command chosen for the
 * configuration item held in Kvel_Systems::choice. kSelectors maps each item value to eight option
 * rows, each with a command tag and a log name. CmdOK_Action looks up the selector and takes the
 * first checked of the first eight options. It then either opens the Ethernet address window for
 * static mode or sends "<n>" plus the tag through Transmit, wrapping a restarting selector's send
 * in quick_mode and printer_initialize.
 */
#include "dialogs/frm_choice.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/frm_eth.h"
#include "dialogs/handler_hold.h"
#include "dialogs/window_parts.h"
#include "main_window/frm_kvel.h"
#include "platform/message_box.h"
#include "printer_link/kvel_systems.h"

namespace {
constexpr int kPoints = 10;
constexpr int kTestedOptions = 8;

struct Choice {
    const char* tag;   // nullptr: no command of its own
    const char* name;  // log name
};

struct Selector {
    qint64 value;
    bool reinitialise;  // the printer restarts after the command
    // Indexed by option number; Option9 and Option10 have no row.
    std::array<Choice, kTestedOptions> rows;
};

// Rows beyond a selector's options give no tag.
const std::array<Selector, 3> kSelectors{{
    {11,
     false,
     {{{"<se0>", "Status None"},
       {"<se1>", "Status Serial"},
       {"<se2>", "Status Parallel"},
       {"<se3>", "Status SER/PAR"},
       {"<se4>", "Status USB"},
       {"<se5>", "Status USB/SER"},
       {"<se6>", "Status USB/PAR"},
       {"<se7>", "Status USB/SER/PAR"}}}},
    {13,
     false,
     {{{"<VS1>", "QKL Commands Enabled for PCL"},
       {"<VS2>", "QKL Commands Disabled for PCL"},
       {},
       {},
       {},
       {},
       {},
       {}}}},
    {16,
     true,
     {{{"<eth0>", "Ethernet Port Disable"},
       {nullptr, nullptr},  // "Static Mode": the address dialog sends <eth1> itself
       {"<eth2>", "Ethernet Port Diagnostic Mode"},
       {"<eth3>", "Ethernet Port Validity Mode"},
       {"<eth4>", "Ethernet DHCP Mode"},
       {"<eth5>", "Ethernet DHCP/SUB/Gate Mode"},
       {"<eth6>", "Ethernet NR Mode"},
       {"<eth7>", "Ethernet DHCP/SUB/Gate/NR Mode"}}}},
}};
constexpr int kStaticMode = 1;  // Option2 under selector 16

// A linear search; an unknown value gives nullptr, which CmdOK_Action reports as an unknown item.
const Selector* find_selector(qint64 value) {
    for (const Selector& s : kSelectors)
        if (s.value == value) return &s;
    return nullptr;
}

// The first checked option among Option1..Option8, or -1.
int first_checked(const std::array<QRadioButton*, 10>& options) {
    // Only the first eight are examined, so a checked Option9 or Option10 gives -1 and nothing is
    // sent.
    for (int i = 0; i < kTestedOptions; ++i)
        if (options[i]->isChecked()) return i;
    return -1;
}
}  // namespace

frmChoice::frmChoice() {
    setObjectName(QStringLiteral("frmChoice"));
    dialogs::set_document_frame(this, QStringLiteral("Untitled"), QSize(316, 309), true);
    const auto grid = dialogs::option_grid(this, 14);
    Option1 = grid[0];
    Option2 = grid[1];
    Option3 = grid[2];
    Option4 = grid[3];
    Option5 = grid[4];
    Option6 = grid[5];
    Option7 = grid[6];
    Option8 = grid[7];
    Option9 = grid[8];
    Option10 = grid[9];
    CmdOK =
        dialogs::push_button(this, "CmdOK", QStringLiteral("OK"), {39, 249, 89, 22}, kPoints, true);
    CmdCancel = dialogs::push_button(this, "CmdCancel", QStringLiteral("Cancel"),
                                     {158, 249, 90, 22}, kPoints, true);

    // Focus runs Cancel, OK, Option6 up to Option10, then Option5 down to Option1.
    dialogs::tab_order({CmdCancel, CmdOK, Option6, Option7, Option8, Option9, Option10, Option5,
                        Option4, Option3, Option2, Option1});

    connect(CmdOK, &QPushButton::clicked, this, &frmChoice::CmdOK_Action);
    connect(CmdCancel, &QPushButton::clicked, this, &frmChoice::CmdCancel_Action);
    for (QRadioButton* o : options())
        connect(o, &QRadioButton::clicked, this, [this, o] { Option_Action(o); });
}

std::array<QRadioButton*, 10> frmChoice::options() const {
    return {Option1, Option2, Option3, Option4, Option5,
            Option6, Option7, Option8, Option9, Option10};
}

void frmChoice::Event_Open() {}

void frmChoice::Option_Action(QRadioButton* option) {
    option->setChecked(true);
    repaint();
}

void frmChoice::CmdCancel_Action() { hide(); }

void frmChoice::CmdOK_Action() {
    // When the hold cannot be taken, the click does nothing and the window stays shown.
    const dialogs::HandlerHold hold(this);
    if (!hold) return;
    hide();
    QString tag;
    QString name;
    bool reinitialise = false;
    const Selector* selector = find_selector(Kvel_Systems::choice);
    if (!selector) {
        platform::MessageBox::show(QStringLiteral("Configuration Item Unknown, Please Reselect"));
    } else {
        reinitialise = selector->reinitialise;
        const int picked = first_checked(options());
        // Static mode has no tag of its own: the address window is shown and focused instead, and
        // tag stays empty, so the no-command message below is still logged.
        if (selector->value == 16 && picked == kStaticMode) {
            frmEth* eth = frmEth::instance();
            eth->Show();
            eth->TxtNum1->setFocus();
        } else if (picked >= 0 && selector->rows[picked].tag) {
            tag = QString::fromLatin1(selector->rows[picked].tag);
            name = QString::fromLatin1(selector->rows[picked].name);
        }
    }
    // Reached with an empty tag for an unknown item, for no checked option, or for an option
    // without a row, such as Option3 under selector 13.
    if (tag.isEmpty()) {
        Kvel_Systems::display_msg(QStringLiteral("No Command was Sent to the printer."));
        return;
    }
    // Only for a selector marked reinitialise: quick_mode is set before the command is sent and
    // printer_initialize runs after it.
    if (reinitialise) Kvel_Systems::quick_mode = true;
    const QString command = QStringLiteral("<n>") + tag;
    Kvel_Systems::display_msg(QStringLiteral("Sent ") + name + QStringLiteral(" command ") +
                              command + QStringLiteral(" to the printer."));
    // The main window is repainted before Transmit runs, so the logged line shows first.
    frmKvel::instance()->repaint();
    Kvel_Systems::Transmit(command.toUtf8(), 0, true);
    if (reinitialise) Kvel_Systems::printer_initialize();
}
