/*
 * Writes test files under a temporary folder that is deleted along with the object.
 */
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TestFiles::write(const QString& name, const QByteArray& bytes) {
    QFile f(path(name));
    // Parent folders are made first and the file is truncated. A short write also counts as a
    // failure.
    if (!QDir().mkpath(QFileInfo(f.fileName()).path()) ||
        !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << f.fileName().toStdString() << ": "
                      << f.errorString().toStdString();
        return {};
    }
    return f.fileName();
}

// The name is taken relative to the temporary folder; an absolute name comes back unchanged.
QString TestFiles::path(const QString& name) const { return dir_.filePath(name); }
