/*
 * Splits the text at its first three dots and checks each part's truncated leading number against
 * 0..255.
 */
#include "dialogs/dotted_address.h"

#include <QStringList>
#include <cmath>

#include "dialogs/typed_number.h"

namespace dialogs {

bool is_dotted_address(const QString& text) {
    QStringList parts;
    qsizetype from = 0;
    for (int dot = 0; dot < 3; ++dot) {
        const qsizetype at = text.indexOf(QLatin1Char('.'), from);
        if (at < 0) return false;
        parts << text.mid(from, at - from);
        from = at + 1;
    }
    parts << text.mid(from);
    // "1.2.3." leaves an empty fourth part and fails here.
    if (parts.last().isEmpty()) return false;
    for (const QString& part : parts) {
        const double whole = std::trunc(typed_number(part));
        if (!(whole >= 0 && whole <= 255)) return false;
    }
    return true;
}

}  // namespace dialogs
