// An operator's whole session, once on each road: the printer picked in the real print dialog,
// every kind of operation run through the windows' own controls, and every byte that reaches
// the printer and every log line compared.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "dialogs/frm_choice.h"
#include "dialogs/frm_eth.h"
#include "dialogs/frm_graphics.h"
#include "dialogs/frm_num.h"
#include "dialogs/frm_test_tickets.h"
#include "dialogs/frm_text.h"
#include "dialogs/specialhead.h"
#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "platform/ticks.h"
#include "support/app_fixture.h"
#include "support/bytes.h"
#include "support/distributor_setting.h"
#include "support/download_jobs.h"
#include "support/fake_printer.h"
#include "support/pick_row.h"
#include "support/private_cups.h"
#include "support/qkl_ticket_bytes.h"
#include "support/qt_print.h"
#include "support/shipped.h"
#include "wifi_fixture.h"
#include "wireless/wifi.h"

namespace {
// A piece handed to Transmit. On the USB road a text piece of fewer than 32 characters goes
// behind 32 blanks; bytes read from a file never do. The session's texts are ASCII, so a
// text's characters are its bytes.
struct Piece {
    QByteArray bytes;
    bool fromFile = false;
};
using Job = QList<Piece>;
Piece text(const QByteArray& bytes) { return {bytes, false}; }
Piece fileBytes(const QByteArray& bytes) { return {bytes, true}; }
QList<Job> eachAJob(const QList<QByteArray>& texts) {
    QList<Job> jobs;
    for (const QByteArray& t : texts) jobs << Job{text(t)};
    return jobs;
}

const QString kWarning =
    QStringLiteral("WARNING: Improper use of this feature may permanently damage your printer!!!");

// A small monochrome picture in BMP form, as a logo would be stored.
QByteArray bmpLogo() {
    QImage image(64, 16, QImage::Format_Mono);
    image.fill(0);
    for (int x = 0; x < 64; ++x) image.setPixel(x, x % 16, 1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

class Journey : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (!PrivateCups::available()) GTEST_SKIP() << "no private CUPS server (run under CTest)";
        platform::setTickSpeed(500);  // the 1- to 15-second waits of tickets and downloads
        useTestPassword();
        flash = queuedFlashSequence();
    }
    void TearDown() override {
        dropTestPassword();
        if (!queue.isEmpty()) PrivateCups::removeQueue(queue);
        AppFixture::TearDown();
        WifiFixture::settle();
    }

    // The roads: a USB print queue, or a network printer's socket queue.
    void onUsbRoad() {
        queue = PrivateCups::addQueue(QStringLiteral("journey_usb"),
                                      QStringLiteral("usb://Kvel/QK46?serial=J4711"));
    }
    void onNetworkRoad() {
        printer = std::make_unique<FakePrinter>();
        address = printer->address() + QStringLiteral(":9100");
        queue = PrivateCups::addQueue(QStringLiteral("journey_net"),
                                      QStringLiteral("socket://") + address);
    }
    bool usb() const { return !printer; }

    // What the operator does.
    void pickPrinter() {
        PrintDialogDriver::chooseNext(queue);
        click(window()->cmd_pick);
    }
    void chooseOperation(const QString& row) {
        const int index = window()->LstOperations->findText(row);
        ASSERT_GE(index, 0) << row.toStdString();
        pick_row(window()->LstOperations, index);
    }
    // A radio button takes the click on its indicator, at its left edge.
    static void click(QAbstractButton* button) {
        const bool radio = qobject_cast<QRadioButton*>(button);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          radio ? QPoint(6, button->height() / 2) : QPoint());
    }
    template <class Window>
    static void clickOk(Window* w) {
        click(w->CmdOK);
        WifiFixture::settle();  // a window that closes on "OK" goes at once
    }
    // Empties the field as the operator would, then types the text key by key.
    static void typeInto(QLineEdit* field, const QString& typed) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
    }
    // The wireless fields check every key; they are typed into while still empty.
    static void typeWifi(QLineEdit* field, const QString& typed) {
        WifiFixture::type(field, typed);
    }
    static void pickRow(QComboBox* box, const QString& row) { WifiFixture::pick(box, row); }
    static void chooseFile(const QString& path) { platform::FileDialog::queueAnswer(path); }

    // What the printer gets from Transmit: on the USB road each job is a spooler job of the
    // queue, on the network road the jobs follow one another on the TCP link.
    void expectSent(const QList<Job>& jobs) {
        if (usb()) {
            QList<QByteArray> framed;
            for (const Job& job : jobs) {
                QByteArray bytes;
                for (const Piece& p : job)
                    bytes +=
                        (!p.fromFile && p.bytes.size() < 32 ? QByteArray(32, ' ') : QByteArray()) +
                        p.bytes;
                framed << bytes;
            }
            expectQueueJobs(framed);
            return;
        }
        QByteArray bytes;
        for (const Job& job : jobs)
            for (const Piece& p : job) bytes += p.bytes;
        EXPECT_TRUE(printer->waitForReceived(bytesSeen + bytes.size()));
        const QByteArray received = printer->received();
        EXPECT_BYTES(bytes, received.mid(bytesSeen));
        bytesSeen = received.size();
    }
    // Files handed to the print queue itself, on either road; on the USB road, all its jobs.
    void expectQueueJobs(const QList<QByteArray>& jobs) {
        EXPECT_TRUE(PrivateCups::waitForJobs(queue, jobsSeen + int(jobs.size())));
        // Later jobs may already be in; they are the next step's.
        const QList<QByteArray> got = PrivateCups::capturedJobs(queue).mid(jobsSeen, jobs.size());
        EXPECT_EQ(got.size(), jobs.size());
        for (qsizetype i = 0; i < qMin(got.size(), jobs.size()); ++i)
            EXPECT_BYTES(jobs[i], got[i]) << "job " << i;
        jobsSeen += int(got.size());
    }
    // The lines the log gained since the last look.
    void expectLog(const QStringList& lines) {
        const QStringList all = logLines();
        EXPECT_EQ(all.mid(linesSeen).join(u'\n').toStdString(), lines.join(u'\n').toStdString());
        EXPECT_EQ(all.size() - linesSeen, lines.size());
        linesSeen = int(all.size());
    }
    // The USB road reads the spooler's output back after a job sent in quick mode; the capture
    // queue prints nothing.
    QStringList quick(int jobs = 1) const {
        return usb() ? QStringList(jobs, QStringLiteral("Transmit - Quick Mode No data read from "
                                                        "printer"))
                     : QStringList();
    }
    // A pick's lines and fields; `again` when the previous pick's link is still held.
    void expectPicked(bool again) {
        QStringList lines;
        QString field;
        if (usb()) {
            if (again) lines << QStringLiteral("The USB connection  has been relinquished.");
            lines << QStringLiteral("A USB connection has been established through the driver.");
            field = QStringLiteral("Kvel Systems QK46   USB Port");
        } else {
            if (again)
                lines << QStringLiteral("The TCP connection to ") + address +
                             QStringLiteral(" has been relinquished.");
            lines << QStringLiteral("Attempting to connect to IP address ") + address +
                         QStringLiteral(" port 9100")
                  << QStringLiteral("A TCP connection to ") + address +
                         QStringLiteral(" has been established.");
            field = QStringLiteral("Kvel Systems QK46  TCP IP Address = ") + address;
            EXPECT_TRUE(printer->waitForConnections(++connections));
        }
        expectLog(lines);
        EXPECT_EQ(window()->current_printer->text(), field);
        expectStatus(QStringLiteral("Ready"), true);
    }
    void expectStatus(const QString& word, bool operationsOpen) {
        EXPECT_EQ(window()->Txtready->text(), word);
        EXPECT_EQ(window()->LstOperations->isEnabled(), operationsOpen);
    }
    // The network printer answers, and its reply is decoded into the log; a USB printer's
    // replies come back only through the spooler.
    void printerAnswers(const QByteArray& reply, const QStringList& lines) {
        if (usb()) return;
        ASSERT_TRUE(printer->send(reply));
        EXPECT_TRUE(QTest::qWaitFor([&] { return logLines().size() >= linesSeen + lines.size(); }));
        expectLog(lines);
    }
    // Nothing reached the printer that the session did not account for.
    void expectNothingMore() {
        if (!usb()) {
            EXPECT_EQ(printer->received().size(), bytesSeen);
        }
        EXPECT_EQ(PrivateCups::capturedJobs(queue).size(), jobsSeen);
        EXPECT_TRUE(spoolBytes().isEmpty());
    }

    void runSession();

    std::unique_ptr<FakePrinter> printer;
    QString address;  // the network printer's address as its queue's URI gives it
    QString queue;
    QByteArray flash;  // the flash-write enabling sequence
    TestFiles files;
    int connections = 0;
    qsizetype bytesSeen = 0;
    int jobsSeen = 0;
    int linesSeen = 0;
};

void Journey::runSession() {
    pickPrinter();
    expectPicked(false);

    // Three standard QKL test tickets, and the printer's answer.
    chooseOperation(QStringLiteral("Print a QKL Test Ticket"));
    FrmTestTickets* tickets = FrmTestTickets::instance();
    click(tickets->Option1);  // "Standard"
    typeInto(tickets->TxtNum1, QStringLiteral("3"));
    clickOk(tickets);
    expectLog({QStringLiteral("3 QKL Standard Test ticket(s) sent to printer.")});
    expectSent({{text(ticket_copies(standard_ticket(), 3))}});
    printerAnswers("OK\x06", {QStringLiteral("OK"), QStringLiteral("Ticket ACK")});

    // Three standard PCL test tickets: the paper source as a job, the ticket file through the
    // print queue once per copy.
    chooseOperation(QStringLiteral("Print a PCL Test Ticket"));
    EXPECT_EQ(tickets->TxtNum1->text(), QStringLiteral("3"));
    click(tickets->Option1);  // "Standard"
    clickOk(tickets);
    click(tickets->CmdCancel);
    expectLog(
        {QStringLiteral("HP Standard Test ticket(s) sent to printer.  Number of copies = 3")});
    expectSent({{text("\x1b&l1H")}});
    const QByteArray page = shippedFile(QStringLiteral("pcl_ticket.prn"));
    ASSERT_FALSE(page.isEmpty());
    expectQueueJobs({page, page, page});

    // The two form feeds.
    chooseOperation(QStringLiteral("Send a QKL Form Feed"));
    expectLog({QStringLiteral("Sent QKL form feed <p> to the printer")});
    expectSent({{text("<p>")}});
    chooseOperation(QStringLiteral("Send a PCL Form Feed"));
    expectLog({QStringLiteral("Sent PCL form feed Chr$(12) to the printer")});
    expectSent({{text("\x0c")}});

    // Free text as typed, then in two-byte form.
    chooseOperation(QStringLiteral("Send Text Commands"));
    frmText* textWindow = frmText::instance();
    click(textWindow->OptAscii);
    typeInto(textWindow->TxtCmd, QStringLiteral("<RC10,10><F3>Hello<p>"));
    clickOk(textWindow);
    expectLog({QStringLiteral("Sent Ascii Text <RC10,10><F3>Hello<p>")});
    expectSent({{text("<RC10,10><F3>Hello<p>")}});
    click(textWindow->OptUnicode);
    typeInto(textWindow->TxtCmd, QStringLiteral("<p>"));
    clickOk(textWindow);
    click(textWindow->CmdCancel);
    const QByteArray twoByte("<\0p\0>\0", 6);
    expectLog({QStringLiteral("Sent Unicode Text ") + QString::fromLatin1(twoByte)});
    expectSent({{text(twoByte)}});

    // One byte value above 127: the byte itself, not its UTF-8 form.
    chooseOperation(QStringLiteral("Send Ascii Value"));
    frmNum* numbers = frmNum::instance();
    typeInto(numbers->TxtNum1, QStringLiteral("200"));
    clickOk(numbers);
    expectLog({QStringLiteral("Sent Ascii 200 to the printer")});
    expectSent({{text("\xc8")}});

    // Firmware: 20 full parts and a last one of 7 bytes. The list closes until the next pick.
    const QByteArray firmware = patternBytes(20 * 255 + 7);
    chooseFile(files.write(QStringLiteral("firmware.bin"), firmware));
    chooseOperation(QStringLiteral("Download Firmware"));
    expectLog(QStringList{QStringLiteral("Beginning Download of Firmware File ")} + quick() +
              QStringList{QStringLiteral("Firmware download completed.  Wait for the printer to "
                                         "physically reinitialize itself and then reconnect.")});
    expectSent({{fileBytes(codeFontJob("uc", firmware, usb()))}});
    expectStatus(QStringLiteral("Ready"), false);
    pickPrinter();
    expectPicked(true);

    // A PCX picture printed in the three copies last set, then a BMP logo stored.
    chooseOperation(QStringLiteral("Print/Download Graphics (QKL)"));
    frmGraphics* graphics = frmGraphics::instance();
    const QByteArray picture = shippedFile(QStringLiteral("sample_image.pcx"));
    ASSERT_FALSE(picture.isEmpty());
    chooseFile(platform::FileItem::applicationFolder() + QStringLiteral("/sample_image.pcx"));
    click(graphics->CmdPrint);
    expectLog({QStringLiteral("Sending graphics file sample_image.pcx to the printer.")});
    const QByteArray pcxHeader = "<pcx><G" + QByteArray::number(picture.size()) + '>';
    Job copies;
    for (int copy = 1; copy <= 3; ++copy)
        copies << text(pcxHeader) << fileBytes(picture) << text("<p>");
    expectSent({copies});
    click(graphics->OptBmp);
    const QByteArray logo = bmpLogo();
    chooseFile(files.write(QStringLiteral("logo.bmp"), logo));
    click(graphics->CmdDown);
    graphics->close();
    expectLog({QStringLiteral("Sending graphics file logo.bmp to the printer.")});
    expectSent({{text("\x1b<bmp><G" + QByteArray::number(logo.size()) + '>'), fileBytes(logo),
                 text("\x1b ")}});

    // Status returned on USB.
    chooseOperation(QStringLiteral("Enable Return Status"));
    frmChoice* choice = frmChoice::instance();
    click(choice->Option5);  // "USB"
    clickOk(choice);
    expectLog({QStringLiteral("Sent Status USB command <n><se4> to the printer.")});
    expectSent({{text("<n><se4>")}});

    // Static Ethernet addresses.
    chooseOperation(QStringLiteral("Ethernet Enabled"));
    click(choice->Option2);  // "Static Mode"
    clickOk(choice);
    expectLog({QStringLiteral("No Command was Sent to the printer.")});
    frmEth* eth = frmEth::instance();
    ASSERT_TRUE(eth->isVisible());
    typeInto(eth->TxtNum1, QStringLiteral("192.168.1.1"));
    pickRow(eth->SubnetComboBox, QStringLiteral("255.255.255.0"));
    typeInto(eth->TxtNum2, QStringLiteral("192.168.1.50"));
    clickOk(eth);
    EXPECT_FALSE(eth->isVisible());
    expectLog({QStringLiteral("Ethernet Port Enabled - Static Mode"),
               QStringLiteral("Gateway: 192.168.1.1"), QStringLiteral("Subnet : 255.255.255.0"),
               QStringLiteral("IP     : 192.168.1.50")});
    expectSent({{text("<n><VS1><bce><eth1><dgw192.168.1.1><sub24><ip192.168.1.50><bcd>")}});

    // The special head: a reverse adjustable head of 2.125 on both paths.
    chooseOperation(QStringLiteral("Change Ticket Width"));
    specialhead* head = specialhead::instance();
    pickRow(head->LstType, QStringLiteral("RADJ"));
    pickRow(head->LstPath, QStringLiteral("Both"));
    pickRow(head->LstSize, QStringLiteral("2.125"));
    clickOk(head);
    EXPECT_FALSE(specialhead::exists());
    expectLog({QStringLiteral(
        "Sent Reverse Adjustable 2.125 Both Paths command <n><sph18> to the printer.")});
    expectSent({{text("<n><sph18>")}});

    // Wireless with WPA and a pass phrase; the list closes until the next pick.
    chooseOperation(QStringLiteral("Wifi Setup"));
    wifi* w = wifi::instance();
    click(w->Infrastructure);
    pickRow(w->wireless_mode, QStringLiteral("Enable with DHCP IP"));
    typeWifi(w->ssid, QStringLiteral("Office"));
    pickRow(w->security, QStringLiteral("WPA"));
    typeWifi(w->pass_phrase, QStringLiteral("correct horse"));
    ASSERT_TRUE(w->CmdOK->isVisible());
    clickOk(w);
    EXPECT_FALSE(wifi::exists());
    expectSent(eachAJob({"<VS1><bce>", "<wnt2>", "<wnm2>", "<wid6>Office", "<wkt3>",
                         "<wpp13>correct horse", "<bcd>"}));
    expectLog(quick(7) + QStringList{QStringLiteral("Infrastructure Wifi established for Office "
                                                    "with DHCP IP enabled. Security = WPA")});
    expectStatus(QStringLiteral("No Connection"), false);
    pickPrinter();
    expectPicked(true);

    // Wireless ad hoc with a static address and 128-bit WEP keys.
    chooseOperation(QStringLiteral("Wifi Setup"));
    w = wifi::instance();
    click(w->AdHoc);
    pickRow(w->wireless_mode, QStringLiteral("Enable with Static IP"));
    typeWifi(w->IP_Address, QStringLiteral("192.168.1.60"));
    typeWifi(w->ssid, QStringLiteral("Lab"));
    pickRow(w->security, QStringLiteral("WEP"));
    pickRow(w->wep_encryption, QStringLiteral("128 Bits"));
    typeWifi(w->key1, QStringLiteral("00112233445566778899AABBCC"));
    typeWifi(w->key2, QStringLiteral("0123456789abcdef0123456789"));
    click(w->Option2);  // default transmit key "2"
    ASSERT_TRUE(w->CmdOK->isVisible());
    clickOk(w);
    EXPECT_FALSE(wifi::exists());
    const QByteArray keys = QByteArray::fromHex("00112233445566778899AABBCC") +
                            QByteArray::fromHex("0123456789abcdef0123456789") +
                            QByteArray(26, '\0');
    expectSent(eachAJob({"<VS1><bce><ip192.168.1.60>", "<wnt1>", "<wnm1>", "<wid3>Lab", "<wkt1>",
                         "<wwi1>", "<wke1><wpk52>" + keys, "<bcd>"}));
    expectLog(quick(8) +
              QStringList{QStringLiteral("Ad Hoc Wifi established for Lab with static IP Address "
                                         "= 192.168.1.60. Security = WEP")});
    expectStatus(QStringLiteral("No Connection"), false);
    pickPrinter();
    expectPicked(true);

    // The serial number changed from 123 to 456 after the distributor password.
    chooseOperation(QStringLiteral("Change Serial Number"));
    EXPECT_EQ(numbers->TxtNum1->echoMode(), QLineEdit::Password);
    typeInto(numbers->TxtNum1, kTestPassword);
    clickOk(numbers);
    expectLog({QString(),
               QStringLiteral("You are about to change the serial number of the printer.  By "
                              "doing this, the"),
               QStringLiteral("Kvel Systems printer will retain, in FLASH, the configuration "
                              "changes made.  Should it ever"),
               QStringLiteral("become necessary to RESET FACTORY DEFAULT, this is the state to "
                              "which the printer will return."),
               QString(),
               QStringLiteral("The printers current + new serial number must be entered to "
                              "complete the change."),
               QStringLiteral("The new serial number must be >= 0 And <= 999999 "), QString(),
               QStringLiteral("The printers current SERIAL NUMBER must be entered to complete "
                              "the change."),
               QString()});
    EXPECT_EQ(messages, QStringList{kWarning});
    ASSERT_TRUE(numbers->isVisible());
    EXPECT_EQ(numbers->windowTitle(), QStringLiteral("Change Serial Number"));
    typeInto(numbers->TxtNum1, QStringLiteral("123"));
    typeInto(numbers->TxtNum2, QStringLiteral("456"));
    clickOk(numbers);
    expectLog(QStringList{QStringLiteral("Changing Serial Number from 123 to 456")} + quick() +
              QStringList{QStringLiteral("Change of serial number issued.  Upon successful "
                                         "completion the Kvel printer will reinitialize itself."),
                          QStringLiteral("If the printer does not reinitialize itself, then the "
                                         "change was not completed.")});
    expectSent({{text("<VS1>"), text("<n><ek78783>"), text(flash), text("<sn456>")}});
    expectStatus(QStringLiteral("Ready"), true);

    EXPECT_EQ(messages, QStringList{kWarning});  // the only box of the session
    EXPECT_FALSE(window()->TxtMsg->toPlainText().contains(kTestPassword));
    expectNothingMore();
}
}  // namespace

TEST_F(Journey, OnTheUsbRoad) {
    onUsbRoad();
    runSession();
}

TEST_F(Journey, OnTheNetworkRoad) {
    onNetworkRoad();
    runSession();
}
