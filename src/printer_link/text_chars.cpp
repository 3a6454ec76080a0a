/*
 * Measures UTF-8 characters in raw bytes. characterLength accepts one well-formed sequence and
 * otherwise counts the first byte alone, and characterCount steps through the bytes by those
 * lengths.
 */
#include "printer_link/text_chars.h"

namespace textchars {

qsizetype characterLength(QByteArrayView bytes, qsizetype pos) {
    const auto b0 = static_cast<unsigned char>(bytes[pos]);
    qsizetype need;
    unsigned min;
    unsigned cp;
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1, min = 0x80, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2, min = 0x800, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3, min = 0x10000, cp = b0 & 0x07;
    } else {
        return 1;
    }
    // A sequence cut off by the end of the bytes counts as one byte.
    if (pos + need >= bytes.size()) return 1;
    for (qsizetype i = 1; i <= need; ++i) {
        const auto b = static_cast<unsigned char>(bytes[pos + i]);
        if ((b & 0xC0) != 0x80) return 1;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms (E0 80 80 gives 0, which is below 0x800), values past 0x10FFFF and surrogates
    // all fall back to one byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
    return need + 1;
}

qsizetype characterCount(QByteArrayView bytes) {
    qsizetype count = 0;
    for (qsizetype pos = 0; pos < bytes.size(); pos += characterLength(bytes, pos)) ++count;
    return count;
}

}  // namespace textchars
