/*
 * Checks module state in Kvel_Systems. initialise sets the default values that are read before the
 * main window opens. hexstr_to_decint, which writes its result to the shared outint instead of
 * returning it, reads hex digits in either case. It logs one line for each bad character, and
 * holds any value past the largest qint64 at that maximum. The first test is a plain TEST because
 * it needs no window; the conversion tests use AppFixture to read the log.
 */
#include <gtest/gtest.h>

#include <limits>

#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"

TEST(ModuleState, InitialValuesBeforeTheMainWindowOpens) {
    Kvel_Systems::initialise();
    EXPECT_TRUE(Kvel_Systems::Current_Port.isEmpty());
    EXPECT_TRUE(Kvel_Systems::Printer_Name.isEmpty());
    EXPECT_TRUE(Kvel_Systems::IP_Address.isEmpty());
    EXPECT_TRUE(Kvel_Systems::Serial_Number.isEmpty());
    EXPECT_FALSE(Kvel_Systems::TCP_Flag);
    EXPECT_FALSE(Kvel_Systems::quick_mode);
    EXPECT_EQ(Kvel_Systems::Num_Copies, 1);
    EXPECT_EQ(Kvel_Systems::path, QStringLiteral("<P1>"));
    EXPECT_EQ(Kvel_Systems::graphics_file_type, QStringLiteral("pcx"));
    EXPECT_EQ(Kvel_Systems::formnum, 0);
    EXPECT_EQ(Kvel_Systems::choice, 0);
    EXPECT_TRUE(Kvel_Systems::executable.isEmpty());
    // All four named colours start out black.
    for (const QColor& c : {Kvel_Systems::Green, Kvel_Systems::Red, Kvel_Systems::Yellow,
                            Kvel_Systems::Magenta})
        EXPECT_EQ(c, QColor(0, 0, 0));
}

using HexConversion = AppFixture;

TEST_F(HexConversion, ReadsHexDigitsInEitherCase) {
    // An empty text gives 0, and the thirteen-digit case needs more than 32 bits.
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {{"0a", 10}, {"0A", 10}, {"ff", 255}, {"fF", 255}, {"7", 7}, {"", 0},
                 {"10", 16}, {"09", 9},  {"Ab", 171}, {"1234567890abc", 0x1234567890abcLL}};
    for (const auto& c : cases) {
        // Setting 99 first shows that each call resets outint instead of adding to the last
        // result.
        Kvel_Systems::outint = 99;  // each call starts again from 0
        Kvel_Systems::hexstr_to_decint(QString::fromLatin1(c.text));
        EXPECT_EQ(Kvel_Systems::outint, c.value) << c.text;
    }
    // Valid input logs nothing.
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(HexConversion, LogsEachBadCharacterAndStaysAByte) {
    const struct {
        const char* text;
        int badCharacters;
    } cases[] = {{"G1", 1}, {"1G", 1}, {"zz", 2}, {"-1", 1}, {" f", 1}, {"\xF0\x9F\x98\x80" "1", 1}};
    int lines = 0;
    for (const auto& c : cases) {
        Kvel_Systems::hexstr_to_decint(QString::fromUtf8(c.text));
        // With bad characters only the range is checked, not an exact value.
        EXPECT_GE(Kvel_Systems::outint, 0) << c.text;
        EXPECT_LE(Kvel_Systems::outint, 255) << c.text;
        lines += c.badCharacters;
    }
    const QStringList log = logLines();
    EXPECT_EQ(log.size(), lines);
    // Every bad character adds the same error line.
    for (const QString& line : log) EXPECT_EQ(line, QStringLiteral("hexstr_to_decint conversion error"));
}

// Any length is sound: leading zeros cost nothing, and a value past the largest Int64 stays at
// that largest value (the log still names every bad character).
TEST_F(HexConversion, LongTextsStayInRange) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // 8000000000000000 is one past the largest qint64 and stays at it, forty leading zeros before
    // ff still give 255, and thirty f's followed by zz stay at the maximum while logging two
    // lines.
    const struct {
        QString text;
        qint64 value;
        int badCharacters;
    } cases[] = {
        {QString(20, u'F'), kMax, 0},
        {QStringLiteral("7FFFFFFFFFFFFFFF"), kMax, 0},
        {QStringLiteral("7ffffffffffffffe"), kMax - 1, 0},
        {QStringLiteral("8000000000000000"), kMax, 0},
        {QStringLiteral("fffffffffffff"), 0xfffffffffffffLL, 0},
        {QString(40, u'0') + QStringLiteral("ff"), 255, 0},
        {QString(30, u'f') + QStringLiteral("zz"), kMax, 2},
    };
    int lines = 0;
    for (const auto& c : cases) {
        Kvel_Systems::hexstr_to_decint(c.text);
        EXPECT_EQ(Kvel_Systems::outint, c.value) << c.text.toStdString();
        lines += c.badCharacters;
    }
    EXPECT_EQ(logLines().size(), lines);
}
