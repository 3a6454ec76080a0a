#include <QFile>

#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

void Transmit_Body_Piece(const QByteArray& piece) {
    QFile spool(spool_file_path());
    if (!spool.open(QIODevice::WriteOnly | QIODevice::Append,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        display_msg(QStringLiteral("Error creating/appending to TextOutputStream"));
        return;
    }
    const bool written = spool.write(piece) == piece.size();
    spool.close();
    if (!written || spool.error() != QFileDevice::NoError)
        display_msg(QStringLiteral("Error writing to/closing TextOutputStream"));
}

}  // namespace Kvel_Systems
