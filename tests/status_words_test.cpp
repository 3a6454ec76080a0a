/*
 * Tests the status routines of Kvel_Systems, each of which writes a word into the main window's
 * Txtready field and paints its background. Some routines then wait several seconds on the
 * platform tick clock while letting events run. The tests speed that clock up, and a zero-delay
 * timer set before each call records what the field showed during the wait. Further tests check
 * that colours are read from Kvel_Systems at every call, and that Enable_Operations sets the
 * operations list, the word and the Read button together.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "main_window/frm_kvel.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"

namespace {
// Snapshot of the status field: its text and its background colour.
struct Shown {
    QString word;
    QColor colour;
};

Shown shown(const frmKvel* w) {
    // QPalette::Base is the background of a line edit, where the routines put their colour.
    return {w->Txtready->text(), w->Txtready->palette().color(QPalette::Base)};
}

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kMagenta(255, 0, 255);
}  // namespace

using StatusWords = AppFixture;

// Each routine shows its word on its colour before it waits, and waits its seconds (in ticks of
// the fast clock). The last column is what the field shows once the routine has returned.
TEST_F(StatusWords, WordColourAndWaitOfEachRoutine) {
    // Each row gives a routine, the word and colour it shows, its wait in seconds, and the word
    // left afterwards.
    const struct {
        const char* name;
        void (*routine)();
        QString word;
        QColor colour;
        qint64 seconds;
        QString finalWord;
    } cases[] = {
        {"busy", Kvel_Systems::printer_busy, "Busy", kRed, 0, "Busy"},
        {"prepare", Kvel_Systems::printer_prepare, "Preparing Download", kMagenta, 0,
         "Preparing Download"},
        {"download", Kvel_Systems::printer_download, "Downloading", kMagenta, 5, "Downloading"},
        {"update", Kvel_Systems::printer_update, "Updating", kYellow, 15, "Updating"},
        {"initialize", Kvel_Systems::printer_initialize, "Initializing", kYellow, 8, "Ready"},
        {"ready", Kvel_Systems::printer_ready, "Ready", kGreen, 0, "Ready"},
        {"no connection", Kvel_Systems::printer_no_connection, "No Connection", kRed, 0,
         "No Connection"},
    };
    // Raises the tick clock's speed so the 5-, 15- and 8-second waits finish quickly.
    platform::setTickSpeed(10);
    for (const auto& c : cases) {
        window()->Txtready->setText(QStringLiteral("before"));
        std::optional<Shown> during;
        // A zero-delay timer fires only when the event loop runs, so it fires inside a routine's
        // wait. A routine without a wait returns first, which leaves during empty.
        QTimer::singleShot(0, window(), [&] { during = shown(window()); });
        const qint64 start = platform::ticks();
        c.routine();
        const qint64 waited = platform::ticks() - start;

        if (c.seconds > 0) {
            ASSERT_TRUE(during) << c.name << ": the wait let no event run";
            EXPECT_EQ(during->word, c.word) << c.name;
            EXPECT_EQ(during->colour, c.colour) << c.name;
            // The bounds use 60 ticks per second: download must wait at least 300 ticks and fewer
            // than 480.
            EXPECT_GE(waited, c.seconds * 60) << c.name;
            // Well short of the next longer wait, so a wrong length shows.
            EXPECT_LT(waited, (c.seconds + 3) * 60) << c.name;
        } else {
            EXPECT_FALSE(during) << c.name << ": a routine without a wait let events run";
            // With no wait there is no mid-call snapshot, so the colour is checked right after the
            // call.
            EXPECT_EQ(shown(window()).colour, c.colour) << c.name;
        }
        // Only initialize ends on a different word: "Ready" after showing "Initializing".
        EXPECT_EQ(shown(window()).word, c.finalWord) << c.name;
        // Fires any timer still pending from a no-wait routine now, so it cannot fire during the
        // next case's wait.
        QCoreApplication::processEvents();
    }
    // The last case, no connection, leaves the field red.
    EXPECT_EQ(shown(window()).colour, kRed);
}

TEST_F(StatusWords, ColoursAreReadAtEveryCall) {
    // Green is a writable static, and printer_ready paints whatever it holds at the time of the
    // call.
    Kvel_Systems::Green = QColor(1, 2, 3);
    Kvel_Systems::printer_ready();
    EXPECT_EQ(shown(window()).colour, QColor(1, 2, 3));
}

TEST_F(StatusWords, GateSetsListAndWordAndKeepsReadBufferOut) {
    // The order true, false, true checks switching the gate in both directions.
    for (const bool on : {true, false, true}) {
        // The Read button is forced on and visible each time, so the checks below prove the gate
        // turns it off.
        window()->CmdRead->setEnabled(true);
        window()->CmdRead->setVisible(true);
        Kvel_Systems::Enable_Operations(on);
        EXPECT_EQ(window()->LstOperations->isEnabled(), on);
        EXPECT_FALSE(window()->CmdRead->isEnabled());
        EXPECT_FALSE(window()->CmdRead->isVisible());
        EXPECT_EQ(shown(window()).word,
                  on ? QStringLiteral("Ready") : QStringLiteral("No Connection"));
        EXPECT_EQ(shown(window()).colour, on ? kGreen : kRed);
    }
}

// The status routines leave the list alone: "Ready" after initialising beside a closed list.
TEST_F(StatusWords, StatusRoutinesLeaveTheListAsItIs) {
    platform::setTickSpeed(100);
    Kvel_Systems::Enable_Operations(false);
    // The word becomes "Ready" while the list stays disabled.
    Kvel_Systems::printer_initialize();
    EXPECT_EQ(shown(window()).word, QStringLiteral("Ready"));
    EXPECT_FALSE(window()->LstOperations->isEnabled());
    Kvel_Systems::Enable_Operations(true);
    // Busy leaves the enabled list enabled.
    Kvel_Systems::printer_busy();
    EXPECT_TRUE(window()->LstOperations->isEnabled());
}
