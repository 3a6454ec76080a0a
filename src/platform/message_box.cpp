/*
 * Shows text in a modal OK-only box titled with the application's display name, unless a recorder
 * is installed, which takes the text instead.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
MessageBox::Recorder& recorder() {
    static MessageBox::Recorder r;
    return r;
}
}  // namespace

void MessageBox::show(const QString& text) {
    // An empty std::function tests false, so resetRecorder brings back the real box.
    if (recorder()) {
        recorder()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("platformMessageBox"));
    box.exec();
}

void MessageBox::setRecorder(Recorder r) { recorder() = std::move(r); }
void MessageBox::resetRecorder() { recorder() = nullptr; }

}  // namespace platform
