#pragma once
// The distributor password that opens a serial-number change. The program holds no password,
// only a setting: a salt, an iteration count and the PBKDF2-HMAC-SHA256 key derived from the
// password (UTF-8) with them, salt and key as hexadecimal digits. The count is the setting's
// cost and can be raised without a new program; any count from 1 to kMaxIterations is taken
// (whoever can write the setting can choose the password anyway), and the shipped setting and
// scripts/distributor-password use 600,000 or more.
// The setting is taken from the environment variable CONFIGTEST_DISTRIBUTOR_PASSWORD
// ("iterations:salt:key") when set, otherwise from the file configtest.conf in the application
// folder (keys iterations, salt and pbkdf2_sha256 of group [distributor]). The old form, one
// SHA-256 of salt and password, is not read: such a setting is no setting.
#include <QByteArray>
#include <QString>
#include <optional>

struct PasswordSetting {
    int iterations = 0;
    QByteArray salt;  // bytes
    QByteArray key;   // 32 bytes
};

// A derivation of about 17 s at the measured 1.7 µs per iteration: a larger count would hold
// the window for longer on every try.
inline constexpr int kMaxIterations = 10'000'000;

// The setting in force, or nullopt when none is set or it is malformed.
std::optional<PasswordSetting> distributor_password_setting();
std::optional<PasswordSetting> read_password_file(const QString& path);
// Where the setting was looked for, for the log when it is missing.
QString distributor_password_source();

// True when `typed` derives the setting's key. Compared in constant time; nothing is logged.
bool distributor_password_matches(const PasswordSetting& setting, const QString& typed);
