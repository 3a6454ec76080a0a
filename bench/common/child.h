#pragma once
// Figures that Google Benchmark cannot take in its own process (peak memory, what a busy
// program sees of its own event loop) come from a child: this executable started again with
// arguments of its own, printing its figures on standard output.
#include <QByteArray>
#include <QStringList>
#include <optional>

namespace bench {

// Runs this executable with `args` after the program name; its standard output, or nullopt
// when it could not start or did not exit with 0.
std::optional<QByteArray> run_self(const QStringList& args);
// A field of /proc/self/status in kB ("VmHWM", "VmRSS"), or -1.
long status_kb(const char* field);

}  // namespace bench
