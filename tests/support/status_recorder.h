#pragma once
// The main window's status field as it changes, with the tick clock and the operation list's
// state at each change.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class frmKvel;

struct StatusStep {
    QString word;
    qint64 tick;
    bool listEnabled;
};

class StatusRecorder {
public:
    explicit StatusRecorder(frmKvel* w);
    QStringList words() const;
    qint64 ticksBetween(const QString& from, const QString& to) const;
    bool enabledAt(const QString& word) const;

    std::vector<StatusStep> steps;
    std::function<void(const QString&)> onChange;  // called on each change, after recording

private:
    const StatusStep* find(const QString& word) const;
    QObject context_;
};
