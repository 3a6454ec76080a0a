#include <gtest/gtest.h>

#include <algorithm>

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"

namespace {
// The printer's status bytes and their lines, as the printer's manual lists them; every other
// byte outside 32 to 132 logs an empty line.
const std::map<int, QString> kStatusLines = {
    {0, "0x0"},
    {1, "0x1"},
    {2, "0x2"},
    {3, "Paper Jam Path 1"},
    {4, "Paper Jam Path 2"},
    {5, "Test Button Ticket ACK"},
    {6, "Ticket ACK"},
    {7, "Wrong File Identifier During Update"},
    {8, "Invalid Checksum"},
    {9, "Valid Checksum"},
    {10, "Out Of Paper Path 1"},
    {11, "Out Of Paper Path 2"},
    {14, "0x0E"},
    {15, "Low Paper"},
    {16, "Out of Tickets"},
    {17, "X-On"},
    {18, "Power On"},
    {19, "X-Off"},
    {20, "Bad Flash Memory"},
    {21, "Ticket NAK"},
    {22, "Ribbon Low"},
    {23, "Ribbon Out"},
    {24, "Ticket Jam"},
    {26, "Power Up Problem"},
    {27, "Escape"},
    {28, "Downloading Error"},
    {29, "Cutter Jam"},
};

QString expected_line(int b) {
    if (b >= 32 && b <= 132) return QString(QChar(char16_t(b)));
    const auto it = kStatusLines.find(b);
    return it == kStatusLines.end() ? QString() : it->second;
}
}  // namespace

using MessageLog = AppFixture;

TEST_F(MessageLog, EveryByteAloneLogsItsOneLine) {
    for (int b = 0; b < 256; ++b) {
        window()->CmdClear_Action();
        Kvel_Systems::Establish_Status(QByteArray(1, static_cast<char>(b)));
        EXPECT_EQ(logLines(), QStringList{expected_line(b)}) << "byte " << b;
    }
}

TEST_F(MessageLog, RepliesSplitIntoTextRunsAndStatusLines) {
    const struct {
        QByteArray reply;
        QStringList lines;
    } cases[] = {
        {QByteArray("OK\r\n"), {"OK", "", "Out Of Paper Path 1"}},
        {QByteArray("\x06"), {"Ticket ACK"}},
        {QByteArray("\0\0", 2), {"0x0", "0x0"}},
        {QByteArray("AB\x06"
                    "C"),
         {"AB", "Ticket ACK", "C"}},
        {QByteArray("A\x7f\x80\x84"
                    "B"),
         {QStringLiteral("A\u007f\u0080\u0084B")}},
        {QByteArray("A\x85"), {"A", ""}},
        {QByteArray("\x85"
                    "A"),
         {"", "A"}},
        {QByteArray("\x03\x1d\xff"), {"Paper Jam Path 1", "Cutter Jam", ""}},
        {QByteArray(" ~ "), {" ~ "}},
        {QByteArray(), {}},
    };
    for (const auto& c : cases) {
        window()->CmdClear_Action();
        Kvel_Systems::Establish_Status(c.reply);
        EXPECT_EQ(logLines(), c.lines) << c.reply.toHex(' ').constData();
    }
}

TEST_F(MessageLog, ACarriageReturnEndsOneLineAndReadsBackAsALineBreak) {
    Kvel_Systems::display_msg(QStringLiteral("A\rB"));
    Kvel_Systems::display_msg(QStringLiteral("C"));
    EXPECT_EQ(window()->TxtMsg->toPlainText(), QStringLiteral("A\nB\nC\n"));
    EXPECT_EQ(Kvel_Systems::log_line_count(), 3);
    EXPECT_EQ(Kvel_Systems::last_log_line(), QStringLiteral("C"));
}

// The lines of one reply share paragraphs of the text area, yet each reads back, counts and is
// edited as a line of its own; an edit by the operator is counted too.
TEST_F(MessageLog, LinesOfOneReplyAreLinesOfTheirOwn) {
    QByteArray reply;
    for (int i = 0; i < 40; ++i) reply += "line " + QByteArray::number(i) + '\x06';
    Kvel_Systems::Establish_Status(reply);
    EXPECT_EQ(Kvel_Systems::log_line_count(), 80);
    EXPECT_EQ(logLines().size(), 80);
    EXPECT_EQ(logLines().at(20), QStringLiteral("line 10"));
    EXPECT_EQ(Kvel_Systems::last_log_line(), QStringLiteral("Ticket ACK"));

    QPlainTextEdit* log = window()->TxtMsg;
    log->moveCursor(QTextCursor::Start);
    log->moveCursor(QTextCursor::Down, QTextCursor::KeepAnchor);
    EXPECT_EQ(log->textCursor().selection().toPlainText(), QStringLiteral("line 0\n"));
    log->textCursor().removeSelectedText();
    Kvel_Systems::display_msg(QStringLiteral("after"));
    EXPECT_EQ(Kvel_Systems::log_line_count(), 80);
    EXPECT_EQ(logLines().front(), QStringLiteral("Ticket ACK"));
    EXPECT_EQ(logLines().size(), 80);

    window()->CmdClear_Action();
    EXPECT_EQ(Kvel_Systems::log_line_count(), 0);
}

// The line goes in at the end: the document reports one insertion there and nothing removed,
// and what the operator has selected stays selected.
TEST_F(MessageLog, LinesAreAppendedNotRebuilt) {
    QPlainTextEdit* log = window()->TxtMsg;
    Kvel_Systems::display_msg(QStringLiteral("first line"));
    QTextCursor selection = log->textCursor();
    selection.setPosition(0);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    log->setTextCursor(selection);
    const int endBefore = log->document()->characterCount() - 1;

    QSignalSpy changes(log->document(), &QTextDocument::contentsChange);
    Kvel_Systems::display_msg(QStringLiteral("second"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toInt(), endBefore);
    EXPECT_EQ(changes[0][1].toInt(), 0);
    EXPECT_EQ(log->textCursor().selectedText(), QStringLiteral("first"));
}

TEST_F(MessageLog, LoggedLinesLeaveNoUndoHistory) {
    QPlainTextEdit* log = window()->TxtMsg;
    for (int i = 0; i < 100; ++i) Kvel_Systems::display_msg(QStringLiteral("line"));
    EXPECT_FALSE(log->document()->isUndoAvailable());
    EXPECT_EQ(log->document()->availableUndoSteps(), 0);

    // The operator's own typing can still be undone until the next line arrives.
    log->moveCursor(QTextCursor::End);
    log->insertPlainText(QStringLiteral("note"));
    EXPECT_TRUE(log->document()->isUndoAvailable());
    log->undo();
    EXPECT_EQ(logLines().size(), 100);
}

TEST_F(MessageLog, TheViewFollowsNewLinesUnlessScrolledBack) {
    QPlainTextEdit* log = window()->TxtMsg;
    QScrollBar* bar = log->verticalScrollBar();
    for (int i = 0; i < 200; ++i) Kvel_Systems::display_msg(QString::number(i));
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(10);
    Kvel_Systems::display_msg(QStringLiteral("more"));
    EXPECT_EQ(bar->value(), 10);
}

// A long read from the socket is decoded a slice at a time. Slices end just after a byte that is
// not text, so the lines are exactly those of the read decoded at once; only a text run longer
// than the bound makes a longer slice, and then it is that run and the byte that ends it.
TEST_F(MessageLog, RepliesDecodedInSlicesLogTheSameLinesAsAtOnce) {
    QRandomGenerator random(20261212);
    QByteArray reply;
    while (reply.size() < 100'000) {
        const int run = random.bounded(5) == 0 ? random.bounded(3000) : random.bounded(40);
        for (int i = 0; i < run; ++i) reply += static_cast<char>(random.bounded(32, 133));
        for (int i = random.bounded(1, 4); i > 0; --i) {
            const int b = random.bounded(256 - 101);
            reply += static_cast<char>(b < 32 ? b : b + 101);
        }
    }
    reply += "an open run at the end";
    Kvel_Systems::Establish_Status(reply);
    const QStringList atOnce = logLines();
    const auto isText = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 32 && b <= 132;
    };
    for (const qsizetype bound : {1, 64, 1000, 1 << 20}) {
        SCOPED_TRACE(bound);
        window()->CmdClear_Action();
        for (qsizetype from = 0; from < reply.size();) {
            const qsizetype end = Kvel_Systems::reply_slice_end(reply, from, bound);
            ASSERT_GT(end, from);
            ASSERT_LE(end, reply.size());
            const QByteArray slice = reply.mid(from, end - from);
            if (end < reply.size()) {
                ASSERT_FALSE(isText(slice.back()));
            }
            if (slice.size() > bound) {
                ASSERT_TRUE(std::all_of(slice.begin(), slice.end() - 1, isText));
            }
            Kvel_Systems::Establish_Status(slice);
            from = end;
        }
        EXPECT_TRUE(logLines() == atOnce);
    }
}

// The log keeps its newest million lines. When older ones must go, one line at the top says how
// many went, and says it again (in the same line) as more go; the operator's own note among
// the newest lines stays.
TEST_F(MessageLog, OlderLinesGoWithOneNoticeOfHowMany) {
    constexpr qsizetype kKept = 1'000'000;
    const auto notice = [](qint64 gone) {
        return QStringLiteral("The oldest %1 lines of this log were removed to keep it to its "
                              "newest 1000000.")
            .arg(gone);
    };
    const auto notices = [](const QStringList& lines) {
        return lines.filter(QRegularExpression(QStringLiteral("^The oldest"))).size();
    };
    Kvel_Systems::display_msg(QStringLiteral("first"));
    const QByteArray acks(kKept - 1, '\x06');
    Kvel_Systems::Establish_Status(acks);
    QStringList got = logLines();
    EXPECT_EQ(got.size(), kKept);
    EXPECT_EQ(got.front(), QStringLiteral("first"));
    EXPECT_EQ(notices(got), 0);

    window()->TxtMsg->moveCursor(QTextCursor::End);
    QTest::keyClicks(window()->TxtMsg, QStringLiteral("operator's note"));
    Kvel_Systems::display_msg(QString());
    // A full log: the notice, then the newest million lines with the operator's note.
    const auto expect_full = [&](qint64 gone) {
        got = logLines();
        ASSERT_EQ(got.size(), kKept + 1);
        EXPECT_EQ(got.front(), notice(gone));
        EXPECT_EQ(notices(got), 1);
        EXPECT_EQ(got.count(QStringLiteral("operator's note")), 1);
    };
    Kvel_Systems::Establish_Status(acks.left(100'000));
    expect_full(100'001);
    EXPECT_EQ(got.count(QStringLiteral("first")), 0);

    Kvel_Systems::Establish_Status(acks.left(200'000));
    expect_full(300'001);
    EXPECT_EQ(got.last(), QStringLiteral("Ticket ACK"));

    // Cleared, the log starts afresh and counts anew.
    window()->CmdClear_Action();
    Kvel_Systems::Establish_Status(acks);
    Kvel_Systems::display_msg(QStringLiteral("last of a full log"));
    EXPECT_EQ(notices(logLines()), 0);
    Kvel_Systems::Establish_Status(acks.left(150'000));
    got = logLines();
    ASSERT_EQ(got.size(), kKept + 1);
    EXPECT_EQ(got.front(), notice(150'000));
}
