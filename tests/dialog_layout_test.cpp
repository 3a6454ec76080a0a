// The three dialog windows as laid out: size, controls, captions, fonts, tab order, and keys
// that must press nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <span>

#include "dialogs/frm_num.h"
#include "dialogs/frm_test_tickets.h"
#include "dialogs/frm_text.h"
#include "printer_link/kvel_systems.h"
#include "support/spool_fixture.h"

namespace {
// The expected state of one named child: its rectangle, font pixel size and weight, shown text,
// and tooltip.
struct Control {
    const char* name;
    QRect rect;  // in window coordinates
    // Pixel size, not point size, so the check does not depend on screen resolution.
    int pixels;
    bool bold;
    const char* text;
    const char* tooltip;
};

// Only these four kinds carry text here; any other widget gives an empty string, so its expected
// text must be "".
QString text_of(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return {};
}

// The window must keep a fixed size, offer close and minimise but not maximise, and delete itself
// on close. After that, each listed control is matched by its object name.
void expect_layout(QWidget* window, QSize size, const char* title, std::span<const Control> rows) {
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1(title));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    for (const Control& c : rows) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(c.name));
        // A missing control stops this helper only; the test goes on with its remaining checks.
        ASSERT_TRUE(w) << c.name;
        // Mapping to the window lets controls inside a group box be compared in window
        // coordinates. For example, OptAscii sits at 21,30 in the window while its group box
        // starts at 14,4.
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_EQ(inWindow, c.rect) << c.name;
        EXPECT_EQ(w->font().pixelSize(), c.pixels) << c.name;
        EXPECT_EQ(w->font().bold(), c.bold) << c.name;
        EXPECT_EQ(text_of(w), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tooltip)) << c.name;
        // No button may be default or auto-default, otherwise Return would press it, which
        // expect_keys_press_nothing forbids.
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_FALSE(b->autoDefault()) << c.name;
            EXPECT_FALSE(b->isDefault()) << c.name;
        }
    }
}

// The focus chain from `first`, as Tab walks it, over the controls that take the focus.
QStringList tab_chain(QWidget* first, int count) {
    // The starting widget is counted too, and after each name the walk steps on before skipping
    // widgets that take no Tab focus.
    QStringList names;
    QWidget* w = first;
    for (int i = 0; i < count; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        names << w->objectName();
    }
    return names;
}

// Return and Escape, wherever the focus is, press no button: nothing is logged or hidden.
void expect_keys_press_nothing(QWidget* window, std::initializer_list<QWidget*> targets,
                               const std::function<QStringList()>& log) {
    // Each target gets the focus before each of the three keys, so every key is tried from every
    // target.
    for (QWidget* t : targets)
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            t->setFocus();
            QTest::keyClick(t, key);
            EXPECT_TRUE(window->isVisible()) << t->objectName().toStdString() << " " << key;
            // Any button press would log a line, so the log must stay empty.
            EXPECT_EQ(log(), QStringList()) << t->objectName().toStdString() << " " << key;
        }
}

using DialogLayout = SpoolFixture;
}  // namespace

// The test-ticket window has two columns of five options over a ticket count field, an empty
// title, and Option1 checked at the start.
TEST_F(DialogLayout, TestTicketWindow) {
    FrmTestTickets* d = FrmTestTickets::instance();
    const Control rows[] = {
        {"Option1", {20, 20, 132, 20}, 10, false, "", ""},
        {"Option2", {20, 52, 132, 20}, 10, false, "", ""},
        {"Option3", {20, 84, 132, 20}, 10, false, "", ""},
        {"Option4", {20, 116, 132, 20}, 10, false, "", ""},
        {"Option5", {20, 148, 132, 20}, 10, false, "", ""},
        {"Option6", {170, 20, 120, 20}, 10, false, "", ""},
        {"Option7", {170, 52, 120, 20}, 10, false, "", ""},
        {"Option8", {170, 84, 120, 20}, 10, false, "", ""},
        {"Option9", {170, 116, 120, 20}, 10, false, "", ""},
        {"Option10", {170, 148, 120, 20}, 10, false, "", ""},
        {"TxtNum1", {158, 205, 90, 23}, 10, false, "", ""},
        {"LblNum1", {39, 205, 107, 23}, 10, true, "Number of Tickets", ""},
        {"CmdOK", {39, 255, 89, 22}, 10, true, "OK", ""},
        {"CmdCancel", {158, 255, 90, 22}, 10, true, "Cancel", ""},
    };
    expect_layout(d, {300, 300}, "", rows);
    EXPECT_TRUE(d->Option1->isChecked());
    EXPECT_EQ(
        tab_chain(d->Option1, 13),
        QStringList({"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7",
                     "Option8", "Option9", "Option10", "TxtNum1", "CmdOK", "CmdCancel"}));
    // The key checks need the window visible, so it is shown before they run.
    Kvel_Systems::formnum = 8;
    d->Show();
    expect_keys_press_nothing(d, {d->Option1, d->TxtNum1, d->CmdOK, d->CmdCancel},
                              [this] { return logLines(); });
}

// The text window has a larger, 11-pixel font only in its command field and a blue "Input Text"
// label, and starts on Ascii.
TEST_F(DialogLayout, TextWindow) {
    frmText* d = frmText::instance();
    const Control rows[] = {
        {"GroupBox1", {14, 4, 181, 52}, 10, false, "Text Format", ""},
        {"OptAscii", {21, 30, 53, 19}, 10, false, "Ascii", "Transmit ASCII values"},
        {"OptUnicode", {97, 31, 73, 18}, 10, false, "Unicode", "Transmit 2 byte Unicode values"},
        {"StaticText1", {14, 61, 71, 14}, 10, false, "Input Text", "Choose a printer function"},
        {"TxtCmd", {14, 77, 644, 22}, 11, false, "", ""},
        {"CmdOK", {175, 118, 92, 22}, 10, true, "OK", ""},
        {"CmdCancel", {402, 118, 91, 22}, 10, true, "Cancel", ""},
    };
    expect_layout(d, {678, 154}, "Text Data", rows);
    EXPECT_EQ(d->StaticText1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(d->OptAscii->isChecked());
    EXPECT_EQ(tab_chain(d->OptAscii, 5),
              QStringList({"OptAscii", "OptUnicode", "TxtCmd", "CmdOK", "CmdCancel"}));
    d->Show();
    expect_keys_press_nothing(d, {d->TxtCmd, d->CmdOK, d->CmdCancel},
                              [this] { return logLines(); });
}

// The number window's Tab order goes from the two fields to Cancel before OK, though OK sits to
// the left of Cancel, and then to Ascii.
TEST_F(DialogLayout, NumberWindow) {
    frmNum* d = frmNum::instance();
    const Control rows[] = {
        {"TxtNum1", {211, 26, 142, 27}, 10, false, "", ""},
        {"TxtNum2", {211, 97, 142, 26}, 10, false, "", ""},
        {"LblNum1", {31, 21, 158, 32}, 10, false, "", ""},
        {"LblNum2", {31, 97, 158, 32}, 10, false, "", ""},
        {"CmdCancel", {247, 224, 91, 22}, 10, true, "Cancel", ""},
        {"CmdOK", {20, 224, 92, 22}, 10, true, "OK", ""},
        {"GroupBox1", {96, 155, 181, 50}, 10, false, "Format", ""},
        {"OptAscii", {112, 179, 53, 19}, 10, false, "Ascii", "Transmit ASCII values"},
        {"OptUnicode", {188, 177, 73, 21}, 10, false, "Unicode", "Transmit 2 byte Unicode values"},
    };
    expect_layout(d, {373, 259}, "Numeric Data", rows);
    EXPECT_TRUE(d->OptAscii->isChecked());
    // The first field shows what is typed instead of masking it.
    EXPECT_EQ(d->TxtNum1->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(tab_chain(d->TxtNum1, 5),
              QStringList({"TxtNum1", "TxtNum2", "CmdCancel", "CmdOK", "OptAscii"}));
    Kvel_Systems::formnum = 1;
    d->Show();
    expect_keys_press_nothing(d, {d->TxtNum1, d->TxtNum2, d->CmdOK, d->CmdCancel},
                              [this] { return logLines(); });
}
