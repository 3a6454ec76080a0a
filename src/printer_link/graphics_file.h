#pragma once
// The picked graphics file of a print or a store, checked before anything is queued.
#include <QString>
#include <optional>

#include "platform/file_item.h"

namespace Kvel_Systems {

// The file, or nullopt after its box: "Cannot find file …" when it is missing, "Cannot read
// file …" when it exists but cannot be read — a header announcing bytes that never follow would
// swallow the next job's first bytes.
std::optional<platform::FileItem> graphics_file(const QString& shellPath);

}  // namespace Kvel_Systems
