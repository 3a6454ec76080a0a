#include <QFile>
#include <cerrno>
#include <cstring>

#include "app/app.h"
#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "printer_link/graphics_file.h"
#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

namespace {
constexpr qint64 kBodyPiece = 255;    // bytes per body piece: 255, not 256
constexpr qint64 kCheckWrap = 65536;  // the check sum runs 0 to 65536, never wrapping to 0

// What a firmware ("uc") download and a resident-font download (any other kind) differ in.
struct CodeFontKind {
    platform::FileType type;
    QString canceled;
    QString completed;
    QString failed;
    qint64 lastWait;
    bool firmware;
};

CodeFontKind code_font_kind(const QString& kind) {
    if (kind == QLatin1String("uc"))
        return {{QStringLiteral("Binary"), QStringLiteral("BIN"), QStringLiteral("bin")},
                QStringLiteral("Firmware download canceled"),
                QStringLiteral("Firmware download completed.  Wait for the printer to physically "
                               "reinitialize itself and then reconnect."),
                QStringLiteral("Firmware download failed: "),
                5,
                true};
    return {{QStringLiteral("Font"), QStringLiteral("FNT"), QStringLiteral("fnt")},
            QStringLiteral("Font download canceled"),
            QStringLiteral("Resident Font download completed.  Wait for the printer to "
                           "reinitialize completely and then reconnect."),
            QStringLiteral("Resident Font download failed: "),
            15,
            false};
}

QByteArray decimal(qint64 n) { return QByteArray::number(n); }

// Opens the chosen file for reading; 0, or the errno-like code of why it cannot be read.
int open_for_reading(const platform::FileItem& item, QFile& in) {
    if (const int code = item.lastErrorCode(); code != 0) return code;
    in.setFileName(item.nativePath());
    return in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? 0 : EIO;
}

// The check sum adds each byte and subtracts 65536 whenever it then exceeds 65536: that is the
// byte total modulo 65536, except that a non-zero multiple of 65536 gives 65536, not 0.
qint64 check_sum(quint64 total) { return total == 0 ? 0 : qint64((total - 1) % kCheckWrap + 1); }

// The sum of the bytes, eight at a time: each word's bytes are added pairwise into four 16-bit
// lanes, which cannot overflow within 128 words.
quint64 byte_total(QByteArrayView bytes) {
    constexpr quint64 kLowBytes = 0x00FF00FF00FF00FFull;
    constexpr quint64 kLowHalves = 0x0000FFFF0000FFFFull;
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    quint64 total = 0;
    while (left >= 8) {
        quint64 lanes = 0;
        for (int words = 0; words < 128 && left >= 8; ++words, p += 8, left -= 8) {
            quint64 x;
            std::memcpy(&x, p, 8);
            lanes += (x & kLowBytes) + ((x >> 8) & kLowBytes);
        }
        lanes = (lanes & kLowHalves) + ((lanes >> 16) & kLowHalves);
        total += (lanes & 0xFFFFFFFFull) + (lanes >> 32);
    }
    for (; left > 0; --left) total += static_cast<unsigned char>(*p++);
    return total;
}

// Queues the file's bytes in body pieces of 255 (the last holds the rest) and returns their
// check sum. The file is read a run of whole pieces at a time, so memory stays small however
// large the file; the pieces of a run are appended together, which gives the same bytes.
qint64 queue_body(QFile& in, qint64 length) {
    constexpr qint64 kPiecesPerRead = 4096;
    BodyPieces body;
    QByteArray buffer(kBodyPiece * kPiecesPerRead, Qt::Uninitialized);
    quint64 total = 0;
    qint64 left = length;
    while (left > 0) {
        const qint64 got = in.read(buffer.data(), qMin<qint64>(buffer.size(), left));
        if (got <= 0) break;
        const QByteArrayView run(buffer.constData(), got);
        total += byte_total(run);
        body.append(run);
        left -= got;
    }
    // The length tag already announced every byte: a body that falls short must not leave.
    if (left > 0) {
        display_msg(QStringLiteral("Could not read all of ") + in.fileName() +
                    QStringLiteral(": ") + in.errorString());
        damage_job(QStringLiteral("part of it could not be read from ") + in.fileName());
    }
    return check_sum(total);
}
}  // namespace

void Download_Code_Font(const QString& kind) {
    const CodeFontKind k = code_font_kind(kind);
    frmKvel::instance()->repaint();
    quick_mode = true;  // before the dialog: a cancel leaves it set
    const std::optional<QString> chosen = platform::FileDialog::getOpenFile(k.type);
    if (!chosen) {
        display_msg(k.canceled);
        return;
    }
    const platform::FileItem item = platform::FileItem::fromNativePath(*chosen);
    QFile in;
    if (const int code = open_for_reading(item, in); code != 0) {
        display_msg(k.canceled + QStringLiteral(". Open file error #") + QString::number(code));
        return;
    }
    printer_busy();
    const qint64 length = in.size();
    const QByteArray lengthTag = '<' + kind.toUtf8() + decimal(length) + '>';

    // From "<VS1>" until the check tag sends it, the job must not leave with another operation.
    hold_operations();
    Transmit(QByteArrayLiteral("<VS1>"), 0, false);
    Enable_Flash();
    Transmit(lengthTag, 0, false);
    printer_prepare();
    const qint64 sum = queue_body(in, length);
    in.close();
    printer_download();
    Transmit("<ck" + decimal(sum) + '>', 0, true);
    release_operations();
    // Nothing reached the printer, so no restart is waited for; the download still ends as one
    // does, the list closed and the word "Ready".
    if (!job_not_sent.isEmpty()) {
        Enable_Operations(false);
        end_unsent_job(k.failed);
        return;
    }

    App::instance()->pause(5);
    printer_update();
    if (k.firmware) {
        Enable_Operations(false);
        display_msg(k.completed);
    } else {
        display_msg(k.completed);
        Enable_Operations(false);
    }
    frmKvel::instance()->repaint();
    App::instance()->pause(k.lastWait);
    printer_initialize();
}

void Download_ttf_file() {
    const std::optional<QString> chosen = platform::FileDialog::getOpenFile(platform::FileType{
        QStringLiteral("TrueType"), QStringLiteral("TRUETYPE"), QStringLiteral("ttf")});
    quick_mode = true;
    if (!chosen) {
        display_msg(QStringLiteral("Download True Type Font file canceled."));
        return;
    }
    const platform::FileItem item = platform::FileItem::fromNativePath(*chosen);
    if (const int code = item.lastErrorCode(); code != 0) {
        display_msg(QStringLiteral("Download True Type Font file canceled. Open file error #") +
                    QString::number(code));
        return;
    }
    display_msg(QStringLiteral("Downloading True Type Font file ") + item.name() +
                QStringLiteral(" to the printer."));
    Transmit("<ttf" + decimal(item.length()) + '>', 0, false);
    Transmit(item.shellPath().toUtf8(), 1, true);
}

void Download_Graphics(const QString& shellPath) {
    const std::optional<platform::FileItem> file = graphics_file(shellPath);
    if (!file) return;
    const platform::FileItem& item = *file;
    const QByteArray escape = App::instance()->byte(27);
    Transmit(escape + '<' + graphics_file_type.toUtf8() + "><G" + decimal(item.length()) + '>', 0,
             false);
    Transmit(item.shellPath().toUtf8(), 1, false);
    Transmit(escape + ' ', 0, true);
}

}  // namespace Kvel_Systems
