/*
 * Tests the special-head dialog by simulating input into its three text fields and three combo
 * lists, pressing OK, Cancel or the close box, and checking the bytes left in the spool file and
 * the lines in the main window's log. The dialog has one instance at a time. Opening it again
 * returns the window already open, so tests wait for it to stop existing before opening a fresh
 * one. The table-driven test runs many cases inside one fixture, so it removes the spool file and
 * clears the log after each case.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "dialogs/specialhead.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/pick_row.h"
#include "support/spool_fixture.h"

namespace {
class SpecialHead : public SpoolFixture {
protected:
    // Runs the application's setup first, then returns whatever single instance exists afterwards.
    // A second call while the window is open returns the same pointer with its entries intact.
    specialhead* open() {
        App::instance()->specialhead_setup();
        return specialhead::instance();
    }
    // Presses a button that closes the window, and waits until the window is gone.
    void press_and_wait_gone(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        // Closing only schedules deletion, so exists() turns false only after the event loop has
        // run. The ASSERT stops the test if the window never goes away.
        ASSERT_TRUE(QTest::qWaitFor([] { return !specialhead::exists(); }));
    }
    void expect_sent(int tag, const QString& name) {
        // For example, tag 17 gives the seven-byte prefix plus "17>", that is "<n><sph17>".
        const QByteArray command = "<n><sph" + QByteArray::number(tag) + ">";
        EXPECT_BYTES(command, spoolBytes());
        // The log must hold exactly this one line, e.g. "Sent Reverse Adjustable 2.125 Path 2
        // command <n><sph17> to the printer."
        EXPECT_EQ(logLines(),
                  QStringList{QStringLiteral("Sent ") + name + QStringLiteral(" command ") +
                              QString::fromLatin1(command) + QStringLiteral(" to the printer.")});
    }
    // The only log line expected when OK sends nothing.
    const QString kNoCommand = QStringLiteral("No Command was Sent to the printer.");
};

struct HeadCase {
    const char* type;
    const char* path;
    const char* size;
    int tag;  // -1: nothing sent
    // Log name of the sent command; empty in rows with tag -1.
    const char* name;
};

// Texts as typed into the three fields.
const HeadCase kHeads[] = {
    {"Full Size", "P1", "2.0", 0, "No Special Head"},
    {"Full Size", "P2", "3.0", 0, "No Special Head"},
    {"", "", "", 0, "No Special Head"},
    {"SPC", "P1", "", 1, "Special Head Size Path 1"},
    {"SPC", "P2", "", 2, "Special Head Size Path 2"},
    {"SPC", "Both", "whatever", 3, "Special Head Size Both Paths"},
    {"SPC", "P3", "2.0", 1, "Special Head Size Path 1"},
    {"SPC", "", "", 1, "Special Head Size Path 1"},
    {"RADJ", "P1", "2.0", 4, "Reverse Adjustable 2.0 Path 1"},
    {"RADJ", "P2", "2.0", 5, "Reverse Adjustable 2.0 Path 2"},
    {"RADJ", "Both", "2.0", 6, "Reverse Adjustable 2.0 Both Paths"},
    {"RADJ", "P1", "2.5", 7, "Reverse Adjustable 2.5 Path 1"},
    {"RADJ", "P2", "2.5", 8, "Reverse Adjustable 2.5 Path 2"},
    {"RADJ", "Both", "2.5", 9, "Reverse Adjustable 2.5 Both Paths"},
    {"RADJ", "P1", "2.7", 10, "Reverse Adjustable 2.7 Path 1"},
    {"RADJ", "P2", "2.7", 11, "Reverse Adjustable 2.7 Path 2"},
    {"RADJ", "Both", "2.7", 12, "Reverse Adjustable 2.7 Both Paths"},
    {"RADJ", "P1", "3.0", 13, "Reverse Adjustable 3.0 Path 1"},
    {"RADJ", "P2", "3.0", 14, "Reverse Adjustable 3.0 Path 2"},
    {"RADJ", "Both", "3.0", 15, "Reverse Adjustable 3.0 Both Paths"},
    {"RADJ", "P1", "2.125", 16, "Reverse Adjustable 2.125 Path 1"},
    {"RADJ", "P2", "2.125", 17, "Reverse Adjustable 2.125 Path 2"},
    {"RADJ", "Both", "2.125", 18, "Reverse Adjustable 2.125 Both Paths"},
    {"RADJ", "P1", "3.25", 19, "Reverse Adjustable 3.25 Path 1"},
    {"RADJ", "P2", "3.25", 20, "Reverse Adjustable 3.25 Path 2"},
    {"RADJ", "Both", "3.25", 21, "Reverse Adjustable 3.25 Both Paths"},
    {"RADJ", "P3", "3.25", 19, "Reverse Adjustable 3.25 Path 1"},
    {"RADJ", "", "", 4, "Reverse Adjustable 2.0 Path 1"},
    {"RADJ", "both", "2.0", 4, "Reverse Adjustable 2.0 Path 1"},
    {"RADJ", "P1", "2.00", -1, ""},
    {"RADJ", "P1", "2.2", -1, ""},
    {"RADJ", "P1", " 2.0", -1, ""},
    {"radj", "P1", "2.0", 0, "No Special Head"},
    {"spc", "P2", "", 0, "No Special Head"},
    {"NO", "P2", "2.5", 0, "No Special Head"},
    {"Full", "P2", "2.5", 0, "No Special Head"},
};

// From the table: SPC maps paths to 1..3, and RADJ runs 4..21 in groups of three paths for the
// sizes 2.0, 2.5, 2.7, 3.0, 2.125 and 3.25. Full Size, empty, lowercase or unknown types give 0.
// An unknown or lowercase path falls back to Path 1. An RADJ size not spelled exactly as listed
// sends nothing.
TEST_F(SpecialHead, OkTurnsTheThreeTextsIntoOneTag) {
    for (const HeadCase& c : kHeads) {
        // Labels any failure with the row, e.g. "RADJ|P1|2.2".
        SCOPED_TRACE(std::string(c.type) + "|" + c.path + "|" + c.size);
        specialhead* w = open();
        // Types straight into the text fields, bypassing the combo lists and their handlers.
        QTest::keyClicks(w->TxtType, QString::fromLatin1(c.type));
        QTest::keyClicks(w->TxtPath, QString::fromLatin1(c.path));
        QTest::keyClicks(w->TxtSize, QString::fromLatin1(c.size));
        press_and_wait_gone(w->CmdOK);
        if (c.tag < 0) {
            // A rejected size leaves the spool empty and logs only the no-command line.
            EXPECT_TRUE(spoolBytes().isEmpty());
            EXPECT_EQ(logLines(), QStringList{kNoCommand});
        } else {
            expect_sent(c.tag, QString::fromLatin1(c.name));
        }
        // No row, not even a rejected size, may raise a message box.
        EXPECT_TRUE(messages.isEmpty());
        // The fixture's SetUp runs once per test, not per row, so each row cleans up for the next.
        QFile::remove(Kvel_Systems::spool_file_path());
        // Without this, logLines would still hold the previous row's line.
        window()->TxtMsg->clear();
    }
}

TEST_F(SpecialHead, OkFillsEmptyFieldsWithTheDefaults) {
    specialhead* w = open();
    QTest::keyClicks(w->TxtSize, QStringLiteral("3.25"));
    // QPointer turns null if its widget is deleted. Here it lets the test read the fields after OK
    // while deletion is still pending.
    const QPointer<QLineEdit> type = w->TxtType, path = w->TxtPath, size = w->TxtSize;
    QTest::mouseClick(w->CmdOK, Qt::LeftButton);
    ASSERT_TRUE(type && path && size);  // deletion waits for the event loop
    // The empty type and path were filled with "Full Size" and "P1", and the typed size was kept.
    EXPECT_EQ(type->text(), QStringLiteral("Full Size"));
    EXPECT_EQ(path->text(), QStringLiteral("P1"));
    EXPECT_EQ(size->text(), QStringLiteral("3.25"));
    // OK hides the window at once, even though deletion comes later.
    EXPECT_FALSE(w->isVisible());
    // The type is Full Size, so tag 0 is sent whatever the size says.
    expect_sent(0, QStringLiteral("No Special Head"));
}

TEST_F(SpecialHead, ANewWindowHasItsListsAndEmptyFields) {
    specialhead* w = open();
    // Collects a combo box's item texts in order.
    const auto rows = [](const QComboBox* box) {
        QStringList r;
        for (int i = 0; i < box->count(); ++i) r << box->itemText(i);
        return r;
    };
    EXPECT_EQ(rows(w->LstType), (QStringList{"Full Size", "SPC", "RADJ"}));
    EXPECT_EQ(rows(w->LstPath), (QStringList{"P1", "P2", "Both"}));
    EXPECT_EQ(rows(w->LstSize), (QStringList{"2.0", "2.125", "2.5", "2.7", "3.0", "3.25"}));
    for (const QComboBox* box : {w->LstType, w->LstPath, w->LstSize}) {
        // Index -1: no row is chosen yet.
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_TRUE(box->currentText().isEmpty());
    }
    EXPECT_TRUE(w->LstType->isEnabled());
    // The path and size lists stay disabled until a type row is picked.
    EXPECT_FALSE(w->LstPath->isEnabled());
    EXPECT_FALSE(w->LstSize->isEnabled());
    for (const QLineEdit* f : {w->TxtType, w->TxtPath, w->TxtSize})
        EXPECT_TRUE(f->text().isEmpty());
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(14, 175, 255));
}

TEST_F(SpecialHead, PickedRowsFillTheFieldsAndEnableTheLists) {
    specialhead* w = open();
    pick_row(w->LstType, 2);  // "RADJ"
    EXPECT_EQ(w->TxtType->text(), QStringLiteral("RADJ"));
    // Picking RADJ enables both the path and the size list.
    EXPECT_TRUE(w->LstPath->isEnabled());
    EXPECT_TRUE(w->LstSize->isEnabled());
    pick_row(w->LstPath, 1);  // "P2"
    pick_row(w->LstSize, 1);  // "2.125", second in the list but numbered after "3.0"
    EXPECT_EQ(w->TxtPath->text(), QStringLiteral("P2"));
    EXPECT_EQ(w->TxtSize->text(), QStringLiteral("2.125"));

    pick_row(w->LstType, 1);  // "SPC": no size list, the size text stays
    EXPECT_TRUE(w->LstPath->isEnabled());
    EXPECT_FALSE(w->LstSize->isEnabled());
    EXPECT_EQ(w->TxtSize->text(), QStringLiteral("2.125"));

    // Back to RADJ, with the path and size texts still "P2" and "2.125", which the table maps to
    // tag 17.
    pick_row(w->LstType, 2);
    press_and_wait_gone(w->CmdOK);
    expect_sent(17, QStringLiteral("Reverse Adjustable 2.125 Path 2"));
}

TEST_F(SpecialHead, FullSizeDisablesBothListsButKeepsTheirTexts) {
    specialhead* w = open();
    pick_row(w->LstType, 2);
    pick_row(w->LstPath, 2);
    // Row 5 of the size list is "3.25".
    pick_row(w->LstSize, 5);
    pick_row(w->LstType, 0);  // "Full Size"
    EXPECT_FALSE(w->LstPath->isEnabled());
    EXPECT_FALSE(w->LstSize->isEnabled());
    // Disabling the lists keeps their texts, but OK still sends 0 because the type is Full Size.
    EXPECT_EQ(w->TxtPath->text(), QStringLiteral("Both"));
    EXPECT_EQ(w->TxtSize->text(), QStringLiteral("3.25"));
    press_and_wait_gone(w->CmdOK);
    expect_sent(0, QStringLiteral("No Special Head"));
}

TEST_F(SpecialHead, TypingIntoAListChangesNoField) {
    specialhead* w = open();
    // Typing into the editable combo line picks no row, so neither the field nor the other lists
    // change.
    QTest::keyClicks(w->LstType->lineEdit(), QStringLiteral("RADJ"));
    EXPECT_TRUE(w->TxtType->text().isEmpty());
    EXPECT_FALSE(w->LstPath->isEnabled());
    press_and_wait_gone(w->CmdOK);
    // TxtType stayed empty, so the Full Size default applies and tag 0 is sent.
    expect_sent(0, QStringLiteral("No Special Head"));
}

TEST_F(SpecialHead, CancelAndTheCloseBoxDiscardEverything) {
    for (bool by_close_box : {false, true}) {
        SCOPED_TRACE(by_close_box ? "close box" : "Cancel");
        specialhead* w = open();
        pick_row(w->LstType, 2);
        QTest::keyClicks(w->TxtPath, QStringLiteral("P2"));
        if (by_close_box) {
            // Closes the window the way the title-bar close box does.
            w->close();
            ASSERT_TRUE(QTest::qWaitFor([] { return !specialhead::exists(); }));
        } else {
            press_and_wait_gone(w->CmdCancel);
        }
        // Neither way of leaving writes to the log or the spool.
        EXPECT_TRUE(logLines().isEmpty());
        EXPECT_TRUE(spoolBytes().isEmpty());

        // The reopened window is a new one with empty entries, so the discarded window kept
        // nothing.
        w = open();
        EXPECT_TRUE(w->TxtType->text().isEmpty());
        EXPECT_TRUE(w->TxtPath->text().isEmpty());
        EXPECT_EQ(w->LstType->currentIndex(), -1);
        EXPECT_FALSE(w->LstPath->isEnabled());
        // Closed here so the next pass, and the fixture, start with no dialog.
        w->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return !specialhead::exists(); }));
    }
}

TEST_F(SpecialHead, OpeningAgainKeepsTheOpenWindowsEntries) {
    specialhead* w = open();
    pick_row(w->LstType, 1);
    QTest::keyClicks(w->TxtPath, QStringLiteral("Both"));
    // Opening again returns the same window and leaves its fields untouched.
    EXPECT_EQ(open(), w);
    EXPECT_EQ(w->TxtType->text(), QStringLiteral("SPC"));
    EXPECT_EQ(w->TxtPath->text(), QStringLiteral("Both"));
    // Still enabled from the earlier SPC pick.
    EXPECT_TRUE(w->LstPath->isEnabled());
}
}  // namespace
