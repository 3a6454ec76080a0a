// Every window whose handler can wait while it sends (a reconnect that gets no answer here)
// outlives that handler: the close box pressed meanwhile takes effect when the handler ends,
// and a second press of the same button meanwhile is ignored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/app.h"
#include "choice_setup.h"
#include "dialogs/frm_eth.h"
#include "dialogs/frm_graphics.h"
#include "dialogs/frm_num.h"
#include "dialogs/frm_test_tickets.h"
#include "dialogs/frm_text.h"
#include "dialogs/specialhead.h"
#include "main_window/frm_kvel.h"
#include "main_window/operation_setups.h"
#include "platform/tcp_socket.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/fake_printer.h"
#include "support/pick_row.h"
#include "wifi_fixture.h"

namespace {
constexpr int kReconnectMs = 300;
constexpr double kFastClock = 2000;

struct Opened {
    QWidget* window;
    QPushButton* button;  // the handler that sends
};

struct HoldCase {
    const char* name;
    Opened (*open)();
    const char* line;  // the log line that each run of the handler writes once
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

Opened ethernet_addresses() {
    frmChoice* choice = set_up_choice(ChoiceEntry::Ethernet);
    choice->Option2->click();  // "Static Mode"
    choice->CmdOK->click();
    frmEth* w = frmEth::instance();
    w->TxtNum1->setText(QStringLiteral("10.0.0.1"));
    pick_row(w->SubnetComboBox, 7);
    w->TxtNum2->setText(QStringLiteral("10.0.0.20"));
    return {w, w->CmdOK};
}

Opened wireless() {
    App::instance()->wifi_setup();
    wifi* w = wifi::instance();
    QTest::mouseClick(w->Infrastructure, Qt::LeftButton);
    WifiFixture::pick(w->wireless_mode, QStringLiteral("Disable Wireless"));
    return {w, w->CmdOK};
}

Opened choice() {
    frmChoice* w = set_up_choice(ChoiceEntry::ReturnStatus);
    return {w, w->CmdOK};
}

Opened number() {
    operation_setups::send_ascii_value();
    frmNum* w = frmNum::instance();
    w->TxtNum1->setText(QStringLiteral("65"));
    return {w, w->CmdOK};
}

Opened text() {
    frmText* w = frmText::instance();
    w->Show();
    w->TxtCmd->setText(QStringLiteral("hello"));
    return {w, w->CmdOK};
}

Opened test_tickets() {
    operation_setups::qkl_test_tickets();
    FrmTestTickets* w = FrmTestTickets::instance();
    return {w, w->CmdOK};
}

Opened graphics() {
    frmGraphics* w = frmGraphics::instance();
    w->Show();
    return {w, w->CmdClr};
}

Opened special_head() {
    App::instance()->specialhead_setup();
    specialhead* w = specialhead::instance();
    return {w, w->CmdOK};
}

const HoldCase kCases[] = {
    {"ethernet", &ethernet_addresses, "Ethernet Port Enabled - Static Mode"},
    {"wireless", &wireless, "Infrastructure Wifi disabled."},
    {"choice", &choice, "Sent Status Serial command <n><se1> to the printer."},
    {"number", &number, "Sent Ascii 65 to the printer"},
    {"text", &text, "Sent Ascii Text hello"},
    {"test_tickets", &test_tickets, "1 QKL Standard Test ticket(s) sent to printer."},
    {"graphics", &graphics, "User Download Space has been cleared"},
    {"special_head", &special_head, "Sent No Special Head command <n><sph0> to the printer."},
};

class WindowHold : public AppFixture, public ::testing::WithParamInterface<HoldCase> {
protected:
    void TearDown() override {
        AppFixture::TearDown();
        WifiFixture::settle();
    }
};

TEST_P(WindowHold, CloseDuringTheSendWaitsForTheHandlerAndASecondPressIsIgnored) {
    const HoldCase& c = GetParam();
    // A network link whose connection has dropped: every send first reconnects, and the
    // printer never answers, so each send waits with the event loop running.
    FakePrinter silent(FakePrinter::Mode::BlackHole);
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = silent.address();
    Kvel_Systems::TCP_Flag = true;
    window()->TCPSocket1->setConnectTimeout(kReconnectMs);
    platform::setTickSpeed(kFastClock);  // the wireless window's restart wait after its sends

    const Opened w = c.open();
    ASSERT_TRUE(w.window && w.button);
    const QPointer<QWidget> watched = w.window;
    window()->TxtMsg->clear();
    bool closed = false;
    bool heldHidden = false;  // after the close, still there for the handler, but off screen
    QTimer::singleShot(kReconnectMs / 6, w.button, [b = w.button] { b->click(); });
    QTimer::singleShot(kReconnectMs / 3, w.window, [&closed, watched] {
        closed = true;
        watched->close();
    });
    QObject during;  // the checks end with this test
    QTimer::singleShot(kReconnectMs * 2 / 3, &during, [&heldHidden, watched] {
        heldHidden = !watched.isNull() && !watched->isVisible();
    });
    w.button->click();

    EXPECT_TRUE(closed);
    EXPECT_TRUE(heldHidden);
    EXPECT_TRUE(QTest::qWaitFor([&watched] { return watched.isNull(); }, 10000))
        << "the close was lost";
    EXPECT_EQ(logLines().count(QString::fromLatin1(c.line)), 1)
        << logLines().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindowThatSends, WindowHold, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
// Shown again before the handler ends (its operation chosen anew), the window stays.
TEST_F(WindowHold, AWindowShownAgainDuringTheHandlerStays) {
    FakePrinter silent(FakePrinter::Mode::BlackHole);
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = silent.address();
    Kvel_Systems::TCP_Flag = true;
    window()->TCPSocket1->setConnectTimeout(kReconnectMs);
    const Opened w = text();
    const QPointer<QWidget> watched = w.window;
    QTimer::singleShot(kReconnectMs / 3, w.window, [watched] { watched->close(); });
    QTimer::singleShot(kReconnectMs * 2 / 3, w.window, [] { frmText::instance()->Show(); });
    w.button->click();
    QTest::qWait(50);
    ASSERT_FALSE(watched.isNull());
    EXPECT_TRUE(watched->isVisible());
    EXPECT_EQ(frmText::instance(), watched.data());
}
}  // namespace
