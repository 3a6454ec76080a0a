/*
 * Bounds a send's copy count before anything is queued: one-job sends by copies times size against
 * the job cap, lowered to the spool disk's free space, and per-copy-job tickets by
 * kMaxSpoolerRuns. Each guard either returns Num_Copies or logs its refusal and returns nullopt.
 */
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

std::optional<qint64> copies_for_one_job(qint64 bytesPerCopy) {
    if (Num_Copies < 1 || bytesPerCopy <= 0) return Num_Copies;
    const qint64 room = job_room();
    // Comparing against room divided by copies avoids overflowing the product: with 4 copies and
    // 1000 bytes of room, up to 250 bytes each pass, and 251 is refused.
    if (bytesPerCopy <= room / Num_Copies) return Num_Copies;
    display_msg(QStringLiteral("%1 copies of %2 bytes do not fit in the %3 bytes a job may take, "
                               "nothing sent.")
                    .arg(Num_Copies)
                    .arg(bytesPerCopy)
                    .arg(room));
    return std::nullopt;
}

std::optional<qint64> copies_for_spooler_runs(qint64 runsPerCopy) {
    const qint64 bound = kMaxSpoolerRuns / runsPerCopy;
    if (Num_Copies <= bound) return Num_Copies;
    display_msg(QStringLiteral("Number of copies %1 is over the limit of %2 for this ticket, which "
                               "sends every copy as jobs of its own; nothing sent.")
                    .arg(Num_Copies)
                    .arg(bound));
    return std::nullopt;
}

}  // namespace Kvel_Systems
