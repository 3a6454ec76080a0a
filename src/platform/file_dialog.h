#pragma once
// File-open dialog filtered by one file type, or by none (any file). Tests queue answers.
#include <QString>
#include <optional>

namespace platform {

struct FileType {
    QString name;       // display name, e.g. "Binary"
    QString macType;    // kept for the record; Linux has no type codes
    QString extension;  // e.g. "bin"
    QString filter() const { return name + QStringLiteral(" (*.") + extension + QLatin1Char(')'); }
};

class FileDialog {
public:
    // The chosen file's native path, or nullopt when the operator cancels.
    static std::optional<QString> getOpenFile(const std::optional<FileType>& type);

    // Test seam: answers are taken in order instead of showing the dialog.
    static void queueAnswer(const std::optional<QString>& path);
    static void clearAnswers();
    // The filter of the last dialog asked for (nullopt: any file); kept for tests.
    static std::optional<FileType> lastType();
};

}  // namespace platform
