#include <QFile>

#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

BodyPieces::BodyPieces() : spool_(std::make_unique<QFile>(spool_file_path())) {
    if (!spool_->open(QIODevice::WriteOnly | QIODevice::Append,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        display_msg(QStringLiteral("Error creating/appending to TextOutputStream"));
        job_damaged = true;
        spool_.reset();
    }
}

BodyPieces::~BodyPieces() {
    if (!spool_) return;
    spool_->close();
    if (spool_->error() == QFileDevice::NoError) return;
    display_msg(QStringLiteral("Error writing to/closing TextOutputStream"));
    job_damaged = true;
}

void BodyPieces::append(QByteArrayView piece) {
    if (!spool_ || spool_->write(piece.data(), piece.size()) == piece.size()) return;
    display_msg(QStringLiteral("Error writing to/closing TextOutputStream"));
    job_damaged = true;
    spool_.reset();  // a piece is missing: later pieces would only shift the rest of the body
}

}  // namespace Kvel_Systems
