/*
 * Builds the byte strings the download tests compare against. The flash sequence is taken by
 * running Enable_Flash against a spool moved aside and a forced port, then restoring both.
 * codeFontJob wraps a file body in the tags and checksum the printer expects.
 */
#include "support/download_jobs.h"

#include <QFile>

#include "printer_link/kvel_systems.h"

QByteArray patternBytes(qsizetype n) {
    QByteArray out(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) out[i] = static_cast<char>(i % 256);
    return out;
}

QByteArray queuedFlashSequence() {
    const QString spool = Kvel_Systems::spool_file_path();
    const QString saved = spool + QStringLiteral(".saved");
    QFile::remove(saved);
    // Moves the pending job aside so Enable_Flash writes into an empty spool; it is put back at
    // 513.
    QFile::rename(spool, saved);
    const QString port = Kvel_Systems::Current_Port;
    // Forces the "PAR" port so the sequence is the one queued for it, then restores the tested
    // port.
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    Kvel_Systems::Enable_Flash();
    Kvel_Systems::Current_Port = port;
    QByteArray sequence;
    if (QFile f(spool); f.open(QIODevice::ReadOnly)) sequence = f.readAll();
    QFile::remove(spool);
    QFile::rename(saved, spool);
    return sequence;
}

QByteArray codeFontJob(const QByteArray& kind, const QByteArray& body, bool usbBlanks) {
    // The check value is the byte total modulo 65536, except that a non-zero multiple of
    // 65536 gives 65536.
    qint64 total = 0;
    for (const char c : body) total += static_cast<unsigned char>(c);
    qint64 check = total % 65536;
    // For example, the 256 bytes of patternBytes(256) total 32640, giving check 32640. A body
    // totalling 131072 gives 65536, not 0, while an empty body gives 0.
    if (check == 0 && total > 0) check = 65536;
    const QByteArray blanks = usbBlanks ? QByteArray(32, ' ') : QByteArray();
    // The order is blanks, <VS1>, the flash sequence, then blanks, the kind tag with the body
    // length, the body, blanks and the <ck..> tag.
    return blanks + "<VS1>" + queuedFlashSequence() + blanks + '<' + kind +
           QByteArray::number(body.size()) + '>' + body + blanks + "<ck" +
           QByteArray::number(check) + '>';
}
