#pragma once
// Runs one program with an argument list (never through a shell) and waits for it to end.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

class ShellRunner {
public:
    struct Result {
        int exitCode = 0;    // nonzero when the program failed, crashed or could not start
        QByteArray output;   // whole standard output
        QString resultText;  // standard error, or why the program could not be run
    };
    Result execute(const QString& program, const QStringList& arguments);

    // Upper bound on one run; a program still running then is killed and reported.
    static constexpr int kTimeoutMs = 300'000;
};

}  // namespace platform
