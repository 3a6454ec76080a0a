// The wireless window itself: its layout, its masked secret fields and its single instance.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "wifi_fixture.h"

using WifiWindow = WifiFixture;

namespace {
// One expected control, looked up by object name; an empty text or tooltip means the control shows
// none.
struct ControlRow {
    const char* name;
    QRect geometry;  // in the window's content area
    const char* text;
    const char* tooltip;
    bool open;  // visible once the window has opened
};

// From the top of the window to the bottom, as the layout gives them.
const ControlRow kControls[] = {
    {"DTK_Label1", {13, 18, 102, 22}, "Wireless Mode:", "", true},
    {"DTK_Frame1", {127, 14, 293, 29}, "", "", true},
    {"Infrastructure", {130, 22, 118, 14}, "Infrastructure", "", true},
    {"AdHoc", {252, 22, 165, 14}, "Ad Hoc (peer to peer)", "", true},
    {"printer_label", {20, 60, 121, 22}, "Enable/Disable:", "", false},
    {"wireless_mode", {142, 61, 276, 26}, "", "Disable/Enable Wireless mode", false},
    {"ip_label", {13, 95, 121, 22}, "IP Address:", "", false},
    {"IP_Address", {142, 94, 276, 26}, "", "Enter the printer's static IP address", false},
    {"ssid_label", {13, 130, 121, 22}, "SSID:", "", false},
    {"ssid",
     {142, 130, 276, 26},
     "",
     "Enter the wireless network name (SSID) you want to access",
     false},
    {"security_label", {20, 167, 121, 22}, "Security Mode:", "", false},
    {"security",
     {142, 168, 276, 26},
     "",
     "Select a Security Mode for the wireless transmissions",
     false},
    {"wep_label", {20, 212, 121, 22}, "WEP Encryption:", "", false},
    {"wep_encryption",
     {142, 213, 276, 26},
     "",
     "Choose 64 bit encryption or 128 bit encryption",
     false},
    {"pass_phrase_label2", {20, 256, 121, 22}, "WPA Shared Key:", "", false},
    {"pass_phrase_label1", {20, 256, 121, 22}, "Pass Phrase:", "", false},
    {"pass_phrase",
     {142, 257, 276, 26},
     "",
     "Enter Pass Phrase/WPA Shared Key (8 to 63 characters in length)",
     false},
    {"DTK_Label", {20, 302, 121, 22}, "Def Transmit Key:", "", false},
    {"DTK_Frame", {142, 302, 278, 29}, "", "", false},
    {"Option1", {156, 310, 39, 14}, "1", "", false},
    {"Option2", {226, 310, 39, 14}, "2", "", false},
    {"Option3", {296, 310, 39, 14}, "3", "", false},
    {"Option4", {367, 310, 39, 14}, "4", "", false},
    {"option_label", {26, 347, 62, 22}, "Optional", "", false},
    {"key1_label", {94, 346, 47, 22}, "Key 1:", "", false},
    {"key1", {142, 347, 276, 26}, "", "Enter Hexadecimal Key Code #1", false},
    {"key2_label", {20, 391, 121, 22}, "Key 2:", "", false},
    {"key2", {142, 391, 276, 26}, "", "Enter Hexadecimal Key Code #2", false},
    {"key3_label", {20, 436, 121, 22}, "Key 3:", "", false},
    {"key3", {142, 436, 276, 26}, "", "Enter Hexadecimal Key Code #3", false},
    {"key4_label", {20, 481, 121, 22}, "Key 4:", "", false},
    {"key4", {142, 481, 276, 26}, "", "Enter Hexadecimal Key Code #4", false},
    {"CmdOK", {55, 528, 116, 21}, "OK", "Send all information to the printer", false},
    {"CmdCancel", {267, 528, 116, 21}, "Cancel", "Abort Wifi Configuration", true},
};

// Reads whatever text each widget kind shows; any other kind yields "?" so that its row fails.
QString text_of(const QWidget* w) {
    // Tried first, so radio buttons and push buttons both report their button text.
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return QStringLiteral("?");
}
}  // namespace

TEST_F(WifiWindow, OpensWithItsLayoutAndOnlyTheNetworkTypeRow) {
    wifi* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Configure Printer Wifi and Security"));
    EXPECT_EQ(w->size(), QSize(440, 569));
    EXPECT_EQ(w->minimumSize(), QSize(64, 64));
    EXPECT_EQ(w->maximumSize(), QSize(32000, 32000));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(14, 175, 255));
    EXPECT_TRUE(w->isVisible());

    // Guards against a row being dropped from or added to the table unnoticed.
    ASSERT_EQ(std::size(kControls), 34u);
    const QFont system = QApplication::font();
    for (const ControlRow& r : kControls) {
        const QString name = QString::fromLatin1(r.name);
        auto* c = w->findChild<QWidget*>(name);
        ASSERT_TRUE(c) << r.name;
        // Positions are mapped to window coordinates because the radio buttons sit inside frames;
        // for example, Option1 at (156,310) lies inside DTK_Frame at (142,302).
        EXPECT_EQ(QRect(c->mapTo(w, QPoint(0, 0)), c->size()), r.geometry) << r.name;
        EXPECT_EQ(text_of(c), QString::fromUtf8(r.text)) << r.name;
        EXPECT_EQ(c->toolTip(), QString::fromUtf8(r.tooltip)) << r.name;
        // At opening, only the network-type row, its label and "Cancel" are on screen.
        EXPECT_EQ(c->isVisible(), r.open) << r.name;
        // Even the hidden controls are expected to be enabled.
        EXPECT_TRUE(c->isEnabled()) << r.name;
        EXPECT_EQ(c->font().pointSize(), system.pointSize()) << r.name;
        // Only the radio buttons use bold text.
        EXPECT_EQ(c->font().bold(), qobject_cast<QRadioButton*>(c) != nullptr) << r.name;
        if (auto* l = qobject_cast<QLabel*>(c)) {
            EXPECT_TRUE(l->alignment() & Qt::AlignRight) << r.name;
        }
        if (auto* b = qobject_cast<QRadioButton*>(c)) {
            EXPECT_FALSE(b->isChecked()) << r.name;
        }
        if (auto* b = qobject_cast<QPushButton*>(c)) {
            EXPECT_FALSE(b->isDefault()) << r.name;
            EXPECT_FALSE(b->autoDefault()) << r.name;
        }
    }
    // The mode list has no entries until a network type is clicked.
    EXPECT_EQ(w->wireless_mode->count(), 0);
    EXPECT_EQ(w->Option1->parentWidget(), w->DTK_Frame);
    EXPECT_EQ(w->Infrastructure->parentWidget(), w->DTK_Frame1);

    // Secrets are masked; the other fields show what is typed.
    for (const QLineEdit* f : {w->pass_phrase, w->key1, w->key2, w->key3, w->key4})
        EXPECT_EQ(f->echoMode(), QLineEdit::Password) << f->objectName().toStdString();
    // The SSID and IP address fields are not secrets, so they echo normally.
    for (const QLineEdit* f : {w->ssid, w->IP_Address})
        EXPECT_EQ(f->echoMode(), QLineEdit::Normal) << f->objectName().toStdString();
}

TEST_F(WifiWindow, TabOrderRunsDownTheFormThenTheButtonsAndTheTopRow) {
    wifi* w = open();
    const QList<QWidget*> order = {
        w->wireless_mode,  w->security, w->wep_encryption, w->ssid,  w->pass_phrase,
        w->key1,           w->key2,     w->key3,           w->key4,  w->Option1,
        w->Option2,        w->Option3,  w->Option4,        w->CmdOK, w->CmdCancel,
        w->Infrastructure, w->AdHoc,    w->IP_Address};
    // Walks the focus chain and skips anything outside the list, such as labels and frames, so
    // only the relative order of these controls is checked.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (next && !order.contains(next)) next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << order[i]->objectName().toStdString();
    }
}

// Cancel only hides the window, so reopening it returns the same object with every entry intact.
TEST_F(WifiWindow, CancelHidesAndKeepsEverything) {
    wifi* w = open();
    QTest::mouseClick(w->Infrastructure, Qt::LeftButton);
    pick(w->wireless_mode, QStringLiteral("Enable with DHCP IP"));
    type(w->ssid, QStringLiteral("Office"));
    const QStringList before = shown(w);

    QTest::mouseClick(w->CmdCancel, Qt::LeftButton);
    settle();
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(wifi::exists());

    EXPECT_EQ(open(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Infrastructure->isChecked());
    // Index 2 is "Enable with DHCP IP", which matches the <wnm2> command kept alongside it.
    EXPECT_EQ(w->wireless_mode->currentIndex(), 2);
    EXPECT_EQ(w->ssid->text(), QStringLiteral("Office"));
    EXPECT_EQ(w->wireless_command, QStringLiteral("<wnm2>"));
    EXPECT_EQ(shown(w), before);
    // Cancelling sends nothing and writes nothing to the log.
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

// The close box destroys the window, so the next open builds a new one.
TEST_F(WifiWindow, CloseBoxDiscardsAndTheNextOpeningStartsAfresh) {
    wifi* w = open();
    QTest::mouseClick(w->AdHoc, Qt::LeftButton);
    pick(w->wireless_mode, QStringLiteral("Enable with Static IP"));
    type(w->IP_Address, QStringLiteral("10.0.0.9"));
    w->close();
    settle();
    EXPECT_FALSE(wifi::exists());

    wifi* fresh = open();
    EXPECT_TRUE(shown(fresh).isEmpty());
    EXPECT_FALSE(fresh->AdHoc->isChecked());
    EXPECT_FALSE(fresh->Infrastructure->isChecked());
    EXPECT_TRUE(fresh->IP_Address->text().isEmpty());
    // As at first opening, the mode list and its command are empty until a network type is picked
    // again.
    EXPECT_EQ(fresh->wireless_mode->count(), 0);
    EXPECT_TRUE(fresh->wireless_command.isEmpty());
}
