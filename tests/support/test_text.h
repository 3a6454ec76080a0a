#pragma once
// Small helpers shared by tests that compare logs and paths.
#include <QString>
#include <QStringList>
#include <string>

// Lines joined with "|", readable when a comparison fails.
std::string lines(const QStringList& l);
// A native path in the quoted form the program hands to the shell.
QString shell(const QString& nativePath);
// The user's documents folder.
QString documents();
