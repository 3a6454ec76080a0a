/*
 * Reads a whole file from the application folder into memory; a file that cannot be opened gives
 * empty bytes.
 */
#include "support/shipped.h"

#include <QFile>

#include "platform/file_item.h"

QByteArray shippedFile(const QString& name) {
    QFile f(platform::FileItem::applicationFolder() + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
