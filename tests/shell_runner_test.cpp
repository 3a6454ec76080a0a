// The runner starts a program with an argument vector: nothing in an argument is read by a
// shell, and every failure comes back as an exit code and a text.
#include "platform/shell_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qt_print.h"

// The output holds a NUL and a 0xFF byte, so it is compared as five raw bytes; standard error
// becomes resultText without its trailing newline.
TEST(ShellRunner, GivesExitCodeOutputAndStandardErrorAsResultText) {
    platform::ShellRunner runner;
    const auto r = runner.execute(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("printf 'out\\000\\377'; echo problem >&2; exit 3")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, QByteArray("out\0\xFF", 5));
    EXPECT_EQ(r.resultText, QStringLiteral("problem"));

    // A program with no arguments and nothing to print gives exit code 0 and empty output.
    const auto ok = runner.execute(QStringLiteral("true"), {});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_TRUE(ok.output.isEmpty());
}

TEST(ShellRunner, ArgumentsReachTheProgramUnchangedAndRunNothingElse) {
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ran"));
    // The first argument is printf's format "%s|", which prints each later argument followed by
    // "|"; output equal to the rest joined shows that each arrived as one unchanged argument, and
    // a missing marker shows that neither substitution nor ";" ran.
    const QStringList args = {QStringLiteral("%s|"),
                              QStringLiteral("a b"),
                              QStringLiteral("$(touch ") + marker + QLatin1Char(')'),
                              QStringLiteral("; touch ") + marker,
                              QStringLiteral("-x"),
                              QStringLiteral("'\"`*")};
    const auto r = platform::ShellRunner().execute(QStringLiteral("printf"), args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(r.output), args.mid(1).join(QLatin1Char('|')) + QLatin1Char('|'));
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ShellRunner, ProgramThatCannotRunFailsWithAClearText) {
    QTemporaryDir dir;
    const QString notExecutable = dir.filePath(QStringLiteral("plain"));
    // Creates an empty file that is never made executable.
    QFile(notExecutable).open(QIODevice::WriteOnly);
    const struct {
        const char* label;
        QString program;
    } cases[] = {
        {"not on PATH", QStringLiteral("configtest-no-such-program")},
        {"no such path", dir.filePath(QStringLiteral("missing"))},
        {"not executable", notExecutable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each start failure comes back as a non-zero exitCode, empty output and a resultText that
        // names the program.
        const auto r = platform::ShellRunner().execute(c.program, {});
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.output.isEmpty());
        EXPECT_TRUE(r.resultText.contains(QStringLiteral("could not be started")))
            << r.resultText.toStdString();
        EXPECT_TRUE(r.resultText.contains(c.program));
    }
}

TEST(ShellRunner, ProgramKilledBySignalIsAFailureWithAText) {
    // The shell kills itself with SIGKILL, so there is no normal exit code, yet the runner still
    // has to report non-zero and a text.
    const auto r = platform::ShellRunner().execute(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("kill -KILL $$")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(r.resultText.isEmpty());
}
