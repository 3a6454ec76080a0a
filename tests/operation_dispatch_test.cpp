/*
 * Tests the main window's operation list: choosing a row must run that row's operation and then
 * put the list back to no selection (index -1). One table of Row values drives a parameterized
 * test that checks, per row, the log, the spooled bytes, the one window shown with its title and
 * focus, any message box, and the values left in Kvel_Systems::formnum and choice. The other tests
 * cover choosing nothing, wheel and arrow keys, choosing the same row twice, and where row 13's
 * warning box falls in the log. The last tests check which fields of the shared dialogs carry over
 * from one row to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "dialogs/frm_choice.h"
#include "dialogs/frm_num.h"
#include "dialogs/frm_test_tickets.h"
#include "main_window/frm_kvel.h"
#include "main_window/operation_table.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/pick_row.h"
#include "support/spool_fixture.h"

namespace {
// The only message box text the dispatcher is expected to raise, and only for row 13.
const QString kWarning =
    QStringLiteral("WARNING: Improper use of this feature may permanently damage your printer!!!");

// The top-level windows on screen besides the main window.
QStringList shown_windows() {
    // Collects object names in the order QApplication lists top-level widgets, so a row that shows
    // one window compares a one-element list.
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != frmKvel::instance()) names << w->objectName();
    return names;
}

// Matches by object name whether or not the window is visible, and returns the first match or
// nullptr.
QWidget* shown_window(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

class Dispatcher : public SpoolFixture {
protected:
    // Sets the index by code, not through the drop-down; the row table expects this alone to run
    // the row.
    void choose(int position) { window()->LstOperations->setCurrentIndex(position); }
};

// One row of the list: what the dispatcher itself logs (the log's first lines; `wholeLog`
// when nothing else may follow), sends, shows and selects.
struct Row {
    // Index into both kOperations and the combo box; the test asserts that both agree with text.
    int position;
    const char* text;
    QStringList log;
    // When false, only the first log.size() lines are compared, and shown windows and message
    // boxes go unchecked except for row 13. With an empty log, as in rows 9 and 16, nothing in the
    // log is compared.
    bool wholeLog;
    // The exact bytes expected in the spool; empty means nothing may be spooled.
    QByteArray spool;
    const char* window;  // the window shown, or nullptr
    const char* title;
    const char* focus;  // the control given the focus, or nullptr
    // The value Kvel_Systems::formnum must hold after the row runs; 0 in most rows.
    qint64 formnum;
    // The value Kvel_Systems::choice must hold after the row runs; only the three frmChoice rows
    // expect a non-zero value.
    qint64 choice;
};

// Lines two and three of row 13's warning block; the blank QString entries in that row's log are
// empty log lines.
const QString kBlock2 = QStringLiteral(
    "Kvel Systems printer will retain, in FLASH, the configuration changes made.  Should it ever");
const QString kBlock3 = QStringLiteral(
    "become necessary to RESET FACTORY DEFAULT, this is the state to which the printer will "
    "return.");
const QString kSerialLine =
    QStringLiteral("The printers current SERIAL NUMBER must be entered to complete the change.");

// clang-format off
const Row kRows[] = {
    {0, "Print a QKL Test Ticket", {}, true, {}, "FrmTestTickets", "QKL Test Tickets", "Option1",
     8, 0},
    {1, "Print a PCL Test Ticket", {}, true, {}, "FrmTestTickets", "HP Test Tickets", "Option1",
     9, 0},
    {2, "Send Text Commands", {}, true, {}, "frmText", "Text Data", "TxtCmd", 0, 0},
    {3, "Send Ascii Value", {}, true, {}, "frmNum", "Send ASCII Value", "TxtNum1", 1, 0},
    {4, "Send a QKL Form Feed", {QStringLiteral("Sent QKL form feed <p> to the printer")}, true,
     "<p>", nullptr, nullptr, nullptr, 0, 0},
    {5, "Send a PCL Form Feed", {QStringLiteral("Sent PCL form feed Chr$(12) to the printer")},
     true, "\x0c", nullptr, nullptr, nullptr, 0, 0},
    {6, "Download Firmware", {QStringLiteral("Beginning Download of Firmware File ")}, false, {},
     nullptr, nullptr, nullptr, 0, 0},
    {7, "Download Font", {QStringLiteral("Beginning Download of Resident Font File ")}, false, {},
     nullptr, nullptr, nullptr, 0, 0},
    {8, "Print/Download Graphics (QKL)", {}, true, {}, "frmGraphics", nullptr, nullptr, 0, 0},
    {9, "Download Other Files", {}, false, {}, nullptr, nullptr, nullptr, 0, 0},
    {10, "Enable Return Status", {}, true, {}, "frmChoice", "Choose Port(s) to Return Status",
     nullptr, 0, 11},
    {11, "Enable QKL Commands (HP)", {}, true, {}, "frmChoice", "QKL Commands Enabled", nullptr, 0,
     13},
    {12, "Ethernet Enabled", {}, true, {}, "frmChoice", "Pick Ethernet Port Mode", nullptr, 0, 16},
    {13,
     "Establish New Default State",
     {QString(),
      QStringLiteral("You are about to set the printers default state to its current state.  By "
                     "doing this, the"),
      kBlock2, kBlock3, QString(), kSerialLine, QString()},
     true,
     {},
     "frmNum",
     "Establish New Default State",
     "TxtNum1",
     18,
     0},
    {14, "Change Serial Number", {}, true, {}, "frmNum", "Distributor Password", "TxtNum1", 15, 0},
    {15, "Clear Download Space",
     {QStringLiteral("Sent Esc c to the printer, to clear download space of all non-resident soft "
                     "font & logo files")},
     true, "\x1b" "c", nullptr, nullptr, nullptr, 0, 0},
    {16, "Download TTFs (QKL46 only)", {}, false, {}, nullptr, nullptr, nullptr, 0, 0},
    {17, "Wifi Setup", {}, true, {}, "wifi", nullptr, nullptr, 0, 0},
    {18, "Change Ticket Width", {}, true, {}, "specialhead", nullptr, nullptr, 0, 0},
};
// clang-format on

void PrintTo(const Row& row, std::ostream* os) { *os << row.text; }

// PrintTo shows a failing parameter by its row text, and the name generator below names each case
// Row0 to Row18.
class EachRow : public Dispatcher, public ::testing::WithParamInterface<Row> {};
}  // namespace

TEST_P(EachRow, RunsItsOperationAndReturnsTheListToNoSelection) {
    const Row& r = GetParam();
    // A reordered table or combo box fails here, before a wrong row could run.
    ASSERT_EQ(QString::fromUtf8(kOperations[r.position].text), QString::fromUtf8(r.text));
    ASSERT_EQ(window()->LstOperations->itemText(r.position), QString::fromUtf8(r.text));
    platform::FileDialog::queueAnswer(std::nullopt);  // a routine asking for a file is cancelled

    choose(r.position);

    const QStringList log = logLines();
    // Download rows open a file dialog that is answered with a cancel, so only their opening lines
    // are fixed.
    if (r.wholeLog) {
        EXPECT_EQ(log, r.log);
    } else {
        EXPECT_EQ(log.mid(0, r.log.size()), r.log);
    }
    EXPECT_BYTES(r.spool, spoolBytes());
    // When a window is named, it must be the only visible top-level window besides the main
    // window.
    if (r.window) {
        EXPECT_EQ(shown_windows(), QStringList{QString::fromLatin1(r.window)});
        QWidget* w = shown_window(r.window);
        ASSERT_TRUE(w);
        if (r.title) {
            EXPECT_EQ(w->windowTitle(), QString::fromLatin1(r.title));
        }
        if (r.focus) {
            ASSERT_TRUE(w->focusWidget());
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(r.focus));
        }
    } else if (r.wholeLog) {
        EXPECT_EQ(shown_windows(), QStringList());
    }
    // Row 13 is the only row expected to show a box; every other whole-log row must show none.
    if (r.position == 13) {
        EXPECT_EQ(messages, QStringList{kWarning});
    } else if (r.wholeLog) {
        EXPECT_EQ(messages, QStringList());
    }
    EXPECT_EQ(Kvel_Systems::formnum, r.formnum);
    EXPECT_EQ(Kvel_Systems::choice, r.choice);
    // Every row ends with the selection cleared, so picking the same row again is possible.
    EXPECT_EQ(window()->LstOperations->currentIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(Rows, EachRow, ::testing::ValuesIn(kRows), [](const auto& info) {
    return "Row" + std::to_string(info.param.position);
});

// Calls the handler with nothing selected: nothing is logged, spooled or shown, and the index
// stays at -1.
TEST_F(Dispatcher, NoSelectionDoesNothingButTheTail) {
    window()->LstOperations_TextChanged();
    EXPECT_EQ(logLines(), QStringList());
    EXPECT_BYTES(QByteArray(), spoolBytes());
    EXPECT_EQ(shown_windows(), QStringList());
    EXPECT_EQ(window()->LstOperations->currentIndex(), -1);
}

// The wheel and the arrow keys over the closed list would step onto a row the operator never
// picked: they run nothing and move nothing. A pick from the drop-down list still runs its row.
TEST_F(Dispatcher, OnlyAPickFromTheListRunsARow) {
    QComboBox* list = window()->LstOperations;
    Kvel_Systems::Enable_Operations(true);
    window()->activateWindow();
    // Activating the window and focusing the list means the wheel and key events below are
    // delivered as they would be to the operator.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    list->setFocus();
    // Through the window, as the platform delivers it, over the list's drop-down arrow.
    const QPoint at = list->mapTo(window(), QPoint(list->width() - 4, list->height() / 2));
    // Guards against the point landing on a child widget, which would take the wheel instead of
    // the list.
    ASSERT_EQ(window()->childAt(at), list);
    // 120 is one wheel notch in Qt: two notches one way, then one back.
    for (const int delta : {-120, -120, 120}) {
        QWheelEvent wheel(at, window()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent to the QWindow rather than to the widget, so Qt routes the event by position as it
        // does for a platform event.
        QApplication::sendEvent(window()->windowHandle(), &wheel);
    }
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_PageUp})
        QTest::keyClick(list->lineEdit(), key);
    EXPECT_EQ(shown_windows(), QStringList());
    EXPECT_EQ(logLines(), QStringList());
    EXPECT_EQ(list->currentIndex(), -1);

    // Row 4 is "Send a QKL Form Feed", so one line is logged and the index resets.
    pick_row(list, 4);
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("Sent QKL form feed <p> to the printer")});
    EXPECT_EQ(list->currentIndex(), -1);
}

// The tail's reset raises the handler again; the row must still run once per choice.
TEST_F(Dispatcher, SameRowTwiceRunsTwiceAndNeverMore) {
    choose(4);
    choose(4);
    // Two choices give exactly two lines and "<p><p>"; the reset to -1 in between must not run the
    // row a third time.
    EXPECT_EQ(logLines(), QStringList(2, QStringLiteral("Sent QKL form feed <p> to the printer")));
    EXPECT_BYTES("<p><p>", spoolBytes());
}

// The box comes after the warning block and before the request for the serial number.
TEST_F(Dispatcher, DefaultStateWarningBoxSitsBetweenTheLogLines) {
    qsizetype linesAtBox = -1;
    // The recorder runs when the box is shown; linesAtBox stays at -1 if no box appears.
    platform::MessageBox::setRecorder([&](const QString&) { linesAtBox = logLines().size(); });
    choose(13);
    // Five lines are logged before the box (blank, "You are about…", kBlock2, kBlock3, blank) and
    // two after it (kSerialLine, blank), seven in all.
    EXPECT_EQ(linesAtBox, 5);
    EXPECT_EQ(logLines().size(), 7);
}

TEST_F(Dispatcher, TestTicketSetUpKeepsTheSelectionAcrossVariants) {
    choose(0);
    // Rows 0 and 1 share this one dialog instance, so its state carries from the QKL set-up into
    // the PCL one.
    FrmTestTickets* d = FrmTestTickets::instance();
    EXPECT_EQ(d->TxtNum1->text(), QStringLiteral("1"));
    const QStringList qkl = {"Standard",
                             "Standard - No Line",
                             "Pelkora",
                             "Configuration",
                             "PCX Graphics",
                             "Other",
                             "Standard - New Line",
                             "",
                             "",
                             ""};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(d->options()[i]->text(), qkl[i]) << i;
        // The QKL variant enables its first seven options; the remaining three are blank and
        // disabled.
        EXPECT_EQ(d->options()[i]->isEnabled(), i < 7) << i;
    }
    d->Option6->click();
    d->TxtNum1->setText(QStringLiteral("7"));

    choose(1);
    const QStringList pcl = {"Standard", "Pelkora", "Configuration", "Other", "", "", "", "",
                             "",         ""};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(d->options()[i]->text(), pcl[i]) << i;
        EXPECT_EQ(d->options()[i]->isEnabled(), i < 4) << i;
    }
    // Option6 stays checked although the PCL set-up enables only the first four options.
    EXPECT_TRUE(d->Option6->isChecked());
    EXPECT_EQ(d->TxtNum1->text(), QStringLiteral("7"));
    // Row 1 keeps the copy count typed under row 0, in both the field and
    // Kvel_Systems::Num_Copies.
    EXPECT_EQ(Kvel_Systems::Num_Copies, 7);
}

TEST_F(Dispatcher, ChoiceSetUpsMoveTheSelectionOnlyForReturnStatus) {
    choose(12);
    frmChoice* d = frmChoice::instance();
    const QStringList ethernet = {"Disabled",
                                  "Static Mode",
                                  "Diagnostic Mode",
                                  "Valid Packets Mode",
                                  "DHCP Mode",
                                  "DHCP/SUB/Gate Mode",
                                  "DHCP/NR Mode",
                                  "DHCP/SUB/Gate/NR Mode",
                                  "",
                                  ""};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(d->options()[i]->text(), ethernet[i]) << i;
        // Ethernet shows eight options and hides the last two.
        EXPECT_EQ(d->options()[i]->isVisibleTo(d), i < 8) << i;
    }
    d->Option8->setChecked(true);

    choose(11);
    EXPECT_EQ(d->Option1->text(), QStringLiteral("Yes"));
    EXPECT_EQ(d->Option2->text(), QStringLiteral("No"));
    // Row 11 hides Option8 but leaves it checked.
    EXPECT_FALSE(d->Option8->isVisibleTo(d));
    EXPECT_TRUE(d->Option8->isChecked());

    choose(10);
    const QStringList ports = {"None",    "Serial",  "Parallel",    "Ser/Par", "USB",
                               "USB/Ser", "USB/Par", "USB/Ser/Par", "",        ""};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(d->options()[i]->text(), ports[i]) << i;
    // Only row 10 moves the selection, to Option2 ("Serial"), which also clears Option8.
    EXPECT_TRUE(d->Option2->isChecked());
    EXPECT_FALSE(d->Option8->isChecked());
}

// Only "Change Serial Number" touches the masking; "Send Ascii Value" leaves the second
// label's visibility alone.
TEST_F(Dispatcher, NumberSetUpsAndTheMasking) {
    frmNum* d = frmNum::instance();
    // Made visible first, so the test can see that row 3 leaves its visibility as it is.
    d->LblNum2->setVisible(true);
    choose(3);
    EXPECT_EQ(d->TxtNum1->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(d->LblNum1->text(), QStringLiteral("Decimal ASCII Value"));
    EXPECT_TRUE(d->LblNum2->isVisibleTo(d));
    EXPECT_FALSE(d->TxtNum2->isVisibleTo(d));

    d->TxtNum1->setText(QStringLiteral("typed"));
    choose(14);
    // Row 14 masks the field, clears the text typed earlier, and hides LblNum2.
    EXPECT_EQ(d->TxtNum1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d->LblNum1->text(), QStringLiteral("Password"));
    EXPECT_EQ(d->TxtNum1->text(), QString());
    EXPECT_FALSE(d->LblNum2->isVisibleTo(d));

    choose(3);
    // Neither row 3 nor row 13 undoes the masking, while row 13 still sets formnum to 18.
    EXPECT_EQ(d->TxtNum1->echoMode(), QLineEdit::Password);
    choose(13);
    EXPECT_EQ(d->TxtNum1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Kvel_Systems::formnum, 18);
}
