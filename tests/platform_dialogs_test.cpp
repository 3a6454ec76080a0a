/*
 * Checks the platform wrappers around QMessageBox and QFileDialog in two modes: a seam and the
 * real modal widget. For message boxes the seam is a recorder; for file dialogs it is a queue of
 * canned answers. The real widgets are driven by whenModalShows, which polls from the event loop.
 * The modal dialog's own loop keeps that loop running, so the helper can act on the dialog while
 * the call that opened it is still blocked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/file_dialog.h"
#include "platform/message_box.h"

namespace {
// Runs `act` on the first modal widget of type T that shows up (bounded: about 10 s).
template <class T, class F>
void whenModalShows(F act, int triesLeft = 1000) {
    // Each try waits 10 ms inside whatever event loop is running, the dialog's nested loop
    // included. With 1000 tries this covers about 10 s; if no matching widget turns modal in that
    // time, act is never run.
    QTimer::singleShot(10, [act, triesLeft] {
        // activeModalWidget is null until a dialog is shown, and qobject_cast of null gives null,
        // so act runs only once a widget of type T is modal.
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(w);
        } else if (triesLeft > 0) {
            // Each retry schedules a fresh single-shot timer with one try fewer, so the chain
            // stops at zero.
            whenModalShows<T>(act, triesLeft - 1);
        }
    });
}
}  // namespace

TEST(PlatformMessageBox, RecorderTakesTheTextAndTheRealBoxShowsIt) {
    QStringList seen;
    // While a recorder is set, show hands the text to it instead of opening a box. resetRecorder
    // is needed before the second part so that a real box appears.
    platform::MessageBox::setRecorder([&seen](const QString& t) { seen << t; });
    platform::MessageBox::show(QStringLiteral("one"));
    platform::MessageBox::resetRecorder();
    EXPECT_EQ(seen, QStringList{QStringLiteral("one")});

    QString shown;
    // The handler is queued before show, because show blocks in the box's modal loop until the OK
    // click closes it.
    whenModalShows<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    platform::MessageBox::show(QStringLiteral("Cannot find file x"));
    EXPECT_EQ(shown, QStringLiteral("Cannot find file x"));
}

TEST(PlatformFileDialog, QueuedAnswersComeInOrderWithTheirFilter) {
    const platform::FileType binary{QStringLiteral("Binary"), QStringLiteral("BIN"),
                                    QStringLiteral("bin")};
    // The expected filter is the type's name followed by the extension pattern in parentheses, the
    // form QFileDialog takes as a name filter.
    EXPECT_EQ(binary.filter(), QStringLiteral("Binary (*.bin)"));
    platform::FileDialog::queueAnswer(QStringLiteral("/tmp/a.bin"));
    // Queued answers are used first in, first out. The second answer stands for a cancelled
    // dialog.
    platform::FileDialog::queueAnswer(std::nullopt);
    EXPECT_EQ(platform::FileDialog::getOpenFile(binary), QStringLiteral("/tmp/a.bin"));
    // lastType records the type passed to the most recent call. A call with no type leaves it
    // empty, as checked two lines below.
    EXPECT_EQ(platform::FileDialog::lastType()->name, QStringLiteral("Binary"));
    EXPECT_EQ(platform::FileDialog::getOpenFile(std::nullopt), std::nullopt);
    EXPECT_FALSE(platform::FileDialog::lastType().has_value());
    // Once the queue is used up, every further dialog counts as cancelled.
    EXPECT_EQ(platform::FileDialog::getOpenFile(binary), std::nullopt);
    // Clears any leftover answers so later tests reach the real dialog.
    platform::FileDialog::clearAnswers();
}

TEST(PlatformFileDialog, TheRealDialogYieldsTheChosenFileOrNothing) {
    // Clears the answer queue first; otherwise a leftover answer would be returned and no dialog
    // would open.
    platform::FileDialog::clearAnswers();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firmware.bin"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QStringList filters;
    whenModalShows<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        d->selectFile(file);
        // Invoking accept through the meta-object ends the dialog as if Open were pressed. The
        // reject below makes getOpenFile yield nullopt.
        QMetaObject::invokeMethod(d, "accept");
    });
    const platform::FileType binary{QStringLiteral("Binary"), QStringLiteral("BIN"),
                                    QStringLiteral("bin")};
    EXPECT_EQ(platform::FileDialog::getOpenFile(binary), file);
    EXPECT_EQ(filters, QStringList{QStringLiteral("Binary (*.bin)")});

    whenModalShows<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(platform::FileDialog::getOpenFile(binary), std::nullopt);
}
