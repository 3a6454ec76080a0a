#include "support/app_fixture.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "app/app.h"
#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/print_queue.h"
#include "platform/ticks.h"
#include "printer_link/kvel_systems.h"

namespace {
// Deleting one window can delete others (menus belong to the main window's menu bar). Windows
// with a parent (menus, a combo box's list) go with it: deleted first, they would leave the
// parent holding a dangling pointer.
void destroy_windows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
}
}  // namespace

void AppFixture::SetUp() {
    destroy_windows();
    Kvel_Systems::initialise();
    App::instance()->Event_Open();
    QFile::remove(Kvel_Systems::spool_file_path());
    platform::MessageBox::setRecorder([this](const QString& text) { messages << text; });
    platform::FileDialog::clearAnswers();
    platform::PrintQueue::setChooser(nullptr);
    platform::setTickSpeed(1.0);
    platform::clearQuitRequest();
    frmKvel::instance();
}

void AppFixture::TearDown() {
    platform::MessageBox::resetRecorder();
    platform::FileDialog::clearAnswers();
    platform::PrintQueue::setChooser(nullptr);
    platform::setTickSpeed(1.0);
    destroy_windows();
    QFile::remove(Kvel_Systems::spool_file_path());
}

frmKvel* AppFixture::window() const { return frmKvel::instance(); }

QStringList AppFixture::logLines() const {
    QString text = frmKvel::instance()->TxtMsg->toPlainText();
    QStringList lines = text.split(QLatin1Char('\n'));
    // The last line's carriage return leaves an empty tail.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QByteArray AppFixture::spoolBytes() const {
    QFile f(Kvel_Systems::spool_file_path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
