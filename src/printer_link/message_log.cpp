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
qint64 lines_removed = 0;

bool is_text(unsigned char b) { return b >= 32 && b <= 132; }

void keep_newest_lines(QTextDocument* doc) {
    const QTextBlock first = doc->firstBlock();
    const int notice = first.userState() == kNoticeState ? 1 : 0;
    // The last block is the one after the last carriage return: no line yet.
    const qsizetype lines = doc->blockCount() - notice - 1;
    if (lines <= kKeptLines) return;
    if (!notice) lines_removed = 0;  // a cleared log counts afresh
    const qsizetype gone = lines - kKeptLines;
    QTextCursor cursor(doc);
    cursor.setPosition(doc->findBlockByNumber(notice).position());
    cursor.setPosition(doc->findBlockByNumber(notice + int(gone)).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    lines_removed += gone;
    const QString text = QStringLiteral("The oldest %1 lines of this log were removed to keep it "
                                        "to its newest %2.")
                             .arg(lines_removed)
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

// Appends at the end of the document, so the cost does not grow with the log. The carriage
// return ends the line as a paragraph break. Logged lines are facts, not edits: they are not
// recorded for undo, and the operator's undo history ends with them. With undo off, the text
// of lines that left the log is given back too.
void display_msg(const QString& text) {
    QPlainTextEdit* log = frmKvel::instance()->TxtMsg;
    QTextDocument* doc = log->document();
    QScrollBar* bar = log->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text + QChar(u'\r'));
    keep_newest_lines(doc);
    doc->setUndoRedoEnabled(true);
    // A reader who scrolled up keeps their place; otherwise the newest line stays in view.
    if (atEnd) bar->setValue(bar->maximum());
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
