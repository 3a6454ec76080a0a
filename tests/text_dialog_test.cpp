/*
 * Checks the text dialog that the main window's operations list opens at index 2. Each OK press
 * spools the typed text, either as typed or in two-byte form, and logs one "Sent … Text" line,
 * while the dialog stays open with its text. The field holds at most 1000 characters, and a
 * surrogate pair counts as one. Cancel empties and hides the dialog but keeps the same object and
 * its mode choice. Closing it deletes the object, so the next open starts in ASCII mode.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/frm_text.h"
#include "dialogs/window_parts.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/spool_fixture.h"

namespace {
class TextDialog : public SpoolFixture {
protected:
    frmText* open() {
        // Choosing entry 2 makes the main window show the dialog, and instance() hands back the
        // object it shows. The cancel test compares this pointer across two opens.
        window()->LstOperations->setCurrentIndex(2);
        return frmText::instance();
    }
};
}  // namespace

// Each job is checked alone, so the spool is emptied after every press.
TEST_F(TextDialog, SendsTheTextAsTypedOrInTwoByteForm) {
    // Each row gives a mode, the typed text as UTF-8, and the exact bytes the spool must then
    // hold. For example, in two-byte form "AB" must reach the spool as the four bytes A, 0, B, 0.
    const struct {
        bool unicode;
        const char* typed;
        QByteArray sent;
    } rows[] = {
        {false, "<p>", "<p>"},
        {false, "", ""},
        {false, "caf\xC3\xA9", "caf\xC3\xA9"},
        {true, "AB", QByteArray("A\0B\0", 4)},
        {true, "\xC3\xA9", QByteArray("\xC3\xA9\0", 3)},
        {true, "", ""},
    };
    frmText* d = open();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        // The mode button is clicked on every row, so a row never inherits the previous row's
        // mode.
        QTest::mouseClick(r.unicode ? d->OptUnicode : d->OptAscii, Qt::LeftButton);
        d->TxtCmd->setText(QString::fromUtf8(r.typed));
        QTest::mouseClick(d->CmdOK, Qt::LeftButton);
        const QString prefix =
            r.unicode ? QStringLiteral("Sent Unicode Text ") : QStringLiteral("Sent Ascii Text ");
        // Exactly one log line is expected per press: the mode's prefix followed by the sent bytes
        // read as UTF-8. An empty text logs the bare prefix.
        EXPECT_EQ(logLines(), QStringList{prefix + QString::fromUtf8(r.sent)});
        EXPECT_BYTES(r.sent, spoolBytes());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->TxtCmd->text(), QString::fromUtf8(r.typed));
        // Clearing the message box lets the next row's logLines() see only its own press.
        window()->TxtMsg->clear();
        QFile::remove(Kvel_Systems::spool_file_path());
    }
}

TEST_F(TextDialog, OkTwiceSendsTwoJobs) {
    frmText* d = open();
    QTest::keyClicks(d->TxtCmd, QStringLiteral("<p>"));
    QTest::mouseClick(d->CmdOK, Qt::LeftButton);
    // The second OK resends the unchanged field. The spool then holds "<p><p>", so the second job
    // is added after the first rather than replacing it.
    QTest::mouseClick(d->CmdOK, Qt::LeftButton);
    EXPECT_EQ(logLines(), QStringList(2, QStringLiteral("Sent Ascii Text <p>")));
    EXPECT_BYTES("<p><p>", spoolBytes());
}

// A character outside the basic plane counts once, as the field's limit is in characters.
TEST_F(TextDialog, FieldTakesAtMostAThousandCharacters) {
    frmText* d = open();
    QTest::keyClicks(d->TxtCmd, QString(999, u'x'));
    QTest::keyClicks(d->TxtCmd, QStringLiteral("yz"));
    // Of "yz", only "y" fits: 999 plus 1 reaches the limit of 1000, and "z" is refused.
    EXPECT_EQ(d->TxtCmd->text(), QString(999, u'x') + u'y');

    d->TxtCmd->clear();
    const QString clef = QStringLiteral("\U0001D11E");
    // The 999 clefs are 1998 UTF-16 units, so a limit counted in units would already have cut
    // them. The first typed clef makes 1000 characters, and the second is refused.
    d->TxtCmd->insert(clef.repeated(999));
    for (int i = 0; i < 2; ++i) {  // typed, as a key press carrying the character
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, clef);
        QApplication::sendEvent(d->TxtCmd, &press);
    }
    EXPECT_EQ(d->TxtCmd->text(), clef.repeated(1000));

    d->TxtCmd->clear();
    d->TxtCmd->insert(QString(1200, u'p'));  // a paste is cut at the limit
    EXPECT_EQ(d->TxtCmd->text(), QString(1000, u'p'));
}

TEST_F(TextDialog, CancelEmptiesAndHidesTheCloseBoxDiscards) {
    frmText* d = open();
    QTest::mouseClick(d->OptUnicode, Qt::LeftButton);
    d->TxtCmd->setText(QStringLiteral("abc"));
    QTest::mouseClick(d->CmdCancel, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(open(), d);
    EXPECT_EQ(d->TxtCmd->text(), QString());
    EXPECT_TRUE(d->OptUnicode->isChecked());
    EXPECT_EQ(logLines(), QStringList());

    QPointer<frmText> old(d);
    d->close();
    // close() only queues the deletion, so deferred deletes are flushed before the QPointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    // open() now builds a fresh dialog, which starts with ASCII chosen.
    EXPECT_TRUE(open()->OptAscii->isChecked());
}

// A text with stray surrogate halves is cut to the limit without reading past its end.
TEST(CharacterLimit, CutsStraySurrogatesSafely) {
    QLineEdit field;
    dialogs::limit_characters(&field, 7);
    QString text;
    // Six pairs of a lone high surrogate and "a" make 12 units. With a limit of 7 the kept text is
    // D800 a D800 a D800 a D800, so each stray half counts as one character.
    for (int i = 0; i < 6; ++i) text += QChar(0xD800) + QStringLiteral("a");
    field.insert(text);
    EXPECT_EQ(field.text(), text.left(7));
}
