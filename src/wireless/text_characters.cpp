/*
 * Splits text into characters by walking its UTF-8 bytes: textchars gives each character's byte
 * length, and that slice is decoded back to a QString.
 */
#include "wireless/text_characters.h"

#include "printer_link/text_chars.h"

namespace wireless {

qsizetype character_count(const QString& text) { return textchars::characterCount(text.toUtf8()); }

QStringList characters(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    QStringList out;
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qsizetype n = textchars::characterLength(bytes, pos);
        out << QString::fromUtf8(bytes.constData() + pos, n);
        pos += n;
    }
    return out;
}

}  // namespace wireless
