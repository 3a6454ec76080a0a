// The ticket files shipped beside the program: present, and well formed for their language.
#include <gtest/gtest.h>

#include <QtEndian>

#include "support/shipped.h"

namespace {
quint16 word_at(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}
}  // namespace

TEST(TicketFiles, SamplePictureIsAOneBitMonochromePcx) {
    const QByteArray pcx = shippedFile(QStringLiteral("sample_image.pcx"));
    ASSERT_GT(pcx.size(), 128);
    EXPECT_EQ(quint8(pcx[0]), 0x0A);  // ZSoft
    EXPECT_EQ(quint8(pcx[1]), 5);     // version 3.0
    EXPECT_EQ(quint8(pcx[2]), 1);     // run-length encoded
    EXPECT_EQ(quint8(pcx[3]), 1);     // one bit per pixel
    EXPECT_EQ(quint8(pcx[65]), 1);    // one plane
    const int width = word_at(pcx, 8) - word_at(pcx, 4) + 1;
    const int height = word_at(pcx, 10) - word_at(pcx, 6) + 1;
    const int bytesPerLine = word_at(pcx, 66);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(bytesPerLine % 2, 0);
    EXPECT_GE(bytesPerLine * 8, width);

    // The body decodes to exactly one picture, with no run crossing the end of the file.
    qsizetype decoded = 0;
    qsizetype at = 128;
    while (at < pcx.size()) {
        const quint8 b = quint8(pcx[at++]);
        if ((b & 0xC0) == 0xC0) {
            ASSERT_LT(at, pcx.size()) << "run count without a value at the end";
            decoded += b & 0x3F;
            ++at;
        } else {
            ++decoded;
        }
    }
    EXPECT_EQ(decoded, qsizetype(height) * bytesPerLine);
}

TEST(TicketFiles, PclPagesAreFramedByResets) {
    for (const char* name :
         {"pcl_ticket.prn", "pcl_stripe.prn", "pcl_config.txt", "pcl_ticket_alt.prn"}) {
        SCOPED_TRACE(name);
        const QByteArray page = shippedFile(QLatin1String(name));
        EXPECT_TRUE(page.startsWith("\033E"));
        EXPECT_TRUE(page.endsWith("\f\033E"));
        EXPECT_GT(page.size(), 4);
    }
}

TEST(TicketFiles, ConfigurationTicketIsOneQklTicket) {
    const QByteArray ticket = shippedFile(QStringLiteral("lang_config.txt"));
    EXPECT_TRUE(ticket.startsWith("<n>"));
    EXPECT_TRUE(ticket.endsWith("<p>"));
    EXPECT_EQ(ticket.count("<p>"), 1);
}
