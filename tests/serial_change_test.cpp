// The serial-number and default-state changes through the number dialog: the distributor
// password, the serial-number checks, the job and the status sequence.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "dialogs/distributor_password.h"
#include "dialogs/frm_num.h"
#include "main_window/frm_kvel.h"
#include "platform/message_box.h"
#include "platform/shell_runner.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"
#include "support/bytes.h"
#include "support/distributor_setting.h"
#include "support/fake_printer.h"
#include "support/printer_roads.h"
#include "support/spool_fixture.h"
#include "support/status_recorder.h"
#include "support/usb_road.h"

namespace {
// The text of the single message box raised once the right distributor password is given.
const QString kWarning =
    QStringLiteral("WARNING: Improper use of this feature may permanently damage your printer!!!");
// The two log lines written, in this order, when the new serial number fails its check.
const QStringList kBadSerial = {
    QStringLiteral("Invalid New serial number so, Aborted change of serial numbers"),
    QStringLiteral("Serial Number must be >= 0 And <= 999999")};

// Fixture for the number dialog; spoolBytes reads back the job bytes that were written to the
// spool file.
class SerialChange : public SpoolFixture {
protected:
    void SetUp() override {
        SpoolFixture::SetUp();
        platform::setTickSpeed(1000);
        // Installs the test password setting (kTestPassword, kTestSetting) for each test; TearDown
        // drops it before the app fixture is torn down, so later tests see their own environment.
        useTestPassword();
    }
    void TearDown() override {
        dropTestPassword();
        AppFixture::TearDown();
    }
    // Selecting row 14 of the operations list opens the dialog for the distributor password; the
    // typed text is entered and OK pressed, and the dialog is returned so callers can check what
    // it shows next.
    frmNum* password(const QString& typed) {
        window()->LstOperations->setCurrentIndex(14);
        frmNum* d = frmNum::instance();
        QTest::keyClicks(d->TxtNum1, typed);
        QTest::mouseClick(d->CmdOK, Qt::LeftButton);
        return d;
    }
    // Runs an accepted change from `current` to `wanted` (selector 19).
    frmNum* change(const QString& current, const QString& wanted, bool unicode = false) {
        // The password step has to succeed first, which leaves the dialog in its serial-number
        // layout.
        frmNum* d = password(kTestPassword);
        // Both radio buttons are set every time, because the dialog keeps its format choice from
        // one set-up to the next.
        d->OptUnicode->setChecked(unicode);
        d->OptAscii->setChecked(!unicode);
        // Clears the log and the recorded messages, so callers see only what the change itself
        // produced.
        window()->TxtMsg->clear();
        messages.clear();
        d->TxtNum1->setText(current);
        d->TxtNum2->setText(wanted);
        QTest::mouseClick(d->CmdOK, Qt::LeftButton);
        return d;
    }
    // The flash-write enabling piece as Enable_Flash appends it on the current road.
    QByteArray flashPiece(bool unicode) {
        // The spool file is removed before and after the call, so the piece is exactly what the
        // enabling call wrote and the next job starts from an empty spool.
        const QByteArray before = spoolBytes();
        QFile::remove(Kvel_Systems::spool_file_path());
        unicode ? Kvel_Systems::Enable_Flash_Unicode() : Kvel_Systems::Enable_Flash();
        const QByteArray piece = spoolBytes();
        QFile::remove(Kvel_Systems::spool_file_path());
        // Only valid before any job in the test; a non-empty spool here means the piece would have
        // been mixed with other bytes.
        EXPECT_TRUE(before.isEmpty());
        return piece;
    }
};
}  // namespace

TEST_F(SerialChange, WrongPasswordLogsOneLineAndSendsNothing) {
    // A wrong word, an empty one, the right one in upper case and the right one with a trailing
    // space are all refused, so the match is exact and case-sensitive.
    for (const QString& typed :
         {QStringLiteral("wrong"), QString(), kTestPassword.toUpper(), kTestPassword + u' '}) {
        frmNum* d = password(typed);
        EXPECT_EQ(logLines(),
                  QStringList{QStringLiteral("Invalid Password, Distributor Privileges denied.")});
        // A refused password hides the dialog, raises no box and writes nothing to the spool.
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(messages, QStringList());
        EXPECT_BYTES(QByteArray(), spoolBytes());
        // Clears the log so each attempt is checked against its own single line.
        window()->TxtMsg->clear();
    }
}

// The block, the box (with the block already logged), then the window again for the numbers.
TEST_F(SerialChange, RightPasswordWarnsAndReopensForTheSerialNumbers) {
    // Stays -1 if the box is never shown.
    qsizetype linesAtBox = -1;
    // The recorder runs at the moment the box appears, so linesAtBox holds how many log lines had
    // already been written by then.
    platform::MessageBox::setRecorder([&](const QString& text) {
        messages << text;
        linesAtBox = logLines().size();
    });
    frmNum* d = password(kTestPassword);
    const QStringList expected = {
        QString(),
        QStringLiteral("You are about to change the serial number of the printer.  By doing "
                       "this, the"),
        QStringLiteral("Kvel Systems printer will retain, in FLASH, the configuration changes "
                       "made.  Should it ever"),
        QStringLiteral("become necessary to RESET FACTORY DEFAULT, this is the state to which the "
                       "printer will return."),
        QString(),
        QStringLiteral("The printers current + new serial number must be entered to complete the "
                       "change."),
        QStringLiteral("The new serial number must be >= 0 And <= 999999 "),
        QString(),
        QStringLiteral(
            "The printers current SERIAL NUMBER must be entered to complete the change."),
        QString(),
    };
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(messages, QStringList{kWarning});
    // Eight entries come before the box; the last two, the prompt for the current serial number
    // and a blank, come after it.
    EXPECT_EQ(linesAtBox, 8);
    // The typed password must never be echoed into the log.
    EXPECT_FALSE(logLines().join(u'\n').contains(kTestPassword));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Change Serial Number"));
    EXPECT_EQ(d->LblNum1->text(), QStringLiteral("Current Serial #"));
    EXPECT_EQ(d->LblNum2->text(), QStringLiteral("New Serial #"));
    EXPECT_TRUE(d->TxtNum2->isVisibleTo(d));
    EXPECT_EQ(d->TxtNum1->text(), QString());
    EXPECT_EQ(d->TxtNum2->text(), QString());
    // The masking used while typing the password must not carry over into the serial-number
    // fields.
    EXPECT_EQ(d->TxtNum1->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(d->focusWidget(), d->TxtNum1);
    // With selector 19 set, the next OK runs the serial-number change; the empty spool shows that
    // nothing was sent yet.
    EXPECT_EQ(Kvel_Systems::formnum, 19);
    EXPECT_BYTES(QByteArray(), spoolBytes());
}

// A setting in the old form (one SHA-256 of salt and password, "salt:sha256") is refused like a
// broken one, even for the password it was made for.
TEST_F(SerialChange, MissingOldOrBrokenSettingRefusesEveryPassword) {
    // Keeps the derived key, the text after the last colon of the test setting
    // "iterations:salt:key", so each row below can be wrong in a single field.
    const QByteArray key = kTestSetting.mid(kTestSetting.lastIndexOf(':') + 1);
    // The rows are, in order: no separator, two-field forms, empty fields, the old salt:sha256
    // form, iteration counts of 0, -5, non-numeric and 10,000,001, an empty salt, a salt with a
    // non-hex letter, a 15-character salt and a key cut to 62 hex digits.
    for (const QByteArray& setting : {
             QByteArray("nohash"),
             QByteArray("salt:1234"),
             QByteArray(":"),
             QByteArray("0123456789abcdef:"
                        "dc2264c58588b74080f8693fdea70d1f9deb505cdedb9915731f0ce2aade3e28"),
             "0:0123456789abcdef:" + key,
             "-5:0123456789abcdef:" + key,
             "many:0123456789abcdef:" + key,
             "10000001:0123456789abcdef:" + key,
             "1000::" + key,
             "1000:0123456789abcdeg:" + key,
             "1000:0123456789abcde:" + key,
             "1000:0123456789abcdef:" + key.left(62),
         }) {
        // Each setting goes in through the environment variable that the first logged line names.
        qputenv(kDistributorVariable, setting);
        password(kTestPassword);
        // Each refusal logs two lines: that no valid setting exists, then the usual denial.
        EXPECT_EQ(
            logLines(),
            QStringList({QStringLiteral("No valid distributor password setting in the "
                                        "environment variable CONFIGTEST_DISTRIBUTOR_PASSWORD"),
                         QStringLiteral("Invalid Password, Distributor Privileges denied.")}))
            << setting.toStdString();
        window()->TxtMsg->clear();
    }
}

// The same for the file beside the program: the old keys are not read.
TEST(DistributorPasswordFile, OldFormIsRefusedAndTheNewFormRead) {
    // A throwaway directory means read_password_file sees only the text that readBack writes.
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("configtest.conf"));
    // Truncates and writes the text, then parses the file and returns what read_password_file
    // gives back.
    const auto readBack = [&](const QByteArray& text) {
        QFile f(conf);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) >= 0);
        f.close();
        return read_password_file(conf);
    };
    // The old keys salt and sha256 under [distributor] give no setting at all.
    EXPECT_FALSE(readBack("[distributor]\nsalt=0123456789abcdef\n"
                          "sha256=dc2264c58588b74080f8693fdea70d1f9deb505cdedb9915731f0ce2aade3e28\n")
                     .has_value());
    // The test setting splits into iterations, salt and key, which are written under the
    // iterations, salt and pbkdf2_sha256 keys.
    const QList<QByteArray> fields = kTestSetting.split(':');
    const auto setting = readBack("[distributor]\niterations=" + fields[0] + "\nsalt=" + fields[1] +
                                  "\npbkdf2_sha256=" + fields[2] + "\n");
    ASSERT_TRUE(setting.has_value());
    EXPECT_EQ(setting->iterations, 1000);
    EXPECT_TRUE(distributor_password_matches(*setting, kTestPassword));
    // The first ten characters of the password must not match.
    EXPECT_FALSE(distributor_password_matches(*setting, kTestPassword.left(10)));
}

// The program ships a setting beside itself; without the variable that file is in force. It
// costs at least 600,000 iterations, and no password that was ever published opens it.
TEST_F(SerialChange, ShippedSettingIsReadFromTheApplicationFolder) {
    // Without the variable, the file beside the executable is the setting in force.
    qunsetenv(kDistributorVariable);
    const auto shipped = read_password_file(QCoreApplication::applicationDirPath() +
                                            QStringLiteral("/configtest.conf"));
    ASSERT_TRUE(shipped.has_value());
    EXPECT_GE(shipped->iterations, 600000);
    EXPECT_GE(shipped->salt.size(), 8);
    const auto inForce = distributor_password_setting();
    ASSERT_TRUE(inForce.has_value());
    // Equal keys show that distributor_password_setting falls back to that same file.
    EXPECT_EQ(inForce->key, shipped->key);
    for (const QString& published : {kTestPassword, QStringLiteral("kkcsomnmnds")})
        EXPECT_FALSE(distributor_password_matches(*shipped, published)) << published.toStdString();
    // With the shipped setting, a wrong password logs only the denial and no missing-setting line.
    password(QStringLiteral("wrong"));
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("Invalid Password, Distributor Privileges denied.")});
}

// What the README tells a distributor to run gives a setting the program accepts, at the
// shipped cost or a higher one asked for.
TEST(DistributorPasswordScript, WritesASettingThatAcceptsThePassword) {
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("configtest.conf"));
    // Runs once with no options, which gives 600000 iterations, and once asking for 700000.
    for (const QStringList& options : {QStringList(), QStringList({QStringLiteral("700000")})}) {
        // The sh -c script takes the script path as $0 and the output file as $1; after the shift
        // it pipes the password line into the script and redirects its output to the file, so any
        // extra options reach the script unchanged.
        const auto r = platform::ShellRunner().execute(
            QStringLiteral("/bin/sh"),
            QStringList({QStringLiteral("-c"),
                         QStringLiteral("out=$1; shift; printf 'my new pass\\n' | \"$0\" \"$@\" > \"$out\""),
                         QStringLiteral(CONFIGTEST_SOURCE_DIR "/scripts/distributor-password"),
                         conf}) +
                options);
        // A failing script has its error text shown with the failure.
        ASSERT_EQ(r.exitCode, 0) << r.resultText.toStdString();
        const auto setting = read_password_file(conf);
        ASSERT_TRUE(setting.has_value());
        EXPECT_EQ(setting->iterations, options.isEmpty() ? 600000 : 700000);
        EXPECT_TRUE(distributor_password_matches(*setting, QStringLiteral("my new pass")));
        EXPECT_FALSE(distributor_password_matches(*setting, QStringLiteral("my new pas")));
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file must hold derived values only, never the password text itself.
        EXPECT_FALSE(f.readAll().contains("my new pass"));
    }
}

TEST_F(SerialChange, NewSerialNumberMustBeWhollyDigitsUpTo999999) {
    // Each row is a wanted new serial and whether it is accepted: surrounding spaces are trimmed
    // and leading zeros kept, while a sign, exponent, point, inner space, non-ASCII digit, empty
    // text or a value over 999999 is refused.
    const struct {
        const char* wanted;
        bool accepted;
    } rows[] =
        {
            {"999999", true},   {"0", true},         {" 456 ", true}, {"000123", true},
            {"1000000", false}, {"-1", false},       {"12a", false},  {"1e3", false},
            {"2.5", false},     {"", false},         {"   ", false},  {"+5", false},
            {"4 5", false},     {"\xD9\xA3", false},  // ARABIC-INDIC DIGIT THREE
        };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.wanted);
        // A sentinel ready text shows that a refused change leaves the status alone.
        window()->Txtready->setText(QStringLiteral("untouched"));
        change(QStringLiteral("123"), QString::fromUtf8(r.wanted));
        if (r.accepted) {
            EXPECT_EQ(logLines().value(0), QStringLiteral("Changing Serial Number from 123 to ") +
                                               QString::fromUtf8(r.wanted));
            // The tag carries the wanted text with its spaces trimmed; " 456 " ends the job with
            // "<sn456>" and "000123" with "<sn000123>".
            EXPECT_TRUE(spoolBytes().endsWith("<sn" + QByteArray(r.wanted).trimmed() + ">"));
        } else {
            EXPECT_EQ(logLines(), kBadSerial);
            EXPECT_BYTES(QByteArray(), spoolBytes());
            EXPECT_EQ(window()->Txtready->text(), QStringLiteral("untouched"));
        }
        // Removes the spool file so each row is checked on its own.
        QFile::remove(Kvel_Systems::spool_file_path());
    }
}

TEST_F(SerialChange, DefaultStateRefusesAnInvalidCurrentSerialNumber) {
    // Current serials the default-state path refuses: too large, negative, not digits, and empty.
    for (const char* current : {"1000000", "-1", "12a", ""}) {
        // Row 13 opens the dialog in its one-field default-state layout, and OK runs the check
        // directly, with no password step.
        window()->LstOperations->setCurrentIndex(13);
        window()->TxtMsg->clear();
        frmNum* d = frmNum::instance();
        d->TxtNum1->setText(QString::fromLatin1(current));
        QTest::mouseClick(d->CmdOK, Qt::LeftButton);
        EXPECT_EQ(logLines(),
                  QStringList({QStringLiteral("Invalid serial number so, Aborted Reset of "
                                              "Factory Default Values"),
                               QStringLiteral("Serial Number must be >= 0 And <= 999999")}))
            << current;
        EXPECT_BYTES(QByteArray(), spoolBytes());
    }
}

// One job: "<VS1>", the enable key of the current number, the enabling sequence, the new one.
TEST_F(SerialChange, WholeJobInAsciiAndInUnicode) {
    for (const bool unicode : {false, true}) {
        SCOPED_TRACE(unicode ? "Unicode" : "Ascii");
        // The flash piece is captured first, on an empty spool, because its bytes depend on the
        // format.
        const QByteArray flash = flashPiece(unicode);
        ASSERT_FALSE(flash.isEmpty());
        change(QStringLiteral("123"), QStringLiteral("456"), unicode);
        // In Unicode mode each tag goes through Kvel_Systems::Unicode; the flash piece already has
        // its own format.
        const auto form = [&](const QByteArray& s) {
            return unicode ? Kvel_Systems::Unicode(s) : s;
        };
        // The enable key comes from the current serial: "123" gives "<ek78783>" here, and "abc"
        // gives "<ek104729>" further down.
        EXPECT_BYTES(form("<VS1>") + form("<n><ek78783>") + flash + form("<sn456>"), spoolBytes());
        QFile::remove(Kvel_Systems::spool_file_path());
    }
}

TEST_F(SerialChange, DefaultStateJobEndsWithAnEmptySerialTag) {
    const QByteArray flash = flashPiece(false);
    window()->LstOperations->setCurrentIndex(13);
    window()->TxtMsg->clear();
    frmNum* d = frmNum::instance();
    d->TxtNum1->setText(QStringLiteral("123"));
    QTest::mouseClick(d->CmdOK, Qt::LeftButton);
    // This is the same job as a serial change, except that it ends in an empty "<sn>" tag.
    EXPECT_BYTES(QByteArray("<VS1><n><ek78783>") + flash + "<sn>", spoolBytes());
    EXPECT_EQ(
        logLines(),
        QStringList({QStringLiteral("Replacing factory default settings with current "
                                    "setttings."),
                     QStringLiteral("Change of factory default values issued.  Upon "
                                    "successful completion the Kvel printer will reinitialize"),
                     QStringLiteral("itself.  If the printer does not reinitialize itself, "
                                    "then the change was not completed.")}));
}

// The current serial number of a change feeds the enable key but is never refused.
TEST_F(SerialChange, CurrentSerialNumberIsNotChecked) {
    change(QStringLiteral("abc"), QStringLiteral("7"));
    // "abc" is not refused; it still yields the enable key 104729.
    EXPECT_TRUE(spoolBytes().startsWith("<VS1><n><ek104729>"));
    EXPECT_EQ(logLines().value(0), QStringLiteral("Changing Serial Number from abc to 7"));
}

TEST_F(SerialChange, StatusReadsBusyThenInitializingThenReady) {
    // The recorder collects each word the ready field shows while the change runs.
    StatusRecorder status(window());
    change(QStringLiteral("123"), QStringLiteral("456"));
    const QStringList seen = status.words();
    // Only the part from the first Busy is compared, so earlier states don't matter; if Busy never
    // appears, indexOf gives -1, mid returns the whole list, and the comparison fails.
    EXPECT_EQ(seen.mid(seen.indexOf(QStringLiteral("Busy"))),
              QStringList({QStringLiteral("Busy"), QStringLiteral("Initializing"),
                           QStringLiteral("Ready")}));
    EXPECT_EQ(logLines(),
              QStringList({QStringLiteral("Changing Serial Number from 123 to 456"),
                           QStringLiteral("Change of serial number issued.  Upon successful "
                                          "completion the Kvel printer will reinitialize itself."),
                           QStringLiteral("If the printer does not reinitialize itself, then the "
                                          "change was not completed.")}));
}

// A job that did not leave changed nothing: each change says that it failed and why, and waits
// for no restart.
TEST_F(SerialChange, ChangeWhoseJobDidNotLeaveSaysItFailed) {
    // Selects the IP road to a local address where no connection is made, so the job cannot leave.
    Kvel_Systems::Current_Port = QStringLiteral("IP");
    Kvel_Systems::IP_Address = QStringLiteral("127.0.0.1");
    const QString why = QStringLiteral("no TCP connection to 127.0.0.1");
    // Each row holds a name for the trace, the steps that run one change, and the start of its
    // failure line.
    const struct {
        const char* name;
        std::function<void()> run;
        QString failed;
    } changes[] = {
        {"serial number", [&] { change(QStringLiteral("123"), QStringLiteral("456")); },
         QStringLiteral("Change of serial number failed: ")},
        {"default state",
         [&] {
             window()->LstOperations->setCurrentIndex(13);
             window()->TxtMsg->clear();
             frmNum::instance()->TxtNum1->setText(QStringLiteral("123"));
             QTest::mouseClick(frmNum::instance()->CmdOK, Qt::LeftButton);
         },
         QStringLiteral("Change of factory default values failed: ")},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        StatusRecorder status(window());
        c.run();
        const QStringList seen = status.words();
        // The status goes straight from Busy back to Ready, with no Initializing.
        EXPECT_EQ(seen.mid(seen.indexOf(QStringLiteral("Busy"))),
                  QStringList({QStringLiteral("Busy"), QStringLiteral("Ready")}));
        // The first log line differs for each change and is skipped; then come the send failure
        // and the change failure, both with the same reason, the second ending in a period.
        EXPECT_EQ(logLines().mid(1), QStringList({QStringLiteral("Job not sent: ") + why,
                                                  c.failed + why + QLatin1Char('.')}));
    }
}

// Through the real queue: short pieces get their blanks, and quick mode reads the reply.
TEST_F(SerialChange, JobThroughThePrintQueue) {
    UsbRoad road;
    if (!road.open(QStringLiteral("serialjob"))) GTEST_SKIP() << "no private CUPS server";
    const QByteArray flash = flashPiece(false);
    change(QStringLiteral("123"), QStringLiteral("456"));
    ASSERT_TRUE(road.waitForJobs(1));
    // On the USB road the "<VS1>", enable-key and serial pieces are each preceded by 32 blanks,
    // and the flash piece follows with none.
    const QByteArray blanks(32, ' ');
    EXPECT_BYTES(blanks + "<VS1>" + blanks + "<n><ek78783>" + flash + blanks + "<sn456>",
                 road.jobs().value(0));
    EXPECT_TRUE(
        logLines().contains(QStringLiteral("Transmit - Quick Mode No data read from printer")));
    EXPECT_FALSE(Kvel_Systems::quick_mode);
    EXPECT_EQ(messages, QStringList());
}

// Over the network the two-byte job reaches the printer whole, with no blanks.
TEST_F(SerialChange, UnicodeJobReachesTheNetworkPrinterWhole) {
    FakePrinter printer;
    ASSERT_TRUE(roads::linkTo(printer));
    const QByteArray flash = flashPiece(true);
    change(QStringLiteral("123"), QStringLiteral("456"), true);
    const QByteArray job = Kvel_Systems::Unicode("<VS1>") + Kvel_Systems::Unicode("<n><ek78783>") +
                           flash + Kvel_Systems::Unicode("<sn456>");
    ASSERT_TRUE(printer.waitForReceived(job.size()));
    EXPECT_BYTES(job, printer.received());
    // A single connection carries the whole job.
    EXPECT_EQ(printer.connections(), 1);
    EXPECT_EQ(window()->Txtready->text(), QStringLiteral("Ready"));
}
