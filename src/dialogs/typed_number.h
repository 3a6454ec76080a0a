#pragma once
// Numbers typed by the operator. A field's text is read the way C's strtod reads it in the C
// locale, whatever the system locale says: leading blanks, an optional sign, digits, an optional
// fraction and exponent; the rest of the text is ignored, and a text that does not start with a
// number reads as 0. Hexadecimal, infinity and NaN forms are not numbers here.
#include <QString>
#include <optional>

double typed_number(const QString& text);

// The whole part of `value` (fraction dropped toward zero), or nullopt when it does not fit a
// signed 64-bit integer.
std::optional<qint64> whole_number(double value);
