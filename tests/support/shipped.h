#pragma once
// The ticket files as shipped beside the executable.
#include <QByteArray>
#include <QString>

// The whole content of the shipped file `name`; empty when it is not there.
QByteArray shippedFile(const QString& name);
