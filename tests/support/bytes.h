#pragma once
// Byte comparison that shows where two byte strings part: the offset and a hex window around it.
#include <gtest/gtest.h>

#include <QByteArray>

::testing::AssertionResult BytesEqual(const QByteArray& expected, const QByteArray& actual);

#define EXPECT_BYTES(expected, actual) EXPECT_TRUE(BytesEqual((expected), (actual)))
#define ASSERT_BYTES(expected, actual) ASSERT_TRUE(BytesEqual((expected), (actual)))
