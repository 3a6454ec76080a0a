/*
 * These helpers drive the wireless window the way an operator does. open() asks the App to run its
 * Wifi Setup and returns the wifi instance that results. pick and type feed the window's lists and
 * fields through Qt test events, and shown reports which of the listed row controls are visible.
 * TearDown runs the base teardown and then settle, so deferred deletions are delivered and a
 * window closed during a test is gone before the next test starts.
 */
#include "wifi_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "app/app.h"
#include "support/pick_row.h"

namespace {
// The controls that the form shows and hides; the network-type row and "Cancel" always show.
const char* const kRowControls[] = {
    "printer_label", "wireless_mode",  "ip_label",           "IP_Address",
    "ssid_label",    "ssid",           "security_label",     "security",
    "wep_label",     "wep_encryption", "pass_phrase_label2", "pass_phrase_label1",
    "pass_phrase",   "DTK_Label",      "DTK_Frame",          "option_label",
    "key1_label",    "key1",           "key2_label",         "key2",
    "key3_label",    "key3",           "key4_label",         "key4",
    "CmdOK",
};
}  // namespace

void WifiFixture::TearDown() {
    AppFixture::TearDown();
    settle();
}

wifi* WifiFixture::open() {
    App::instance()->wifi_setup();
    return wifi::instance();
}

void WifiFixture::pick(QComboBox* box, const QString& text) {
    const int row = box->findText(text);
    // An absent row fails the test and returns before any row is picked.
    ASSERT_GE(row, 0) << text.toStdString();
    pick_row(box, row);
}

void WifiFixture::type(QWidget* field, const QString& text) {
    // Working in code points makes a character outside the basic plane one key event, not two
    // surrogate halves. The key code is always Qt::Key_A, and the text carries the character.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_A, one, Qt::NoModifier);
    }
}

// Controls that are missing are left out. Sorting makes comparisons ignore the order of
// kRowControls.
QStringList WifiFixture::shown(const wifi* w) {
    QStringList names;
    for (const char* name : kRowControls) {
        const auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        if (c && c->isVisible()) names << QString::fromLatin1(name);
    }
    names.sort();
    return names;
}

void WifiFixture::settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void WifiFixture::dhcp(wifi* w, const QString& name, const QString& security) {
    QTest::mouseClick(w->Infrastructure, Qt::LeftButton);
    pick(w->wireless_mode, QStringLiteral("Enable with DHCP IP"));
    if (!name.isEmpty()) type(w->ssid, name);
    if (!security.isEmpty()) pick(w->security, security);
}
