// "OK" of the wireless window: the bytes at the printer for every kind of configuration, the
// summary line, and the main window left waiting for a new printer pick.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "main_window/frm_kvel.h"
#include "platform/tcp_socket.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/fake_printer.h"
#include "support/printer_roads.h"
#include "support/usb_road.h"
#include "wifi_fixture.h"

namespace {
using Jobs = QList<QByteArray>;
// Builds n NUL bytes, used to pad each WEP key slot in the expected payloads.
QByteArray zeros(int n) { return QByteArray(n, '\0'); }

// One configuration to drive: fill sets the window's controls, jobs are the expected printer bytes
// split as they are sent, summary is the log line that closes the sequence, and message is the
// expected message box text.
struct SequenceCase {
    const char* name;
    // Runs on a freshly opened window before "OK" is pressed; if it leaves "OK" hidden, run
    // returns false and the test fails.
    std::function<void(wifi*)> fill;
    Jobs jobs;  // in order, each a job of its own
    const char* summary;
    const char* message;  // the one message box, or nullptr
};

using F = WifiFixture;
// A pass phrase long enough to reveal Key 1 and "OK".
void pass_phrase(wifi* w, const QString& text) {
    F::type(w->pass_phrase, text);
    QTest::keyClick(w->pass_phrase, Qt::Key_End);
}
// Empties the pass phrase while it is long enough, so Key 1 and "OK" stay.
void erase_pass_phrase(wifi* w) {
    w->pass_phrase->selectAll();
    QTest::keyClick(w->pass_phrase, Qt::Key_Delete);
}

// First job when no static address is typed; with an address, an <ip…> element is appended to this
// same job, as the static cases show.
const QByteArray kFirst = "<VS1><bce>";

// One row for each row of the jobs table, with the variants that change bytes.
const QList<SequenceCase>& sequence_cases() {
    // Built once and returned by reference, so both loops below walk the same rows in the same
    // order.
    static const QList<SequenceCase> cases = {
        {"disable wireless",
         [](wifi* w) {
             QTest::mouseClick(w->Infrastructure, Qt::LeftButton);
             // Disabling sends mode 0 and an SSID field of eight blanks in one job that ends with
             // <bcd>, with no network-type or security rows.
             F::pick(w->wireless_mode, QStringLiteral("Disable Wireless"));
         },
         {kFirst, "<wnm0><wid8>        <bcd>"},
         "Infrastructure Wifi disabled.",
         nullptr},
        {"disable wireless with an address left from static mode",
         [](wifi* w) {
             QTest::mouseClick(w->Infrastructure, Qt::LeftButton);
             F::pick(w->wireless_mode, QStringLiteral("Enable with Static IP"));
             F::type(w->IP_Address, QStringLiteral("10.0.0.7"));
             // The address typed in static mode is still sent on the first job after the mode is
             // switched to "Disable Wireless".
             F::pick(w->wireless_mode, QStringLiteral("Disable Wireless"));
         },
         {"<VS1><bce><ip10.0.0.7>", "<wnm0><wid8>        <bcd>"},
         "Infrastructure Wifi disabled.",
         nullptr},
        {"security disabled",
         [](wifi* w) { F::dhcp(w, QStringLiteral("Office"), "Disabled"); },
         {kFirst, "<wnt2>", "<wnm2>", "<wid6>Office", "<wkt0>", "<bcd>"},
         "Infrastructure Wifi established for Office with DHCP IP enabled. Security = Disabled",
         nullptr},
        {"WEP 64 bits, ad hoc, static address",
         [](wifi* w) {
             QTest::mouseClick(w->AdHoc, Qt::LeftButton);
             F::pick(w->wireless_mode, QStringLiteral("Enable with Static IP"));
             F::type(w->IP_Address, QStringLiteral("192.168.1.20"));
             F::type(w->ssid, QStringLiteral("Lab"));
             F::pick(w->security, QStringLiteral("WEP"));
             F::pick(w->wep_encryption, QStringLiteral("64 Bits"));
             // Each key becomes a 13-byte slot, so four slots give <wpk52>: "0123456789" gives 01
             // 23 45 67 89 plus 8 zeros, "abcdef" gives ab cd ef plus 10 zeros, empty Key 3 gives
             // 13 zeros, and "Ff" gives ff plus 12 zeros.
             F::type(w->key1, QStringLiteral("0123456789"));
             F::type(w->key2, QStringLiteral("abcdef"));
             F::type(w->key4, QStringLiteral("Ff"));
             // Default key 3 is expected as <wwi2>, counting from zero.
             QTest::mouseClick(w->Option3, Qt::LeftButton);
         },
         {"<VS1><bce><ip192.168.1.20>", "<wnt1>", "<wnm1>", "<wid3>Lab", "<wkt1>", "<wwi2>",
          "<wke0><wpk52>\x01\x23\x45\x67\x89" + zeros(8) + "\xab\xcd\xef" + zeros(10) + zeros(13) +
              "\xff" + zeros(12),
          "<bcd>"},
         "Ad Hoc Wifi established for Lab with static IP Address = 192.168.1.20. Security = WEP",
         nullptr},
        {"WEP 128 bits: digits past the 26th are not sent",
         [](wifi* w) {
             F::dhcp(w, QStringLiteral("Net"), QStringLiteral("WEP"));
             F::pick(w->wep_encryption, QStringLiteral("128 Bits"));
             F::type(w->key1, QStringLiteral("00112233445566778899AABBCC"));
             // 27 digits: only the first 26 make the 13-byte slot, so the trailing 7 is not sent.
             F::type(w->key2, QStringLiteral("ffeeddccbbaa998877665544337"));
             // An odd digit count here fills the high nibble: "abc" gives ab c0, then 11 zeros.
             F::type(w->key3, QStringLiteral("abc"));
             QTest::mouseClick(w->Option4, Qt::LeftButton);
         },
         {kFirst, "<wnt2>", "<wnm2>", "<wid3>Net", "<wkt1>", "<wwi3>",
          "<wke1><wpk52>" + QByteArray::fromHex("00112233445566778899AABBCC") +
              QByteArray::fromHex("ffeeddccbbaa99887766554433") + "\xab\xc0" + zeros(11) +
              zeros(13),
          "<bcd>"},
         "Infrastructure Wifi established for Net with DHCP IP enabled. Security = WEP",
         nullptr},
        {"WPA: pass phrase and Key 1, counted in characters",
         [](wifi* w) {
             // The SSID is counted in characters, so "Café📶" gives <wid5> while its UTF-8 bytes
             // run longer; "pässwörd1" likewise gives <wpp9>.
             F::dhcp(w, QStringLiteral("Café📶"), QStringLiteral("WPA"));
             pass_phrase(w, QStringLiteral("pässwörd1"));
             // Key 1 is filled as well, yet the expected rows carry only the pass phrase and no
             // <wpk…> row.
             F::type(w->key1, QStringLiteral("1234"));
         },
         {kFirst, "<wnt2>", "<wnm2>", "<wid5>Caf\xc3\xa9\xf0\x9f\x93\xb6", "<wkt2>",
          "<wpp9>p\xc3\xa4ssw\xc3\xb6rd1", "<bcd>"},
         "Infrastructure Wifi established for Café📶 with DHCP IP enabled. Security = WPA",
         nullptr},
        {"WPA2: pass phrase only",
         [](wifi* w) {
             F::dhcp(w, QStringLiteral("Home"), QStringLiteral("WPA2"));
             pass_phrase(w, QStringLiteral("correct horse"));
         },
         {kFirst, "<wnt2>", "<wnm2>", "<wid4>Home", "<wkt3>", "<wpp13>correct horse", "<bcd>"},
         "Infrastructure Wifi established for Home with DHCP IP enabled. Security = WPA2",
         nullptr},
        {"WPA2: Key 1 only, even digits",
         [](wifi* w) {
             F::dhcp(w, QStringLiteral("Home"), QStringLiteral("WPA2"));
             pass_phrase(w, QStringLiteral("12345678"));
             // Hex digits are read without regard to case: "0a1B" gives bytes 0a 1b and <wpk2>.
             F::type(w->key1, QStringLiteral("0a1B"));
             // Selecting everything and deleting in one key press empties the field in a single
             // edit, with no short lengths in between.
             erase_pass_phrase(w);
         },
         {kFirst, "<wnt2>", "<wnm2>", "<wid4>Home", "<wkt2>", "<wpk2>\x0a\x1b", "<bcd>"},
         "Infrastructure Wifi established for Home with DHCP IP enabled. Security = WPA2",
         nullptr},
        {"WPA: Key 1 with an odd digit count",
         [](wifi* w) {
             F::dhcp(w, QStringLiteral("Home"), QStringLiteral("WPA"));
             pass_phrase(w, QStringLiteral("12345678"));
             // Five digits: the last one becomes the low nibble of a third byte, giving ab cd 0e
             // and <wpk3>, unlike the WEP padding above.
             F::type(w->key1, QStringLiteral("abcde"));
             erase_pass_phrase(w);
         },
         {kFirst, "<wnt2>", "<wnm2>", "<wid4>Home", "<wkt2>", "<wpk3>\xab\xcd\x0e", "<bcd>"},
         "Infrastructure Wifi established for Home with DHCP IP enabled. Security = WPA",
         nullptr},
        {"WPA: Key 1 whose bytes happen to spell UTF-8 still counts one per byte",
         [](wifi* w) {
             F::dhcp(w, QStringLiteral("Home"), QStringLiteral("WPA"));
             pass_phrase(w, QStringLiteral("12345678"));
             // 32 hex pairs give <wpk32>: the length counts bytes even though this byte run also
             // decodes as UTF-8.
             F::type(w->key1, QStringLiteral("F09F9880").repeated(8));
             erase_pass_phrase(w);
         },
         {kFirst, "<wnt2>", "<wnm2>", "<wid4>Home", "<wkt2>",
          "<wpk32>" + QByteArray::fromHex("F09F9880").repeated(8), "<bcd>"},
         "Infrastructure Wifi established for Home with DHCP IP enabled. Security = WPA",
         nullptr},
        {"WPA: neither pass phrase nor Key 1",
         [](wifi* w) {
             F::dhcp(w, QStringLiteral("Open"), QStringLiteral("WPA"));
             pass_phrase(w, QStringLiteral("12345678"));
             // With both secrets empty, the rows still go out without any key row, and the one
             // message box is expected.
             erase_pass_phrase(w);
         },
         {kFirst, "<wnt2>", "<wnm2>", "<wid4>Open", "<wkt3>", "<bcd>"},
         "Infrastructure Wifi established for Open with DHCP IP enabled. Security = WPA",
         "A Pass Phrase or Key 1 must have an entry when using WPA or WPA2 security."},
        {"no mode row after a network-type switch",
         [](wifi* w) {
             QTest::mouseClick(w->Infrastructure, Qt::LeftButton);
             F::pick(w->wireless_mode, QStringLiteral("Disable Wireless"));
             // Switching the network type after disabling sends only the type and mode rows, each
             // as its own job, with no SSID row and no <bcd>.
             QTest::mouseClick(w->AdHoc, Qt::LeftButton);
         },
         {kFirst, "<wnt1>", "<wnm0>"},
         "Ad Hoc Wifi disabled.",
         nullptr},
    };
    return cases;
}

// Runs each configuration through the wireless window and checks the state the main window is left
// in.
class WifiSequence : public WifiFixture {
protected:
    void SetUp() override {
        WifiFixture::SetUp();
        platform::setTickSpeed(2000);               // the printer's 8-second re-initialisation
        // Enabled here so that expect_finished can show the sequence disabled it.
        window()->LstOperations->setEnabled(true);  // as after a printer pick
    }
    // Fills the window for the case and presses "OK"; false when "OK" was not on screen.
    bool run(const SequenceCase& c) {
        wifi* w = open();
        c.fill(w);
        // Checked before anything is sent, so a fill that hides "OK" fails the assertion instead
        // of pressing an invisible button.
        if (!w->CmdOK->isVisible()) return false;
        // Captured before "OK", because the window no longer exists once the sequence ends.
        secrets = {w->pass_phrase->text(), w->key1->text(), w->key2->text()};
        // Cleared so that only message boxes raised by "OK" are counted.
        messages.clear();
        // The log checks that follow expect only the lines written after this call.
        window()->CmdClear_Action();
        QTest::mouseClick(w->CmdOK, Qt::LeftButton);
        settle();
        return true;
    }
    // What every completed sequence leaves behind.
    void expect_finished(const SequenceCase& c) {
        // value() yields an empty string on an empty log instead of failing on a bad index.
        EXPECT_EQ(logLines().value(logLines().size() - 1), QString::fromUtf8(c.summary));
        const QString log = window()->TxtMsg->toPlainText();
        for (const QString& s : secrets) {
            // Empty fields are skipped, since an empty string is contained in any text.
            if (!s.isEmpty()) {
                EXPECT_FALSE(log.contains(s)) << "secret in the log";
            }
        }
        // Either exactly the expected box text or no box at all.
        EXPECT_EQ(messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // The window is destroyed, the operations list is disabled, and the ready field reads "No
        // Connection" in red, so a printer must be picked again.
        EXPECT_FALSE(wifi::exists());
        EXPECT_FALSE(window()->LstOperations->isEnabled());
        EXPECT_EQ(window()->Txtready->text(), QStringLiteral("No Connection"));
        EXPECT_EQ(window()->Txtready->palette().color(QPalette::Base), Kvel_Systems::Red);
    }
    // Pass phrase, Key 1 and Key 2 as they were just before "OK" was pressed.
    QStringList secrets;
};
}  // namespace

// Each case gets a new fake printer and a direct link to it.
TEST_F(WifiSequence, EveryConfigurationSendsItsJobsAndClosesTheWindow) {
    for (const SequenceCase& c : sequence_cases()) {
        SCOPED_TRACE(c.name);
        FakePrinter printer;
        ASSERT_TRUE(roads::linkTo(printer));
        ASSERT_TRUE(run(c));
        // On a direct link the jobs arrive as one byte stream, so they are compared joined.
        const QByteArray bytes = c.jobs.join();
        // Waits until the full expected byte count has arrived before comparing.
        EXPECT_TRUE(printer.waitForReceived(bytes.size()));
        EXPECT_BYTES(bytes, printer.received());
        EXPECT_EQ(logLines(), QStringList{QString::fromUtf8(c.summary)});
        expect_finished(c);
        // Resets the link and the operations list so the next case starts as it would after a
        // printer pick.
        window()->TCPSocket1->close();
        window()->LstOperations->setEnabled(true);
    }
}

// Through the print queue each piece is a spooler job of its own, read back in quick mode;
// pieces under 32 characters go with 32 blanks in front.
TEST_F(WifiSequence, ThroughThePrintQueueEveryPieceIsItsOwnJob) {
    UsbRoad road;
    if (!road.open(QStringLiteral("wifi")))
        GTEST_SKIP() << "no private CUPS server (run under CTest)";
    // The road keeps every job across cases, so this counts the jobs from earlier cases and only
    // the new tail is compared.
    int before = 0;
    for (const SequenceCase& c : sequence_cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(run(c));
        Jobs expected;
        for (const QByteArray& job : c.jobs)
            expected << (job.size() < 32 ? QByteArray(32, ' ') + job : job);
        ASSERT_TRUE(road.waitForJobs(before + int(expected.size())));
        const Jobs captured = road.jobs().mid(before);
        before += int(captured.size());
        ASSERT_EQ(captured.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) EXPECT_BYTES(expected[i], captured[i]);
        // Each job adds one quick-mode line to the log before the summary.
        QStringList lines(expected.size(),
                          QStringLiteral("Transmit - Quick Mode No data read from printer"));
        lines << QString::fromUtf8(c.summary);
        EXPECT_EQ(logLines(), lines);
        expect_finished(c);
        window()->LstOperations->setEnabled(true);
    }
}

TEST_F(WifiSequence, FailedStaticAddressSendsNothingAndKeepsTheWindow) {
    Kvel_Systems::Current_Port = QStringLiteral("PAR");  // every job would stay in the spool file
    wifi* w = open();
    QTest::mouseClick(w->Infrastructure, Qt::LeftButton);
    pick(w->wireless_mode, QStringLiteral("Enable with Static IP"));
    // 256 is out of range for an address octet, so the address must be rejected.
    type(w->IP_Address, QStringLiteral("10.0.0.256"));
    type(w->ssid, QStringLiteral("Lab"));
    pick(w->security, QStringLiteral("Disabled"));

    QTest::mouseClick(w->CmdOK, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages,
              QStringList{"The IP Address is invalid.  Re-Enter it and click OK to continue."});
    // Nothing reaches the spool file, the log stays empty, and the window stays open with the bad
    // text kept for editing.
    EXPECT_TRUE(spoolBytes().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
    ASSERT_TRUE(wifi::exists());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->IP_Address->text(), QStringLiteral("10.0.0.256"));
    // The failed check leaves quick mode off and the operations list enabled.
    EXPECT_FALSE(Kvel_Systems::quick_mode);
    EXPECT_TRUE(window()->LstOperations->isEnabled());

    // Mended, the same window sends.
    w->IP_Address->setText(QStringLiteral("10.0.0.25"));
    QTest::mouseClick(w->CmdOK, Qt::LeftButton);
    // Infrastructure gives <wnt2>, static gives <wnm1>, and disabled security gives <wkt0>, all
    // after the corrected address on the first job.
    EXPECT_BYTES("<VS1><bce><ip10.0.0.25><wnt2><wnm1><wid3>Lab<wkt0><bcd>", spoolBytes());
}

// The close box pressed while "OK" waits on a reconnect is put off: the sequence still reads
// the window's fields, and the window closes at its end.
TEST_F(WifiSequence, ClosingWhileOkWaitsOnAReconnectIsPutOff) {
    // A printer that never answers keeps the reconnect waiting for the 200 ms connect timeout.
    FakePrinter silent(FakePrinter::Mode::BlackHole);
    Kvel_Systems::Current_Port = QStringLiteral("IP");  // a link whose connection has dropped
    Kvel_Systems::IP_Address = silent.address();
    Kvel_Systems::TCP_Flag = true;
    window()->TCPSocket1->setConnectTimeout(200);
    wifi* w = open();
    QTest::mouseClick(w->Infrastructure, Qt::LeftButton);
    pick(w->wireless_mode, QStringLiteral("Disable Wireless"));
    window()->CmdClear_Action();
    // Fires 50 ms in, while "OK" is still waiting on the reconnect.
    QTimer::singleShot(50, w, [w] { w->close(); });
    QTest::mouseClick(w->CmdOK, Qt::LeftButton);
    settle();
    // The close took effect once the handler ended, and the summary was still written.
    EXPECT_FALSE(wifi::exists());
    EXPECT_EQ(logLines().value(logLines().size() - 1),
              QStringLiteral("Infrastructure Wifi disabled."));
}
