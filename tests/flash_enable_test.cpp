#include <gtest/gtest.h>

#include <QFile>

#include "printer_link/flash_guard.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"
#include "support/bytes.h"

namespace {
struct Form {
    const char* name;
    void (*enable)();
    bool twoByte;
    friend void PrintTo(const Form& f, std::ostream* os) { *os << f.name; }
};

QByteArray two_byte(const QByteArray& text) {
    QByteArray out;
    for (const char c : text) out += QByteArray(1, c) + '\0';
    return out;
}

QByteArray table_guard_bytes() {
    QByteArray out;
    for (const auto& block : Kvel_Systems::kFlashWriteBlocks)
        for (const unsigned char v : block.guardBytes) out += static_cast<char>(v);
    return out;
}
}  // namespace

class FlashSequence : public AppFixture, public ::testing::WithParamInterface<Form> {};

// Reads the queued sequence back block by block: each opening tag must name its selector and
// guard count, and each check tag must hold the sum of the guard bytes actually queued.
TEST_P(FlashSequence, QueuesThreeBlocksWhoseTagsAgreeWithTheirGuardBytes) {
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    GetParam().enable();
    const QByteArray job = spoolBytes();
    auto tagForm = [&](const QByteArray& text) {
        return GetParam().twoByte ? two_byte(text) : text;
    };
    const struct {
        int selector;
        int count;
    } blocks[] = {{3, 44}, {1, 8}, {0, 32}};
    QByteArray guards;
    qsizetype pos = 0;
    for (const auto& b : blocks) {
        const QByteArray opening = tagForm("<n><TF><us" + QByteArray::number(b.selector) + ',' +
                                           QByteArray::number(b.count) + '>');
        ASSERT_BYTES(opening, job.mid(pos, opening.size())) << "block " << b.selector;
        pos += opening.size();
        const QByteArray blockGuards = job.mid(pos, b.count);
        pos += b.count;
        qint64 sum = 0;
        for (const char c : blockGuards) sum += static_cast<unsigned char>(c);
        const QByteArray check = tagForm("<ck" + QByteArray::number(sum) + '>');
        ASSERT_BYTES(check, job.mid(pos, check.size())) << "block " << b.selector;
        pos += check.size();
        guards += blockGuards;
    }
    EXPECT_EQ(pos, job.size()) << "bytes after the third block";
    // The guard bytes reach the job exactly as the table holds them, the same in both forms.
    EXPECT_BYTES(table_guard_bytes(), guards);
}

INSTANTIATE_TEST_SUITE_P(BothForms, FlashSequence,
                         ::testing::Values(Form{"SingleByte", Kvel_Systems::Enable_Flash, false},
                                           Form{"TwoByte", Kvel_Systems::Enable_Flash_Unicode,
                                                true}),
                         [](const auto& info) { return std::string(info.param.name); });

using FlashGuardTable = ::testing::Test;

// The byte-level comparison above proves no conversion only if the table holds the bytes a
// conversion would touch: zero, line ends and values above 127.
TEST_F(FlashGuardTable, HoldsTheBytesAConversionWouldChange) {
    const QByteArray guards = table_guard_bytes();
    ASSERT_EQ(guards.size(), 84);
    for (const char v : {'\0', '\n', '\r'}) EXPECT_TRUE(guards.contains(v)) << int(v);
    EXPECT_TRUE(std::any_of(guards.begin(), guards.end(),
                            [](char c) { return static_cast<unsigned char>(c) > 127; }));
}

using FlashSequenceOnUsb = AppFixture;

// The sequence is long enough that the USB road's blank prefix never touches it, and it is only
// queued: the spool still holds it and nothing else.
TEST_F(FlashSequenceOnUsb, QueuesNoBlanksAndSendsNothing) {
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
    Kvel_Systems::Enable_Flash();
    const QByteArray single = spoolBytes();
    QFile::remove(Kvel_Systems::spool_file_path());

    Kvel_Systems::Current_Port = QStringLiteral("USB");
    Kvel_Systems::Enable_Flash();
    EXPECT_BYTES(single, spoolBytes());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(Kvel_Systems::outgoing.isEmpty());
}
