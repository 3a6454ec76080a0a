#pragma once
// Characters of the wireless window's fields as the printer counts them: code points of the
// UTF-8 text, never UTF-16 units.
#include <QString>
#include <QStringList>

namespace wireless {

qsizetype character_count(const QString& text);
// The text cut into its characters, in order.
QStringList characters(const QString& text);

}  // namespace wireless
