#include <QFile>
#include <cerrno>

#include "app/app.h"
#include "main_window/frm_kvel.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "platform/message_box.h"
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
    qint64 lastWait;
    bool firmware;
};

CodeFontKind code_font_kind(const QString& kind) {
    if (kind == QLatin1String("uc"))
        return {{QStringLiteral("Binary"), QStringLiteral("BIN"), QStringLiteral("bin")},
                QStringLiteral("Firmware download canceled"),
                QStringLiteral("Firmware download completed.  Wait for the printer to physically "
                               "reinitialize itself and then reconnect."),
                5,
                true};
    return {{QStringLiteral("Font"), QStringLiteral("FNT"), QStringLiteral("fnt")},
            QStringLiteral("Font download canceled"),
            QStringLiteral("Resident Font download completed.  Wait for the printer to "
                           "reinitialize completely and then reconnect."),
            15,
            false};
}

QByteArray decimal(qint64 n) { return QByteArray::number(n); }

// Opens the chosen file for reading; 0, or the errno-like code of why it cannot be read.
int open_for_reading(const platform::FileItem& item, QFile& in) {
    if (const int code = item.lastErrorCode(); code != 0) return code;
    in.setFileName(item.nativePath());
    return in.open(QIODevice::ReadOnly) ? 0 : EIO;
}

// Queues the file's bytes in body pieces of 255 (the last holds the rest) and returns their
// check sum. Reads one piece at a time, so memory stays near one piece however large the file.
qint64 queue_body(QFile& in, qint64 length) {
    BodyPieces body;
    qint64 sum = 0;
    for (qint64 left = length; left > 0;) {
        const QByteArray piece = in.read(qMin(kBodyPiece, left));
        if (piece.isEmpty()) break;
        for (const char c : piece) {
            sum += static_cast<unsigned char>(c);
            if (sum > kCheckWrap) sum -= kCheckWrap;
        }
        body.append(piece);
        left -= piece.size();
    }
    return sum;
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
    const platform::FileItem item = platform::FileItem::fromShellPath(shellPath);
    if (!item.exists()) {
        platform::MessageBox::show(QStringLiteral("Cannot find file ") + shellPath);
        return;
    }
    // As for a graphics print: a header announcing bytes that never follow would swallow the
    // next job's first bytes.
    if (const int code = item.lastErrorCode(); code != 0) {
        platform::MessageBox::show(QStringLiteral("Cannot read file ") + shellPath +
                                   QStringLiteral(". Open file error #") + QString::number(code));
        return;
    }
    const QByteArray escape = App::instance()->byte(27);
    Transmit(escape + '<' + graphics_file_type.toUtf8() + "><G" + decimal(item.length()) + '>', 0,
             false);
    Transmit(item.shellPath().toUtf8(), 1, false);
    Transmit(escape + ' ', 0, true);
}

}  // namespace Kvel_Systems
