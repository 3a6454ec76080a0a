/*
 * Shows an open-file dialog filtered by an optional file type. Once a test has queued an answer,
 * it hands back the queued answers in order instead of showing anything. Either way the requested
 * type is recorded for lastType(), in state shared through one function-local static.
 */
#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <deque>

namespace platform {

namespace {
struct State {
    std::deque<std::optional<QString>> answers;
    bool answering = false;
    std::optional<FileType> last;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

std::optional<QString> FileDialog::getOpenFile(const std::optional<FileType>& type) {
    State& s = state();
    s.last = type;
    // While answering is set, an emptied queue gives nullopt, read as a cancel, rather than
    // falling back to the real dialog.
    if (s.answering) {
        if (s.answers.empty()) return std::nullopt;
        auto answer = s.answers.front();
        s.answers.pop_front();
        return answer;
    }
    const QString filter = type ? type->filter() : QString();
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                      QString(), filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

void FileDialog::queueAnswer(const std::optional<QString>& path) {
    state().answering = true;
    state().answers.push_back(path);
}

void FileDialog::clearAnswers() {
    state().answers.clear();
    state().answering = false;
    state().last.reset();
}

std::optional<FileType> FileDialog::lastType() { return state().last; }

}  // namespace platform
