#include "support/distributor_setting.h"

#include <QCryptographicHash>

void useTestPassword() {
    const QByteArray salt = "0123456789abcdef";
    const QByteArray hash =
        QCryptographicHash::hash(salt + kTestPassword.toUtf8(), QCryptographicHash::Sha256).toHex();
    qputenv(kDistributorVariable, salt + ':' + hash);
}

void dropTestPassword() { qunsetenv(kDistributorVariable); }
