/*
 * Records every change of the main window's Txtready text, with the tick clock and whether
 * LstOperations was enabled at that moment. Lookups by word use the first step that matches.
 */
#include "support/status_recorder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "main_window/frm_kvel.h"
#include "platform/ticks.h"

StatusRecorder::StatusRecorder(frmKvel* w) {
    // context_ owns the connection, so it ends when the recorder is destroyed and the lambda never
    // runs with a dangling this.
    QObject::connect(w->Txtready, &QLineEdit::textChanged, &context_, [this, w](const QString& t) {
        steps.push_back({t, platform::ticks(), w->LstOperations->isEnabled()});
        if (onChange) onChange(t);
    });
}

QStringList StatusRecorder::words() const {
    QStringList out;
    for (const StatusStep& s : steps) out << s.word;
    return out;
}

qint64 StatusRecorder::ticksBetween(const QString& from, const QString& to) const {
    const StatusStep* a = find(from);
    const StatusStep* b = find(to);
    // A missing status counts as tick 0 once its failure is recorded; steps at ticks 120 and 450
    // give 330.
    return (b ? b->tick : 0) - (a ? a->tick : 0);
}

bool StatusRecorder::enabledAt(const QString& word) const {
    const StatusStep* s = find(word);
    return s && s->listEnabled;
}

// When a word repeats, only its first step is used.
const StatusStep* StatusRecorder::find(const QString& word) const {
    for (const StatusStep& s : steps)
        if (s.word == word) return &s;
    ADD_FAILURE() << "no status " << word.toStdString();
    return nullptr;
}
