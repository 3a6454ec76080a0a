/*
 * Reads the distributor password setting and tests a typed password against it.
 * distributor_password_setting prefers the environment variable, split into three colon-separated
 * fields, and otherwise reads the INI file beside the program. Both sources go through checked,
 * which parses the count, decodes salt and key from hex and rejects anything out of range.
 * distributor_password_matches derives a PBKDF2 key from the typed text and compares it with the
 * stored key.
 */
#include "dialogs/distributor_password.h"

#include <QFileInfo>
#include <QPasswordDigestor>
#include <QSettings>

#include "platform/file_item.h"

namespace {
constexpr char kEnvironment[] = "CONFIGTEST_DISTRIBUTOR_PASSWORD";
constexpr char kFileName[] = "/configtest.conf";
constexpr qsizetype kKeyBytes = 32;

// The bytes of a text of hexadecimal digits, nullopt for anything else.
std::optional<QByteArray> from_hex(const QByteArray& text) {
    if (text.isEmpty() || text.size() % 2 != 0) return std::nullopt;
    // Every character is checked first because fromHex skips invalid ones rather than failing.
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return std::nullopt;
    return QByteArray::fromHex(text);
}

std::optional<PasswordSetting> checked(const QByteArray& iterations, const QByteArray& salt,
                                       const QByteArray& key) {
    bool number = false;
    const int count = iterations.trimmed().toInt(&number);
    const std::optional<QByteArray> saltBytes = from_hex(salt.trimmed());
    const std::optional<QByteArray> keyBytes = from_hex(key.trimmed());
    // The key must be exactly 32 bytes (64 hex digits), while the salt may be any nonempty
    // even-length hex text.
    if (!number || count < 1 || count > kMaxIterations || !saltBytes || !keyBytes ||
        keyBytes->size() != kKeyBytes)
        return std::nullopt;
    return PasswordSetting{count, *saltBytes, *keyBytes};
}

QString settings_file() {
    return platform::FileItem::applicationFolder() + QLatin1String(kFileName);
}
}  // namespace

std::optional<PasswordSetting> read_password_file(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QSettings file(path, QSettings::IniFormat);
    const auto value = [&](const char* name) {
        return file.value(QStringLiteral("distributor/") + QLatin1String(name)).toString().toUtf8();
    };
    return checked(value("iterations"), value("salt"), value("pbkdf2_sha256"));
}

std::optional<PasswordSetting> distributor_password_setting() {
    const QByteArray env = qgetenv(kEnvironment);
    if (!env.isEmpty()) {
        const QList<QByteArray> fields = env.split(':');
        // A set but malformed variable, such as one with two fields, gives nullopt and does not
        // fall back to the file.
        if (fields.size() != 3) return std::nullopt;
        return checked(fields[0], fields[1], fields[2]);
    }
    return read_password_file(settings_file());
}

QString distributor_password_source() {
    return qEnvironmentVariableIsEmpty(kEnvironment)
               ? settings_file()
               : QStringLiteral("the environment variable ") + QLatin1String(kEnvironment);
}

bool distributor_password_matches(const PasswordSetting& setting, const QString& typed) {
    const QByteArray derived = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, typed.toUtf8(), setting.salt, setting.iterations, kKeyBytes);
    if (derived.size() != setting.key.size()) return false;
    // Differences are ORed over every byte rather than stopping at the first mismatch, so the time
    // does not depend on where the keys differ.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < derived.size(); ++i) diff |= derived[i] ^ setting.key[i];
    return diff == 0;
}
