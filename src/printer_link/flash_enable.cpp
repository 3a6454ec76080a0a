#include <QByteArray>

#include "app/app.h"
#include "printer_link/flash_guard.h"
#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

namespace {
QByteArray tag(std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); }

// `convert` turns each tag into the job's text form; guard bytes always go as single bytes
// from the byte table, never converted.
QByteArray flash_sequence(QByteArray (*convert)(const QByteArray&)) {
    QByteArray out;
    for (const FlashBlock& block : kFlashWriteBlocks) {
        out += convert(tag(block.openingTag));
        for (const unsigned char value : block.guardBytes) out += App::instance()->byte(value);
        out += convert(tag(block.checkTag));
    }
    return out;
}

QByteArray as_is(const QByteArray& text) { return text; }
}  // namespace

void Enable_Flash() { Transmit(flash_sequence(as_is), 0, false); }

// Not Transmit_Unicode: that would put a zero byte after every guard byte too.
void Enable_Flash_Unicode() { Transmit(flash_sequence(Unicode), 0, false); }

}  // namespace Kvel_Systems
