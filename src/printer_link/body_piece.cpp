#include <QFile>

#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

BodyPieces::BodyPieces() : spool_(spool_for_pieces()) {}

BodyPieces::~BodyPieces() {
    if (!spool_) return;
    spool_->close();
    if (spool_->error() != QFileDevice::NoError) piece_not_stored();
}

void BodyPieces::append(QByteArrayView piece) {
    if (!spool_ || spool_->write(piece.data(), piece.size()) == piece.size()) return;
    piece_not_stored();
    spool_.reset();  // a piece is missing: later pieces would only shift the rest of the body
}

}  // namespace Kvel_Systems
