#include <gtest/gtest.h>

#include "dialogs/frm_eth.h"
#include "support/app_fixture.h"
#include "wireless/wifi_check_ip.h"

namespace {
struct DottedCase {
    const char* text;
    bool passes;
};

const DottedCase kCases[] = {
    {"192.168.1.20", true},
    {"10.0.0.1", true},
    {"0.0.0.0", true},
    {"255.255.255.255", true},
    {"256.1.1.1", false},
    {"1.2.3.256", false},
    {"1.2.3.-1", false},
    {"1.-2.3.4", false},
    {"1.2.3", false},
    {"1.2.3.", false},
    {"", false},
    {"localhost", false},
    {"1..2.3", true},     // an empty part counts as 0
    {"a.b.c.d", true},    // so does a part without a number
    {"010.1.1.1", true},  // leading zeros
    {"1.2.3.4.5", true},  // the fourth part's number is 4
    {"1.2.3.300.5", false},
    {"1.2.3.4 ", true},     // what follows a part's number does not count
    {" 1.2.3.4", true},     // blanks ahead of a number are skipped
    {"1.2.3.255.9", true},  // the fraction is dropped: 255
    {"1.2.3.-0.5", true},   // -0.5 drops to 0
    {"99999999999999999999.1.1.1", false},
    {"1e3.1.1.1", false},  // 1000
};

using DottedAddress = AppFixture;

TEST_F(DottedAddress, BothWindowsApplyTheSameRuleAndOnlyTheWirelessOneSpeaks) {
    const QString box =
        QStringLiteral("The IP Address is invalid.  Re-Enter it and click OK to continue.");
    for (const DottedCase& c : kCases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        messages.clear();
        EXPECT_EQ(frmEth::check_ip(text), c.passes);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(wifi_check_ip(text), c.passes);
        EXPECT_EQ(messages, c.passes ? QStringList() : QStringList{box});
    }
}
}  // namespace
