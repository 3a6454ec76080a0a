#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

namespace {
// Room for one job: the fixed cap, or less when the spool's disk has less free space.
qint64 job_room() {
    const QStorageInfo disk(QFileInfo(spool_file_path()).absolutePath());
    const qint64 free = disk.isValid() ? disk.bytesAvailable() : -1;
    return free >= 0 ? std::min(kMaxJobBytes, free) : kMaxJobBytes;
}
}  // namespace

bool copies_allowed(qint64 bytesPerCopy) {
    if (Num_Copies > kMaxCopies) {
        display_msg(QStringLiteral("Number of copies %1 is over the limit of %2, nothing sent.")
                        .arg(Num_Copies)
                        .arg(kMaxCopies));
        return false;
    }
    if (Num_Copies < 1 || bytesPerCopy <= 0) return true;
    const qint64 room = job_room();
    if (bytesPerCopy <= room / Num_Copies) return true;
    display_msg(QStringLiteral("%1 copies of %2 bytes do not fit in the %3 bytes a job may take, "
                               "nothing sent.")
                    .arg(Num_Copies)
                    .arg(bytesPerCopy)
                    .arg(room));
    return false;
}

bool copy_due(qint64 copy) { return copy <= Num_Copies && copy <= kMaxCopies; }

}  // namespace Kvel_Systems
