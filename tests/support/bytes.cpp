/*
 * Builds a gtest assertion that compares two byte arrays and, on a mismatch, reports the first
 * differing offset with a hex window around it on each side.
 */
#include "support/bytes.h"

#include <algorithm>
#include <string>

namespace {
std::string hex_window(const QByteArray& bytes, qsizetype at) {
    // Up to 8 bytes on each side, clipped to the array. For example, offset 3 in a 20-byte array
    // shows bytes 0 to 10.
    const qsizetype from = std::max<qsizetype>(0, at - 8);
    const qsizetype to = std::min<qsizetype>(bytes.size(), at + 8);
    std::string out;
    char buf[8];
    for (qsizetype i = from; i < to; ++i) {
        // The byte at the offset appears as "[41]", the others as " 41 "; 8 chars hold either form
        // plus its terminator.
        std::snprintf(buf, sizeof buf, i == at ? "[%02X]" : " %02X ",
                      static_cast<unsigned char>(bytes[i]));
        out += buf;
    }
    return out;
}
}  // namespace

::testing::AssertionResult BytesEqual(const QByteArray& expected, const QByteArray& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    return ::testing::AssertionFailure()
           << "bytes differ at offset " << at << " (expected " << expected.size()
           << " bytes, got " << actual.size() << ")\n  expected:" << hex_window(expected, at)
           << "\n  actual:  " << hex_window(actual, at);
}
