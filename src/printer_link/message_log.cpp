#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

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
}  // namespace

// Appends at the end of the document, so the cost does not grow with the log. The carriage
// return ends the line as a paragraph break. Logged lines are facts, not edits: the undo history
// is dropped here, which also keeps it from growing with every line of a long log.
void display_msg(const QString& text) {
    QPlainTextEdit* log = frmKvel::instance()->TxtMsg;
    QScrollBar* bar = log->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text + QChar(u'\r'));
    log->document()->clearUndoRedoStacks();
    // A reader who scrolled up keeps their place; otherwise the newest line stays in view.
    if (atEnd) bar->setValue(bar->maximum());
}

// Every line of the reply goes into the log in one append: the log reads exactly as if each
// line had been logged on its own, at a fraction of the cost for a long reply.
void Establish_Status(const QByteArray& reply) {
    QString lines;
    bool pending = false;  // a text run is open at the end of `lines`
    for (const char ch : reply) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 32 && b <= 132) {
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
