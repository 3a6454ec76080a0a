#pragma once
// Character counting for job pieces: a valid UTF-8 sequence is one character, and every byte
// that is not part of one counts as a character of its own.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace textchars {

// Length in bytes of the character starting at `pos`.
qsizetype characterLength(QByteArrayView bytes, qsizetype pos);
qsizetype characterCount(QByteArrayView bytes);

}  // namespace textchars
