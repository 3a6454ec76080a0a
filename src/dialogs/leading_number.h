#pragma once
// The number an operator typed at the start of a text, read as C's strtod reads it in the C
// locale: leading blanks, an optional sign, digits with an optional fraction and an optional
// exponent. A text that does not start with a number gives 0; there are no hexadecimal,
// infinity or NaN forms. A value too large for a double gives plus or minus infinity.
#include <QString>

namespace dialogs {

double leading_number(const QString& text);

}  // namespace dialogs
