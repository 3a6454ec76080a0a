/*
 * Tests of the choice dialog, reached as the operator reaches it, through the three set-ups of the
 * main window's operation list. For every visible option, OK must queue "<n>" plus the option's
 * tag, log one line with its name, and either leave the status at "No Connection" or, for Ethernet
 * modes, set quick mode and show "Initializing" and then "Ready". The set-ups share one window and
 * its checked option, so a selection made in one set-up carries over into the next. Further tests
 * cover static mode, Cancel, the close box, caption widths, an unknown selector, and the keyboard.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "choice_setup.h"
#include "dialogs/frm_eth.h"
#include "main_window/frm_kvel.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/spool_fixture.h"

namespace {
constexpr double kFastClock = 2000;  // the 8-second re-initialisation passes in a few ms

// One parameter row: the set-up to open, the 0-based option to click, the tag it sends, the name
// logged for it, and whether the printer restarts afterwards.
struct ChoiceRow {
    ChoiceEntry entry;
    int option;  // 0-based: Option1 is 0
    const char* tag;
    const char* name;
    bool reinitialises;
};

// Lets a failing parameterized case be named by its tag instead of by raw struct bytes.
void PrintTo(const ChoiceRow& r, std::ostream* os) { *os << r.tag; }

// Ethernet option 1 (Option2) has no row because it means static mode, which sends nothing; a test
// of its own covers it.
const ChoiceRow kRows[] = {
    {ChoiceEntry::ReturnStatus, 0, "<se0>", "Status None", false},
    {ChoiceEntry::ReturnStatus, 1, "<se1>", "Status Serial", false},
    {ChoiceEntry::ReturnStatus, 2, "<se2>", "Status Parallel", false},
    {ChoiceEntry::ReturnStatus, 3, "<se3>", "Status SER/PAR", false},
    {ChoiceEntry::ReturnStatus, 4, "<se4>", "Status USB", false},
    {ChoiceEntry::ReturnStatus, 5, "<se5>", "Status USB/SER", false},
    {ChoiceEntry::ReturnStatus, 6, "<se6>", "Status USB/PAR", false},
    {ChoiceEntry::ReturnStatus, 7, "<se7>", "Status USB/SER/PAR", false},
    {ChoiceEntry::QklCommands, 0, "<VS1>", "QKL Commands Enabled for PCL", false},
    {ChoiceEntry::QklCommands, 1, "<VS2>", "QKL Commands Disabled for PCL", false},
    {ChoiceEntry::Ethernet, 0, "<eth0>", "Ethernet Port Disable", true},
    {ChoiceEntry::Ethernet, 2, "<eth2>", "Ethernet Port Diagnostic Mode", true},
    {ChoiceEntry::Ethernet, 3, "<eth3>", "Ethernet Port Validity Mode", true},
    {ChoiceEntry::Ethernet, 4, "<eth4>", "Ethernet DHCP Mode", true},
    {ChoiceEntry::Ethernet, 5, "<eth5>", "Ethernet DHCP/SUB/Gate Mode", true},
    {ChoiceEntry::Ethernet, 6, "<eth6>", "Ethernet NR Mode", true},
    {ChoiceEntry::Ethernet, 7, "<eth7>", "Ethernet DHCP/SUB/Gate/NR Mode", true},
};

class ChoiceDialog : public SpoolFixture {
protected:
    void SetUp() override {
        SpoolFixture::SetUp();
        // The fast clock keeps the Ethernet rows' restart wait from slowing the suite.
        platform::setTickSpeed(kFastClock);
    }
    // Status field of the main window, which shows the printer's state.
    QString status() const { return window()->Txtready->text(); }
    // Presses "OK" and returns what the status field showed while the event loop first ran.
    QString press_ok(frmChoice* w) {
        QString during;
        QTimer peek;  // gone with this call, so it never fires after the click has returned
        peek.setSingleShot(true);
        QObject::connect(&peek, &QTimer::timeout, [&] { during = status(); });
        peek.start(0);
        // The click runs OK's handler to its end before returning.
        QTest::mouseClick(w->CmdOK, Qt::LeftButton);
        return during;
    }
    // Log line for an OK press that sends nothing.
    const QString kNoCommand = QStringLiteral("No Command was Sent to the printer.");
};

class ChoiceRows : public ChoiceDialog, public ::testing::WithParamInterface<ChoiceRow> {};

// For example, Status Serial must spool "<n><se1>" and log "Sent Status Serial command <n><se1> to
// the printer.", and nothing more.
TEST_P(ChoiceRows, OkSendsTheOptionsTagAndLogsItsName) {
    const ChoiceRow& row = GetParam();
    frmChoice* w = set_up_choice(row.entry);
    w->options()[row.option]->click();
    const QString during = press_ok(w);

    const QByteArray command = QByteArray("<n>") + row.tag;
    EXPECT_FALSE(w->isVisible());
    EXPECT_BYTES(command, spoolBytes());
    EXPECT_EQ(logLines().value(0), QStringLiteral("Sent ") + QString::fromLatin1(row.name) +
                                       QStringLiteral(" command ") + QString::fromLatin1(command) +
                                       QStringLiteral(" to the printer."));
    EXPECT_EQ(logLines().size(), 1);
    // Ethernet modes go with the read-back flag and wait out the printer's restart.
    EXPECT_EQ(Kvel_Systems::quick_mode, row.reinitialises);
    // Ethernet modes show "Initializing" while they wait and "Ready" afterwards; the other set-ups
    // leave the status at "No Connection".
    EXPECT_EQ(during, row.reinitialises ? QStringLiteral("Initializing") : QString());
    EXPECT_EQ(status(),
              row.reinitialises ? QStringLiteral("Ready") : QStringLiteral("No Connection"));
    // No option may raise a message box.
    EXPECT_TRUE(messages.isEmpty());
}

// One case for each row of kRows.
INSTANTIATE_TEST_SUITE_P(EveryOption, ChoiceRows, ::testing::ValuesIn(kRows));

// Static mode opens the address dialog with the focus on its first field. Nothing is spooled,
// quick mode stays off, and the status never changes.
TEST_F(ChoiceDialog, StaticModeOpensTheAddressDialogAndSendsNothing) {
    frmChoice* w = set_up_choice(ChoiceEntry::Ethernet);
    w->Option2->click();
    const QString during = press_ok(w);

    EXPECT_EQ(logLines(), QStringList{kNoCommand});
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_FALSE(Kvel_Systems::quick_mode);
    EXPECT_TRUE(during.isEmpty());
    EXPECT_EQ(status(), QStringLiteral("No Connection"));
    ASSERT_TRUE(frmEth::exists());
    EXPECT_TRUE(frmEth::instance()->isVisible());
    EXPECT_EQ(frmEth::instance()->focusWidget(), frmEth::instance()->TxtNum1);
}

// After an Ethernet DHCP press, the Return Status set-up must check Option2 (Serial) again rather
// than keep Option5.
TEST_F(ChoiceDialog, ReturnStatusAlwaysStartsOnSerial) {
    frmChoice* w = set_up_choice(ChoiceEntry::Ethernet);
    w->Option5->click();  // "DHCP Mode"
    press_ok(w);
    // Quick mode and the spool are reset so only the second press's effects are checked.
    Kvel_Systems::quick_mode = false;
    QFile::remove(Kvel_Systems::spool_file_path());

    // set_up_choice returns the same window, so w still points at it.
    set_up_choice(ChoiceEntry::ReturnStatus);
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_FALSE(w->Option5->isChecked());
    press_ok(w);
    EXPECT_BYTES("<n><se1>", spoolBytes());
    EXPECT_EQ(logLines().last(),
              QStringLiteral("Sent Status Serial command <n><se1> to the printer."));
    EXPECT_FALSE(Kvel_Systems::quick_mode);
}

// Return Status leaves Option2 checked and Ethernet keeps it, so OK there means static mode: no
// command, and the address dialog opens.
TEST_F(ChoiceDialog, EthernetKeepsTheLastSelectionSoSerialMeansStaticMode) {
    frmChoice* w = set_up_choice(ChoiceEntry::ReturnStatus);
    press_ok(w);
    QFile::remove(Kvel_Systems::spool_file_path());

    set_up_choice(ChoiceEntry::Ethernet);
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(press_ok(w), QString());
    EXPECT_EQ(logLines().last(), kNoCommand);
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_FALSE(Kvel_Systems::quick_mode);
    EXPECT_TRUE(frmEth::instance()->isVisible());
}

// Option8, left checked by Ethernet, is hidden under QKL Commands, which shows only two options,
// so OK finds no visible selection and sends nothing.
TEST_F(ChoiceDialog, AHiddenSelectionGivesNoCommand) {
    frmChoice* w = set_up_choice(ChoiceEntry::Ethernet);
    w->Option8->click();  // "DHCP/SUB/Gate/NR Mode"
    press_ok(w);
    QFile::remove(Kvel_Systems::spool_file_path());
    Kvel_Systems::quick_mode = false;

    set_up_choice(ChoiceEntry::QklCommands);
    EXPECT_FALSE(w->Option1->isChecked());
    EXPECT_FALSE(w->Option2->isChecked());
    EXPECT_TRUE(w->Option8->isChecked());
    EXPECT_FALSE(w->Option8->isVisible());
    press_ok(w);
    EXPECT_EQ(logLines().last(), kNoCommand);
    EXPECT_TRUE(spoolBytes().isEmpty());

    // A click on a visible option clears the hidden one.
    set_up_choice(ChoiceEntry::QklCommands);
    // The options act as one exclusive group, so checking Option2 unchecks the hidden Option8.
    w->Option2->click();
    EXPECT_FALSE(w->Option8->isChecked());
}

// A freshly made window starts with Option1 checked, which for QKL Commands sends "<n><VS1>".
TEST_F(ChoiceDialog, ANewDialogStartsOnTheFirstOption) {
    frmChoice* w = set_up_choice(ChoiceEntry::QklCommands);
    EXPECT_TRUE(w->Option1->isChecked());
    press_ok(w);
    EXPECT_BYTES("<n><VS1>", spoolBytes());
}

// Cancel only hides the window: reopening gives the same object with Option6 still checked, and
// nothing is logged or spooled.
TEST_F(ChoiceDialog, CancelHidesAndKeepsTheSelection) {
    frmChoice* w = set_up_choice(ChoiceEntry::Ethernet);
    w->Option6->click();
    QTest::mouseClick(w->CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(spoolBytes().isEmpty());

    EXPECT_EQ(set_up_choice(ChoiceEntry::Ethernet), w);
    EXPECT_TRUE(w->Option6->isChecked());
}

// The close box deletes the window. Deletion is deferred, hence the wait, and the next set-up
// builds a new window on Option1.
TEST_F(ChoiceDialog, TheCloseBoxDiscardsTheWindow) {
    frmChoice* w = set_up_choice(ChoiceEntry::Ethernet);
    w->Option6->click();
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !frmChoice::exists(); }));

    w = set_up_choice(ChoiceEntry::QklCommands);
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_FALSE(w->Option6->isChecked());
}

// Each caption of the three set-ups shows whole: its option is as wide as the caption needs,
// and stays inside the window.
TEST_F(ChoiceDialog, EveryCaptionFitsItsOption) {
    // Hidden options are skipped, since each set-up shows only its own captions.
    for (const ChoiceEntry entry :
         {ChoiceEntry::ReturnStatus, ChoiceEntry::QklCommands, ChoiceEntry::Ethernet}) {
        frmChoice* w = set_up_choice(entry);
        for (const QRadioButton* option : w->options()) {
            if (option->isHidden()) continue;
            SCOPED_TRACE(option->text().toStdString());
            // A size hint wider than the option would cut its caption, and a right edge at or
            // beyond the window's width would put the option outside the window.
            EXPECT_LE(option->sizeHint().width(), option->width());
            EXPECT_LE(option->geometry().right(), w->width() - 1);
        }
    }
}

// 12 is a selector value the dialog does not handle: OK must raise its message box, log no
// command, and leave quick mode off.
TEST_F(ChoiceDialog, AnUnknownSelectorIsRefused) {
    frmChoice* w = set_up_choice(ChoiceEntry::Ethernet);
    Kvel_Systems::choice = 12;
    press_ok(w);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Configuration Item Unknown, Please Reselect")});
    EXPECT_EQ(logLines(), QStringList{kNoCommand});
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_FALSE(Kvel_Systems::quick_mode);
}

// Return and Escape must press neither OK nor Cancel, so the window stays open and nothing is
// logged.
TEST_F(ChoiceDialog, ReturnAndEscapePressNoButtonAndTabFollowsTheColumns) {
    frmChoice* w = set_up_choice(ChoiceEntry::ReturnStatus);
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(logLines().isEmpty());

    // Tab goes through both buttons, then down the right column from Option6 to Option10, then up
    // the left column from Option5 to Option1.
    const QWidget* expected[] = {w->CmdCancel, w->CmdOK,   w->Option6,  w->Option7,
                                 w->Option8,   w->Option9, w->Option10, w->Option5,
                                 w->Option4,   w->Option3, w->Option2,  w->Option1};
    const QWidget* at = w->CmdCancel;
    for (const QWidget* next : expected) {
        while (!(at->focusPolicy() & Qt::TabFocus)) at = at->nextInFocusChain();
        EXPECT_EQ(at->objectName(), next->objectName());
        at = at->nextInFocusChain();
    }
}
}  // namespace
