// The wireless window's form states and its typing checks, driven as the operator drives them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "wifi_fixture.h"

namespace {
using Names = QStringList;

// The controls of these rows, in the order shown() gives them.
Names rows(std::initializer_list<Names> groups) {
    // Merges the groups and sorts them, so the result matches shown() whatever order the groups
    // are given in.
    Names all;
    for (const Names& g : groups) all.append(g);
    all.sort();
    return all;
}

const Names kMode{"printer_label", "wireless_mode"};
const Names kAddress{"IP_Address", "ip_label"};
const Names kSsid{"ssid", "ssid_label"};
const Names kSecurity{"security", "security_label"};
const Names kEncryption{"wep_encryption", "wep_label"};
const Names kPassPhrase{"pass_phrase", "pass_phrase_label2"};
const Names kTransmitKey{"DTK_Frame", "DTK_Label"};
// key1 shows together with option_label, as it does after a WPA pass phrase.
const Names kKey1{"key1", "key1_label", "option_label"};
const Names kKeys{"key1", "key1_label", "key2", "key2_label",
                  "key3", "key3_label", "key4", "key4_label"};
const Names kOK{"CmdOK"};

class WifiForm : public WifiFixture {
protected:
    void SetUp() override {
        WifiFixture::SetUp();
        // Every test starts with the window freshly opened.
        w = open();
    }
    // The control that typing goes to.
    QWidget* focus() const {
        QWidget* f = w->focusWidget();
        // When focus sits on a child of a combo box, such as its edit field, the combo box itself
        // is reported, so tests can compare against w->security and the like.
        return f && qobject_cast<QComboBox*>(f->parentWidget()) ? f->parentWidget() : f;
    }
    wifi* w = nullptr;
};
}  // namespace

TEST_F(WifiForm, ForwardPathShowsEachRowInTurn) {
    // No row shows until a network type is chosen.
    EXPECT_EQ(shown(w), Names());

    QTest::mouseClick(w->Infrastructure, Qt::LeftButton);  // type chosen
    EXPECT_EQ(shown(w), rows({kMode}));
    EXPECT_EQ(w->wireless_mode->count(), 3);
    // No wireless mode is chosen yet.
    EXPECT_EQ(w->wireless_mode->currentIndex(), -1);
    EXPECT_EQ(w->security->count(), 4);
    EXPECT_EQ(w->wep_encryption->count(), 2);

    pick(w->wireless_mode, QStringLiteral("Enable with Static IP"));  // address entry
    EXPECT_EQ(shown(w), rows({kMode, kAddress}));
    EXPECT_EQ(focus(), w->IP_Address);
    EXPECT_EQ(w->wireless_command, QStringLiteral("<wnm1>"));

    type(w->IP_Address, QStringLiteral("10.1.2.3"));  // name entry
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kSsid}));

    type(w->ssid, QStringLiteral("Lab"));  // security offered
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kSsid, kSecurity}));
    // The security list shows its placeholder "Security Mode", not an actual mode.
    EXPECT_EQ(w->security->currentText(), QStringLiteral("Security Mode"));

    pick(w->security, QStringLiteral("WPA"));  // pass-phrase entry
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kSsid, kPassPhrase}));
    EXPECT_EQ(focus(), w->pass_phrase);
    EXPECT_EQ(w->key_type, 2);
    EXPECT_EQ(w->max_key_length, 64);

    // The length check sees the field as it was before each key. The 8th character does not yet
    // show the rest, and the 9th key press, made with 8 in the field, does.
    type(w->pass_phrase, QStringLiteral("12345678"));
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kSsid, kPassPhrase}));
    type(w->pass_phrase, QStringLiteral("9"));  // pass phrase ready
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kSsid, kPassPhrase, kKey1, kOK}));
    EXPECT_EQ(focus(), w->pass_phrase);

    // A key in the SSID field goes back to the security choice and empties the pass phrase typed
    // below it.
    type(w->ssid, QStringLiteral("2"));  // back to security offered, entries below emptied
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kSsid, kSecurity}));
    EXPECT_TRUE(w->pass_phrase->text().isEmpty());
    EXPECT_EQ(w->ssid->text(), QStringLiteral("Lab2"));

    pick(w->security, QStringLiteral("WEP"));  // encryption entry
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kSsid, kEncryption}));
    EXPECT_EQ(focus(), w->wep_encryption);
    EXPECT_EQ(w->wep_encryption->currentText(), QStringLiteral("WEP Encryption"));
    EXPECT_EQ(w->key_type, 1);

    pick(w->wep_encryption, QStringLiteral("64 Bits"));  // WEP keys
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kSsid, kEncryption, kTransmitKey, kKeys, kOK}));
    EXPECT_EQ(focus(), w->key1);
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->def_transmit_key, 0);
    // 64-bit WEP allows 10 key characters, and the first transmit key is checked by default.
    EXPECT_EQ(w->max_key_length, 10);
    QTest::mouseClick(w->Option3, Qt::LeftButton);
    // Option3 gives def_transmit_key 2, so the options count from zero.
    EXPECT_EQ(w->def_transmit_key, 2);
    EXPECT_FALSE(w->Option1->isChecked());
    EXPECT_TRUE(w->Infrastructure->isChecked());

    type(w->ssid, QStringLiteral("3"));
    pick(w->security, QStringLiteral("Disabled"));  // open network
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kSsid, kOK}));
    EXPECT_EQ(focus(), w->CmdOK);
    // Choosing "Disabled" puts the encryption list back to its placeholder and the transmit key
    // back to Option1.
    EXPECT_EQ(w->wep_encryption->currentText(), QStringLiteral("WEP Encryption"));
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->key_type, 0);

    // Wireless off: the address row shown before stays on screen.
    pick(w->wireless_mode, QStringLiteral("Disable Wireless"));
    EXPECT_EQ(shown(w), rows({kMode, kAddress, kOK}));
    EXPECT_EQ(focus(), w->CmdOK);
    EXPECT_TRUE(w->ssid->text().isEmpty());
    EXPECT_EQ(w->wireless_command, QStringLiteral("<wnm0>"));

    pick(w->wireless_mode, QStringLiteral("Enable with DHCP IP"));  // name entry by DHCP
    EXPECT_EQ(shown(w), rows({kMode, kSsid}));
    EXPECT_EQ(focus(), w->ssid);
    // DHCP hides the address row and empties the address.
    EXPECT_TRUE(w->IP_Address->text().isEmpty());
    EXPECT_EQ(w->wireless_command, QStringLiteral("<wnm2>"));

    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

// Choosing Ad Hoc leaves the visible rows, the SSID and key_type 2 as WPA left them. It only
// refills the lists: WPA modes and DHCP are gone, and no mode is chosen.
TEST_F(WifiForm, NetworkTypeOnlyReplacesTheRowsAndRunsNoHandler) {
    dhcp(w, QStringLiteral("Home"), QStringLiteral("WPA"));
    const Names before = shown(w);

    QTest::mouseClick(w->AdHoc, Qt::LeftButton);
    EXPECT_EQ(shown(w), before);
    EXPECT_FALSE(w->Infrastructure->isChecked());
    EXPECT_EQ(w->wireless_mode->currentIndex(), -1);
    const auto rows = [](const QComboBox* box) {
        QStringList r;
        for (int i = 0; i < box->count(); ++i) r << box->itemText(i);
        return r;
    };
    EXPECT_EQ(rows(w->security), (QStringList{"Disabled", "WEP"}));
    EXPECT_EQ(rows(w->wep_encryption), (QStringList{"64 Bits", "128 Bits"}));
    EXPECT_EQ(rows(w->wireless_mode), (QStringList{"Disable Wireless", "Enable with Static IP"}));
    EXPECT_EQ(w->ssid->text(), QStringLiteral("Home"));
    EXPECT_EQ(w->key_type, 2);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WifiForm, SecurityWithoutSsidAsksForTheNameAndChangesNothing) {
    dhcp(w);
    type(w->ssid, QStringLiteral("x"));
    w->ssid->clear();  // emptied without a key press in it
    const Names before = shown(w);
    pick(w->security, QStringLiteral("WEP"));
    // A security pick with an empty SSID raises this message, puts the list back to its
    // placeholder, moves focus to the SSID and leaves key_type at 0.
    EXPECT_EQ(messages, QStringList{"You must enter a Wireless Network name above (SSID)"});
    EXPECT_EQ(w->security->currentText(), QStringLiteral("Security Mode"));
    EXPECT_EQ(shown(w), before);
    EXPECT_EQ(focus(), w->ssid);
    EXPECT_EQ(w->key_type, 0);
}

TEST_F(WifiForm, SsidTakesThirtyThreeCharactersThenStartsAgain) {
    dhcp(w);
    // The check sees at most 32 characters before each of these 33 keys, so none is refused.
    type(w->ssid, QString(33, u's'));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(w->security->isVisible());

    // With 33 characters in the field, the next key raises the message and leaves only the new
    // character, so the security row is hidden again.
    type(w->ssid, QStringLiteral("n"));
    EXPECT_EQ(messages, QStringList{"SSID maximum length of 32 characters has been exceeded"});
    EXPECT_EQ(w->ssid->text(), QStringLiteral("n"));
    EXPECT_FALSE(w->security->isVisible());

    // Counted in characters: 32 characters outside the basic plane are 64 UTF-16 units.
    messages.clear();
    // 32 characters outside the basic plane take 64 UTF-16 units, yet one more key is accepted,
    // because the count is in characters.
    w->ssid->setText(QString::fromUcs4(std::u32string(32, U'\U0001F4F6').c_str(), 32));
    type(w->ssid, QStringLiteral("x"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(w->security->isVisible());
}

TEST_F(WifiForm, PassPhraseNeedsEightAndTakesSixtyFour) {
    dhcp(w, QStringLiteral("Net"), QStringLiteral("WPA2"));
    // WPA2 gives key_type 3.
    EXPECT_EQ(w->key_type, 3);

    type(w->pass_phrase, QStringLiteral("abcdefg"));
    type(w->pass_phrase, QStringLiteral("h"));  // the 8th character: not yet
    EXPECT_FALSE(w->CmdOK->isVisible());
    // The check uses the 8 characters present before the key, so it shows the key row and OK.
    // Backspace then leaves 7.
    QTest::keyClick(w->pass_phrase, Qt::Key_Backspace);  // any key with 8 in the field
    EXPECT_TRUE(w->CmdOK->isVisible());
    EXPECT_TRUE(w->key1->isVisible());
    EXPECT_TRUE(w->option_label->isVisible());
    EXPECT_FALSE(w->key2->isVisible());
    EXPECT_EQ(w->pass_phrase->text().size(), 7);
    type(w->pass_phrase, QStringLiteral("x"));  // 7 in the field: back to entry
    EXPECT_FALSE(w->CmdOK->isVisible());
    EXPECT_FALSE(w->key1->isVisible());
    EXPECT_TRUE(w->option_label->isVisible());  // key_off leaves the label alone

    w->pass_phrase->clear();
    // The 64th key sees 63 characters and is accepted. "q" then sees 64, over the limit of 63, and
    // the field restarts with it.
    type(w->pass_phrase, QString(64, u'p'));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(w->CmdOK->isVisible());
    type(w->pass_phrase, QStringLiteral("q"));
    EXPECT_EQ(messages,
              QStringList{"WPA Shared Key maximum length of 63 characters has been exceeded"});
    EXPECT_EQ(w->pass_phrase->text(), QStringLiteral("q"));
    EXPECT_FALSE(w->CmdOK->isVisible());
    EXPECT_FALSE(w->key1->isVisible());
}

TEST_F(WifiForm, KeyFieldsHoldTheirLengthAndHexDigits) {
    dhcp(w, QStringLiteral("Net"), QStringLiteral("WEP"));

    const struct {
        const char* encryption;  // nullptr: "Disable Wireless" after the keys were shown
        int limit;
    } limits[] = {{"64 Bits", 10}, {"128 Bits", 26}, {nullptr, 0}};
    for (const auto& l : limits) {
        SCOPED_TRACE(l.limit);
        if (l.encryption)
            pick(w->wep_encryption, QString::fromLatin1(l.encryption));
        else
            pick(w->wireless_mode, QStringLiteral("Disable Wireless"));
        ASSERT_TRUE(w->key2->isVisible());
        w->key2->clear();
        messages.clear();
        // limit + 1 characters are accepted, since each key sees at most `limit` already typed.
        // For 64 bits, 11 "a"s are kept and then "7" sees 11 > 10. "a" is a hex digit, so no hex
        // message interferes.
        type(w->key2, QString(l.limit + 1, u'a'));
        EXPECT_TRUE(messages.isEmpty());
        type(w->key2, QStringLiteral("7"));
        EXPECT_EQ(
            messages,
            QStringList{QStringLiteral("Key field length of %1 has been exceeded").arg(l.limit)});
        EXPECT_EQ(w->key2->text(), QStringLiteral("7"));
    }
}

TEST_F(WifiForm, WrongHexDigitIsCaughtAtTheNextKeyInItsOwnField) {
    dhcp(w, QStringLiteral("Net"), QStringLiteral("WEP"));
    pick(w->wep_encryption, QStringLiteral("128 Bits"));

    type(w->key1, QStringLiteral("aFG"));
    EXPECT_TRUE(messages.isEmpty());
    // "Z" in key4 is not checked, because no further key follows it in key4. Nor does it trigger
    // key1's pending check.
    type(w->key4, QStringLiteral("Z"));
    // The next key in key1 reports G, removes it and keeps "1", leaving "aF1". char_ holds the
    // refused character.
    type(w->key1, QStringLiteral("1"));
    EXPECT_EQ(messages, QStringList{"Invalid Hex character entered G.  Hex character must be 0 to "
                                    "9, or A to F"});
    EXPECT_EQ(w->key1->text(), QStringLiteral("aF1"));
    EXPECT_EQ(w->key4->text(), QStringLiteral("Z"));
    EXPECT_EQ(w->char_, QStringLiteral("G"));

    // validate_char accepts one hex digit of either case. Empty text, letters past F, the
    // characters next to 0-9 and A-F, and two characters are refused.
    for (const char* c : {"0", "9", "a", "f", "A", "F"}) EXPECT_TRUE(w->validate_char(c)) << c;
    for (const char* c : {"", "g", "G", "/", ":", "@", "ab"})
        EXPECT_FALSE(w->validate_char(c)) << c;
}

TEST_F(WifiForm, AddressOverFifteenCharactersIsLoggedAndEmptied) {
    QTest::mouseClick(w->Infrastructure, Qt::LeftButton);
    pick(w->wireless_mode, QStringLiteral("Enable with Static IP"));
    type(w->IP_Address, QStringLiteral("192.168.100.200"));
    EXPECT_TRUE(w->ssid->isVisible());
    EXPECT_TRUE(logLines().isEmpty());

    // The 16th character is logged, not shown in a box. The address is emptied and the SSID row
    // hidden until the next key.
    type(w->IP_Address, QStringLiteral("1"));
    EXPECT_EQ(logLines(),
              QStringList{"IP Address maximum length of 15 characters has been exceeded."});
    EXPECT_TRUE(w->IP_Address->text().isEmpty());
    EXPECT_FALSE(w->ssid->isVisible());
    EXPECT_FALSE(w->ssid_label->isVisible());
    EXPECT_TRUE(messages.isEmpty());

    type(w->IP_Address, QStringLiteral("1"));
    EXPECT_TRUE(w->ssid->isVisible());
}
