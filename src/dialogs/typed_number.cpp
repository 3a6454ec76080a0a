/*
 * Reads the leading number of an operator's text. Only the characters that form a C-style decimal
 * number are copied into a byte string, which strtod_l reads in the C locale. whole_number then
 * turns a double into a 64-bit whole number when it fits.
 */
#include "dialogs/typed_number.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {
bool is_c_space(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}
bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// strtod_l with the "C" locale, so a comma locale cannot change what "2.5" means.
locale_t c_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}
}  // namespace

double typed_number(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && is_c_space(text[i])) ++i;
    std::string number;
    // Each copied character is ASCII, so the char cast keeps it unchanged.
    if (i < n && (text[i] == u'+' || text[i] == u'-')) number += char(text[i++].unicode());
    qsizetype digits = 0;
    for (; i < n && is_digit(text[i]); ++i, ++digits) number += char(text[i].unicode());
    if (i < n && text[i] == u'.') {
        number += '.';
        for (++i; i < n && is_digit(text[i]); ++i, ++digits) number += char(text[i].unicode());
    }
    // Integer and fraction digits are counted together, so "-" or "." alone read as 0 while ".5"
    // reads 0.5.
    if (digits == 0) return 0;
    // An exponent counts only when at least one digit follows the "e" and its sign.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-')) exponent += char(text[j++].unicode());
        const qsizetype first = j;
        for (; j < n && is_digit(text[j]); ++j) exponent += char(text[j].unicode());
        // "2e" and "2e+" read as 2, and "2e3x" reads as 2000.
        if (j > first) number += exponent;
    }
    return strtod_l(number.c_str(), nullptr, c_locale());
}

std::optional<qint64> whole_number(double value) {
    // NaN and the infinities that an overflowing text gives have no whole part.
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    // 2^63 is exact in a double, so -2^63 fits and 2^63 does not; 9.3e18 gives nullopt.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (whole < -kLimit || whole >= kLimit) return std::nullopt;
    return static_cast<qint64>(whole);
}
