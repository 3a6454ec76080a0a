#pragma once
// The distributor password that opens a serial-number change. The program holds no password,
// only a setting with a salt and the SHA-256 of the salt's text followed by the password (both
// UTF-8, the hash as 64 hexadecimal digits). The setting is taken from the environment variable
// CONFIGTEST_DISTRIBUTOR_PASSWORD ("salt:hash") when set, otherwise from the file
// configtest.conf in the application folder (keys salt and sha256 of group [distributor]).
// scripts/distributor-password writes such a file for a password of the distributor's choice.
#include <QByteArray>
#include <QString>
#include <optional>

struct PasswordSetting {
    QByteArray salt;
    QByteArray sha256;  // lowercase hexadecimal
};

// The setting in force, or nullopt when none is set or it is malformed.
std::optional<PasswordSetting> distributor_password_setting();
std::optional<PasswordSetting> read_password_file(const QString& path);
// Where the setting was looked for, for the log when it is missing.
QString distributor_password_source();

// True when `typed` hashes to the setting's hash. Compared in constant time; nothing is logged.
bool distributor_password_matches(const PasswordSetting& setting, const QString& typed);
