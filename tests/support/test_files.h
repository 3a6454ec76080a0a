#pragma once
// A folder of test files that lives as long as the object.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TestFiles {
public:
    // Writes `bytes` to `name` (a path relative to the folder, its folders made as needed) and
    // returns its native path; a failed write fails the test and returns an empty path.
    QString write(const QString& name, const QByteArray& bytes);
    QString path(const QString& name) const;
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};
