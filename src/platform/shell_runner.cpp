/*
 * Runs one program directly through QProcess, waiting at most kTimeoutMs. A failed start, a
 * timeout and a crash become exit codes 127, 124 and 128 + 9, with resultText saying what
 * happened.
 */
#include "platform/shell_runner.h"

#include <QProcess>

namespace platform {

ShellRunner::Result ShellRunner::execute(const QString& program, const QStringList& arguments) {
    Result r;
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(arguments);
    // With input from the null device, a program that reads standard input sees end of file at
    // once instead of waiting.
    proc.setStandardInputFile(QProcess::nullDevice());
    proc.start();
    if (!proc.waitForStarted()) {
        r.exitCode = 127;
        r.resultText = QStringLiteral("%1 could not be started: %2").arg(program, proc.errorString());
        return r;
    }
    if (!proc.waitForFinished(kTimeoutMs)) {
        proc.kill();
        // Waiting again after kill lets the process end, so the output it produced can still be
        // read.
        proc.waitForFinished();
        r.exitCode = 124;
        r.output = proc.readAllStandardOutput();
        r.resultText = QStringLiteral("%1 did not finish within %2 seconds and was stopped.")
                           .arg(program)
                           .arg(kTimeoutMs / 1000);
        return r;
    }
    r.output = proc.readAllStandardOutput();
    r.resultText = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
    if (proc.exitStatus() == QProcess::CrashExit) {
        r.exitCode = 128 + 9;
        if (r.resultText.isEmpty()) r.resultText = QStringLiteral("%1 crashed.").arg(program);
    } else {
        r.exitCode = proc.exitCode();
    }
    return r;
}

}  // namespace platform
