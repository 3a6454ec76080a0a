/*
 * Folds the typed serial's whole part into 0..999999 and returns the printer's key formula in
 * decimal.
 */
#include "dialogs/enable_key.h"

#include <cmath>

QByteArray enable_key(double currentSerial) {
    constexpr double kSerials = 1000000;
    double folded = std::fmod(std::trunc(currentSerial), kSerials);
    if (!std::isfinite(folded)) folded = 0;
    // fmod keeps the sign, so -3 becomes 999997.
    if (folded < 0) folded += kSerials;
    const qint64 serial = static_cast<qint64>(folded);
    return QByteArray::number((serial * 7919 + 104729) % 999983);
}
