/*
 * Lets the operator name a special print head by type, path and size, then sends one "<n><sphN>"
 * command built from three text fields. A pick from a list only copies the row into its field, and
 * the fields can also be typed into. head_command maps the three texts to N and a log name: 0 for
 * Full Size or an unknown type, 1 to 3 for SPC by path, and 4 to 21 for RADJ by size and path. OK
 * fills empty fields with defaults, closes the window and then logs and transmits.
 */
#include "dialogs/specialhead.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <limits>
#include <QPushButton>
#include <QStringList>
#include <optional>

#include "dialogs/handler_hold.h"
#include "dialogs/window_parts.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"

namespace {
// The row order matters: LstType_Change enables the path list from row 1 and the size list from
// row 2, and head_command compares against kTypes[1] and kTypes[2].
const QStringList kTypes{QStringLiteral("Full Size"), QStringLiteral("SPC"),
                         QStringLiteral("RADJ")};
const QStringList kPaths{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("Both")};
const QStringList kSizeRows{QStringLiteral("2.0"), QStringLiteral("2.125"), QStringLiteral("2.5"),
                            QStringLiteral("2.7"), QStringLiteral("3.0"),   QStringLiteral("3.25")};
// The printer numbers the reverse adjustable sizes in this order, not in the list's order.
const QStringList kSizeTagOrder{QStringLiteral("2.0"),   QStringLiteral("2.5"),
                                QStringLiteral("2.7"),   QStringLiteral("3.0"),
                                QStringLiteral("2.125"), QStringLiteral("3.25")};
const QStringList kSpcNames{QStringLiteral("Special Head Size Path 1"),
                            QStringLiteral("Special Head Size Path 2"),
                            QStringLiteral("Special Head Size Both Paths")};
const QStringList kRadjSuffixes{QStringLiteral(" Path 1"), QStringLiteral(" Path 2"),
                                QStringLiteral(" Both Paths")};

// N of the command and the name the log line gives it.
struct HeadCommand {
    int number;  // N of "<sphN>"
    QString name;
};

// Path words give 0, 1, 2; anything else counts as path 1.
int path_column(const QString& path) { return std::max<int>(0, kPaths.indexOf(path)); }

// The tag and log name for the three texts; nullopt for a reverse adjustable head of a size
// that is none of the six.
std::optional<HeadCommand> head_command(const QString& type, const QString& path,
                                        const QString& size) {
    // indexOf is case-sensitive, so "p2" or "" count as column 0, path 1.
    const int p = path_column(path);
    // SPC ignores the size: P1 gives 1, P2 gives 2, Both gives 3.
    if (type == kTypes[1]) return HeadCommand{1 + p, kSpcNames[p]};
    if (type == kTypes[2]) {
        // The size must match a tag exactly. For example, RADJ, P2, 2.125 gives s=4 and p=1, so N
        // is 4+12+1=17; "2.00" gives nullopt.
        const qsizetype s = kSizeTagOrder.indexOf(size);
        if (s < 0) return std::nullopt;
        return HeadCommand{4 + 3 * int(s) + p,
                           QStringLiteral("Reverse Adjustable ") + size + kRadjSuffixes[p]};
    }
    // Any type text that is neither "SPC" nor "RADJ", such as "NO" or "full size", ends here with
    // 0.
    return HeadCommand{0, QStringLiteral("No Special Head")};
}

void default_if_empty(QLineEdit* field, const QString& text) {
    // Only an empty field takes the default; blanks are kept and then match nothing.
    if (field->text().isEmpty()) field->setText(text);
}

// The chosen row's text when the row lies in the list, else nothing.
QString chosen_text(const QComboBox* list) {
    const int r = list->currentIndex();
    // A list reset to -1 by Event_Open gives an empty text rather than a row.
    return r >= 0 && r < list->count() ? list->currentText() : QString();
}
}  // namespace

specialhead::specialhead() {
    setObjectName(QStringLiteral("specialhead"));
    dialogs::set_document_frame(this, QStringLiteral("Special Head"), QSize(293, 280), false);
    dialogs::set_background(this, 14, 175, 255);
    using dialogs::label;
    using dialogs::text_field;
    Label1 = label(this, "Label1", QStringLiteral("Head Type"), {20, 19, 71, 23}, 0, false);
    Label2 = label(this, "Label2", QStringLiteral("Path"), {114, 19, 68, 23}, 0, false);
    Label3 = label(this, "Label3", QStringLiteral("Size"), {202, 19, 71, 23}, 0, false);
    TxtType = text_field(this, "TxtType", {20, 46, 71, 19}, 0);
    TxtPath = text_field(this, "TxtPath", {111, 46, 71, 19}, 0);
    TxtSize = text_field(this, "TxtSize", {202, 46, 71, 19}, 0);
    for (QLineEdit* field : {TxtType, TxtPath, TxtSize})
        field->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    LstType = dialogs::combo_box(this, "LstType", {73, 94, 148, 22}, 0);
    LstPath = dialogs::combo_box(this, "LstPath", {73, 134, 148, 22}, 0);
    LstSize = dialogs::combo_box(this, "LstSize", {73, 176, 148, 22}, 0);
    CmdOK = dialogs::push_button(this, "CmdOK", QStringLiteral("OK"), {26, 232, 74, 28}, 0, false);
    CmdCancel = dialogs::push_button(this, "CmdCancel", QStringLiteral("Cancel"),
                                     {162, 232, 74, 28}, 0, false);
    Label4 = label(this, "Label4", QStringLiteral("Head Type"), {103, 77, 71, 23}, 0, false);
    Label5 = label(this, "Label5", QStringLiteral("Path"), {103, 118, 68, 23}, 0, false);
    Label6 = label(this, "Label6", QStringLiteral("Size"), {103, 159, 71, 23}, 0, false);
    for (QLabel* centred : {Label2, Label3, Label5, Label6})
        centred->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(pal);
    }

    dialogs::tab_order({TxtType, TxtPath, TxtSize, LstType, LstPath, LstSize, CmdOK, CmdCancel});

    dialogs::on_pick(LstType, this, &specialhead::LstType_Change);
    dialogs::on_pick(LstPath, this, &specialhead::LstPath_Change);
    dialogs::on_pick(LstSize, this, &specialhead::LstSize_Change);
    connect(CmdOK, &QPushButton::clicked, this, &specialhead::CmdOK_Action);
    connect(CmdCancel, &QPushButton::clicked, this, &specialhead::CmdCancel_Action);
}

void specialhead::Event_Open() {
    // The lists are filled here rather than in the constructor, so they stay empty until
    // Event_Open runs.
    LstType->addItems(kTypes);
    LstPath->addItems(kPaths);
    LstSize->addItems(kSizeRows);
    // Adding rows selects the first one; every list starts with none.
    for (QComboBox* list : {LstType, LstPath, LstSize}) list->setCurrentIndex(-1);
    TxtType->clear();
    TxtPath->clear();
    TxtSize->clear();
    // Only a type pick enables the path and size lists.
    LstPath->setEnabled(false);
    LstSize->setEnabled(false);
    repaint();
}

void specialhead::LstType_Change() {
    const int r = LstType->currentIndex();
    // An out-of-range row writes "NO", which head_command treats as Full Size. It leaves the path
    // and size lists as they were.
    if (r < 0 || r >= LstType->count()) {
        TxtType->setText(QStringLiteral("NO"));
        return;
    }
    TxtType->setText(LstType->currentText());
    // Full Size disables both lists, SPC enables only path, and RADJ enables both. Disabling a
    // list leaves its field's text, which still counts at OK.
    LstPath->setEnabled(r > 0);
    LstSize->setEnabled(r > 1);
}

void specialhead::LstPath_Change() { TxtPath->setText(chosen_text(LstPath)); }

void specialhead::LstSize_Change() { TxtSize->setText(chosen_text(LstSize)); }

void specialhead::CmdOK_Action() {
    const dialogs::HandlerHold hold(this);
    if (!hold) return;
    // With all three fields empty the command is Full Size, N 0.
    default_if_empty(TxtType, kTypes[0]);
    default_if_empty(TxtPath, kPaths[0]);
    default_if_empty(TxtSize, kSizeRows[0]);
    const std::optional<HeadCommand> head =
        head_command(TxtType->text(), TxtPath->text(), TxtSize->text());
    // The hold is alive, so this close only hides the window; the members stay usable until the
    // handler returns and the window is deleted.
    close();
    if (!head) {
        Kvel_Systems::display_msg(QStringLiteral("No Command was Sent to the printer."));
        return;
    }
    // For example, N 17 gives "<n><sph17>".
    const QString command =
        QStringLiteral("<n><sph") + QString::number(head->number) + QLatin1Char('>');
    Kvel_Systems::display_msg(QStringLiteral("Sent ") + head->name + QStringLiteral(" command ") +
                              command + QStringLiteral(" to the printer."));
    // The main window is repainted after the log line is added and before the transmit starts.
    frmKvel::instance()->repaint();
    Kvel_Systems::Transmit(command.toUtf8(), 0, true);
}

// Sends nothing; the close discards the window, so the next opening starts afresh.
void specialhead::CmdCancel_Action() { close(); }
