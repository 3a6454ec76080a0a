#pragma once
// A distributor-password setting of the tests' own, put in force through the environment, so a
// test can open a serial-number change without knowing the shipped password.
#include <QString>

inline constexpr char kDistributorVariable[] = "CONFIGTEST_DISTRIBUTOR_PASSWORD";
inline const QString kTestPassword = QStringLiteral("testingpass");

// Sets CONFIGTEST_DISTRIBUTOR_PASSWORD to a salt and hash of kTestPassword.
void useTestPassword();
void dropTestPassword();
