#pragma once
// A distributor-password setting of the tests' own, put in force through the environment, so a
// test can open a serial-number change without knowing the shipped password. Its cost is low
// (1000 iterations) to keep the tests fast; the program takes any count from 1.
#include <QByteArray>
#include <QString>

inline constexpr char kDistributorVariable[] = "CONFIGTEST_DISTRIBUTOR_PASSWORD";
inline const QString kTestPassword = QStringLiteral("testingpass");
// "iterations:salt:key" for kTestPassword, derived outside the program (openssl enc -pbkdf2).
inline const QByteArray kTestSetting =
    "1000:0123456789abcdef:b63a83bb64ec14b4c29a3b086fc6a696c11342be90eb8e69228ca0a97f3f7077";

// Sets CONFIGTEST_DISTRIBUTOR_PASSWORD to kTestSetting.
void useTestPassword();
void dropTestPassword();
