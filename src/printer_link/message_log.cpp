#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/app.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"
#include "printer_link/status_table.h"

namespace Kvel_Systems {

namespace {
struct StatusWord {
    const QColor* colour;
    const char* word;
    qint64 waitSeconds;
};

void show_status(const StatusWord& s) {
    frmKvel* w = frmKvel::instance();
    QPalette pal = w->Txtready->palette();
    pal.setColor(QPalette::Base, *s.colour);
    pal.setColor(QPalette::Window, *s.colour);
    w->Txtready->setPalette(pal);
    w->Txtready->setText(QString::fromLatin1(s.word));
    w->repaint();
    if (s.waitSeconds > 0) App::instance()->pause(s.waitSeconds);
}

// The log keeps its newest million lines; beyond that, each line would cost memory for ever (a
// flooding printer sends a line per byte). One line at the top of the log says how many older
// lines went.
constexpr qsizetype kKeptLines = 1'000'000;
constexpr int kNoticeState = 0x4e6f7465;  // user state of the block that holds that notice
// A paragraph of the text document costs some 170 bytes and a few microseconds to insert, which
// a flood pays per line; so the lines of one call are held sixteen to a paragraph, ended by line
// breaks (U+2028) inside it. They show, select, copy and read back (as "\n") exactly as
// paragraphs do.
constexpr int kLinesPerBlock = 16;
constexpr QChar kLineBreak = QChar(QChar::LineSeparator);

bool is_text(unsigned char b) { return b >= 32 && b <= 132; }
bool is_break(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == kLineBreak;
}

// The log's count of its lines, held by its document: any change that is not a logged line
// (the operator's typing, "Clear Screen") makes the count be taken afresh before the next line.
class LineCount : public QObject {
    Q_OBJECT
public:
    explicit LineCount(QTextDocument* doc) : QObject(doc), doc_(doc) {
        connect(doc, &QTextDocument::contentsChange, this, [this] { exact_ = logging_; });
    }
    static LineCount* of(QTextDocument* doc) {
        auto* count = doc->findChild<LineCount*>(QString(), Qt::FindDirectChildrenOnly);
        return count ? count : new LineCount(doc);
    }
    // Every line ends in a break: a paragraph's end or a line break inside it.
    qsizetype lines() {
        if (!exact_) {
            lines_ = doc_->blockCount() - 1 - (has_notice(doc_) ? 1 : 0) +
                     doc_->toRawText().count(kLineBreak);
            exact_ = true;
        }
        return lines_;
    }
    void add(qsizetype n) { lines_ += n; }
    // Runs a change of the program's own, which keeps the count as it is.
    template <class F>
    void logging(F change) {
        lines();
        logging_ = true;
        change();
        logging_ = false;
    }
    static bool has_notice(const QTextDocument* doc) {
        return doc->firstBlock().userState() == kNoticeState;
    }
    qint64 removed = 0;

private:
    QTextDocument* doc_;
    qsizetype lines_ = 0;
    bool exact_ = false;
    bool logging_ = false;
};

// The oldest lines go until a million are left, whole paragraphs at a time and the start of the
// next one; the notice at the top says how many went since the log was last cleared.
void keep_newest_lines(QTextDocument* doc, LineCount& count) {
    qsizetype excess = count.lines() - kKeptLines;
    if (excess <= 0) return;
    const bool notice = LineCount::has_notice(doc);
    if (!notice) count.removed = 0;
    QTextBlock b = notice ? doc->firstBlock().next() : doc->firstBlock();
    const int from = b.position();
    int to = from;
    const qsizetype gone = excess;
    while (excess > 0 && b.isValid()) {
        const QString text = b.text();
        const QTextBlock next = b.next();
        const qsizetype breaks = text.count(kLineBreak) + (next.isValid() ? 1 : 0);
        if (breaks <= excess && next.isValid()) {
            excess -= breaks;
            to = next.position();
            b = next;
            continue;
        }
        qsizetype at = -1;
        for (; excess > 0; --excess) at = text.indexOf(kLineBreak, at + 1);
        to = b.position() + int(at) + 1;
    }
    QTextCursor cursor(doc);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    count.add(-gone);
    count.removed += gone;
    const QString text = QStringLiteral("The oldest %1 lines of this log were removed to keep it "
                                        "to its newest %2.")
                             .arg(count.removed)
                             .arg(kKeptLines);
    cursor.setPosition(0);
    if (notice) {
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    } else {
        cursor.insertText(text + QChar(u'\r'));
    }
    doc->firstBlock().setUserState(kNoticeState);
}
}  // namespace

// Appends at the end of the document, so the cost does not grow with the log. Every carriage
// return or line feed of `text`, and the carriage return after it, ends a line. Logged lines
// are facts, not edits: they are not recorded for undo, and the operator's undo history ends
// with them. With undo off, the text of lines that left the log is given back too.
void display_msg(const QString& text) {
    QPlainTextEdit* log = frmKvel::instance()->TxtMsg;
    QTextDocument* doc = log->document();
    QScrollBar* bar = log->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    // The lines of one call share paragraphs; the call's last line ends its paragraph, so no
    // later call touches (and lays out again) a paragraph already shown.
    QString lines;
    lines.reserve(text.size() + 1);
    qsizetype added = 0;
    const QChar* run = text.constData();
    for (const QChar& c : text) {
        if (!is_break(c)) continue;
        lines.append(run, &c - run);
        lines += ++added % kLinesPerBlock == 0 ? QChar(u'\r') : kLineBreak;
        run = &c + 1;
    }
    lines.append(run, text.constData() + text.size() - run);
    lines += QChar(u'\r');
    ++added;
    LineCount& count = *LineCount::of(doc);
    count.logging([&] {
        doc->setUndoRedoEnabled(false);
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(lines);
        count.add(added);
        keep_newest_lines(doc, count);
        doc->setUndoRedoEnabled(true);
    });
    // A reader who scrolled up keeps their place; otherwise the newest line stays in view.
    if (atEnd) bar->setValue(bar->maximum());
}

qsizetype log_line_count() { return LineCount::of(frmKvel::instance()->TxtMsg->document())->lines(); }

QString last_log_line() {
    QString text = frmKvel::instance()->TxtMsg->document()->lastBlock().text();
    if (text.isEmpty()) {
        const QTextBlock previous = frmKvel::instance()->TxtMsg->document()->lastBlock().previous();
        return previous.isValid() ? previous.text().section(kLineBreak, -1) : QString();
    }
    if (text.endsWith(kLineBreak)) text.chop(1);
    return text.section(kLineBreak, -1);
}

// Every line of the reply goes into the log in one append: the log reads exactly as if each
// line had been logged on its own, at a fraction of the cost for a long reply.
void Establish_Status(const QByteArray& reply) {
    QString lines;
    lines.reserve(reply.size() + 64);
    bool pending = false;  // a text run is open at the end of `lines`
    for (const char ch : reply) {
        const auto b = static_cast<unsigned char>(ch);
        if (is_text(b)) {
            lines += QChar(char16_t(b));
            pending = true;
            continue;
        }
        if (pending) lines += QChar(u'\r');
        pending = false;
        lines += QLatin1String(status_message(b));
        lines += QChar(u'\r');
    }
    if (lines.isEmpty()) return;
    if (!pending) lines.chop(1);  // display_msg ends the last line itself
    display_msg(lines);
}

qsizetype reply_slice_end(const QByteArray& reply, qsizetype from, qsizetype most) {
    const qsizetype size = reply.size();
    if (size - from <= most) return size;
    for (qsizetype i = from + most; i > from; --i)
        if (!is_text(static_cast<unsigned char>(reply[i - 1]))) return i;
    for (qsizetype i = from + most; i < size; ++i)
        if (!is_text(static_cast<unsigned char>(reply[i]))) return i + 1;
    return size;
}

void printer_busy() { show_status({&Red, "Busy", 0}); }
void printer_prepare() { show_status({&Magenta, "Preparing Download", 0}); }
void printer_download() { show_status({&Magenta, "Downloading", 5}); }
void printer_update() { show_status({&Yellow, "Updating", 15}); }
void printer_initialize() {
    show_status({&Yellow, "Initializing", 8});
    printer_ready();
}
void printer_ready() { show_status({&Green, "Ready", 0}); }
void printer_no_connection() { show_status({&Red, "No Connection", 0}); }

void Enable_Operations(bool on) {
    frmKvel* w = frmKvel::instance();
    w->CmdRead->setEnabled(false);
    w->CmdRead->setVisible(false);
    set_operations_enabled(on);
    if (on)
        printer_ready();
    else
        printer_no_connection();
}

}  // namespace Kvel_Systems

#include "message_log.moc"
