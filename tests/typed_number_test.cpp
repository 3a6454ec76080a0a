#include "dialogs/typed_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "dialogs/enable_key.h"

TEST(TypedNumber, ReadsTheLeadingNumberAsStrtodInTheCLocale) {
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"65", 65},
        {"65.9", 65.9},
        {"-0.5", -0.5},
        {"", 0},
        {"  \t 12", 12},
        {"+7", 7},
        {"12a", 12},
        {"1e3", 1000},
        {"1E+2x", 100},
        {"2.5e-1", 0.25},
        {"1e", 1},
        {"1e+", 1},
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"abc", 0},
        {"0x1A", 0},
        {"inf", 0},
        {"nan", 0},
        {"2,5", 2},
        {"- 3", 0},
        {"007", 7},
        {"1 000", 1},
        {"\xC2\xA0"
         "5",
         0},
    };
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(typed_number(QString::fromUtf8(r.text)), r.value) << r.text;
    EXPECT_TRUE(std::isinf(typed_number(QStringLiteral("1e999"))));
}

// The system locale may use a decimal comma; the fields still read "2.5" as two and a half.
TEST(TypedNumber, IgnoresTheSystemLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
    EXPECT_DOUBLE_EQ(typed_number(QStringLiteral("2.5")), 2.5);
    EXPECT_DOUBLE_EQ(typed_number(QStringLiteral("2,5")), 2);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TypedNumber, WholeNumberDropsTheFractionTowardZeroWithinSixtyFourBits) {
    EXPECT_EQ(whole_number(2.9), 2);
    EXPECT_EQ(whole_number(-2.9), -2);
    EXPECT_EQ(whole_number(-0.5), 0);
    EXPECT_EQ(whole_number(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(whole_number(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(whole_number(-1e19), std::nullopt);
    EXPECT_EQ(whole_number(INFINITY), std::nullopt);
}

// The printer computes the same key from its own serial number: these values are the contract.
TEST(EnableKey, FixedValuesOfThePrinterContract) {
    EXPECT_EQ(enable_key(0), "104729");
    EXPECT_EQ(enable_key(123), "78783");
    EXPECT_EQ(enable_key(123.9), "78783");
    EXPECT_EQ(enable_key(999999), "231433");
    // A mistyped current serial number is folded into six digits, never refused.
    EXPECT_EQ(enable_key(-1), "231433");
    EXPECT_EQ(enable_key(1000123), "78783");
    EXPECT_EQ(enable_key(INFINITY), "104729");
}
