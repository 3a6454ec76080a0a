#include "dialogs/distributor_password.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

#include "platform/file_item.h"

namespace {
constexpr char kEnvironment[] = "CONFIGTEST_DISTRIBUTOR_PASSWORD";
constexpr char kFileName[] = "/configtest.conf";

std::optional<PasswordSetting> checked(const QByteArray& salt, const QByteArray& hash) {
    const QByteArray lower = hash.trimmed().toLower();
    if (salt.isEmpty() || lower.size() != 64) return std::nullopt;
    for (const char c : lower)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return PasswordSetting{salt, lower};
}

QString settings_file() {
    return platform::FileItem::applicationFolder() + QLatin1String(kFileName);
}
}  // namespace

std::optional<PasswordSetting> read_password_file(const QString& path) {
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QSettings file(path, QSettings::IniFormat);
    return checked(file.value(QStringLiteral("distributor/salt")).toString().toUtf8(),
                   file.value(QStringLiteral("distributor/sha256")).toString().toUtf8());
}

std::optional<PasswordSetting> distributor_password_setting() {
    const QByteArray env = qgetenv(kEnvironment);
    if (!env.isEmpty()) {
        const qsizetype colon = env.lastIndexOf(':');
        if (colon <= 0) return std::nullopt;
        return checked(env.left(colon), env.mid(colon + 1));
    }
    return read_password_file(settings_file());
}

QString distributor_password_source() {
    return qEnvironmentVariableIsEmpty(kEnvironment)
               ? settings_file()
               : QStringLiteral("the environment variable ") + QLatin1String(kEnvironment);
}

bool distributor_password_matches(const PasswordSetting& setting, const QString& typed) {
    const QByteArray digest =
        QCryptographicHash::hash(setting.salt + typed.toUtf8(), QCryptographicHash::Sha256).toHex();
    unsigned char diff = 0;
    for (qsizetype i = 0; i < digest.size(); ++i) diff |= digest[i] ^ setting.sha256[i];
    return diff == 0;
}
