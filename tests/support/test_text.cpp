/*
 * Thin wrappers over QStringList::join, the program's shell path form and QStandardPaths, giving
 * tests values to compare against.
 */
#include "support/test_text.h"

#include <QStandardPaths>

#include "platform/file_item.h"

std::string lines(const QStringList& l) { return l.join(u'|').toStdString(); }

QString shell(const QString& nativePath) { return platform::FileItem::toShellForm(nativePath); }

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
