// Choosing a print queue in the real QPrintDialog and asking libcups about it, against the
// private CUPS server.
#include "platform/print_queue.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "support/private_cups.h"

namespace {
// Default make-and-model for queues this fixture adds; lookups are expected to return this text
// unchanged.
const QString kModel = QStringLiteral("Kvel Systems QK46");
}

class PrintQueueTest : public AppFixture {
protected:
    // Skips rather than fails when the private server is absent, so the suite can run outside
    // CTest.
    void SetUp() override {
        AppFixture::SetUp();
        if (!PrivateCups::available()) GTEST_SKIP() << "no private CUPS server (run under CTest)";
    }
    void TearDown() override {
        // Removes every queue this test added before AppFixture tears down, so later tests see
        // only their own queues.
        for (const QString& q : queues) PrivateCups::removeQueue(q);
        AppFixture::TearDown();
    }
    QString addQueue(const QString& name, const QString& uri, const QString& model = kModel) {
        queues << PrivateCups::addQueue(name, uri, model);
        // Returns the name PrivateCups gave the queue, which tests must use in place of the
        // requested name.
        return queues.last();
    }
    QStringList queues;
};

TEST_F(PrintQueueTest, LookupGivesDeviceUriAndMakeAndModel) {
    struct Row {
        QString uri;
        QString model;
    };
    // Four schemes, one with a different model, show that deviceUri and makeAndModel are read per
    // queue rather than shared.
    const Row rows[] = {
        {QStringLiteral("usb://Kvel/Printer?serial=12345"), kModel},
        {QStringLiteral("socket://127.0.0.9:9100"), QStringLiteral("Kvel Systems QK82 Label")},
        {QStringLiteral("ipp://127.0.0.9:631/ipp/print"), kModel},
        {QStringLiteral("lpd://127.0.0.9/queue"), kModel},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.uri.toStdString());
        // n keeps the queue names apart: lookup0 through lookup3.
        const QString queue = addQueue(QStringLiteral("lookup%1").arg(n++), row.uri, row.model);
        const platform::PrintQueueFacts facts = platform::PrintQueue::lookup(queue);
        EXPECT_EQ(facts.name, queue);
        EXPECT_EQ(facts.deviceUri, row.uri);
        EXPECT_EQ(facts.makeAndModel, row.model);
    }
}

TEST_F(PrintQueueTest, UnknownQueueGivesEmptyFacts) {
    // An empty name is tried as well. Both names must come back unchanged, with empty deviceUri
    // and makeAndModel.
    for (const QString& name : {QStringLiteral("no_such_queue"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        const platform::PrintQueueFacts facts = platform::PrintQueue::lookup(name);
        EXPECT_EQ(facts.name, name);
        EXPECT_TRUE(facts.deviceUri.isEmpty());
        EXPECT_TRUE(facts.makeAndModel.isEmpty());
    }
}

TEST_F(PrintQueueTest, RealDialogChoosesAQueueOrCancels) {
    addQueue(QStringLiteral("first"), QStringLiteral("usb://Kvel/Printer?serial=1"));
    const QString second = addQueue(QStringLiteral("second"), QStringLiteral("socket://127.0.0.9"));

    // The choice is set before choose() because choose() runs the modal dialog to its end before
    // returning.
    PrintDialogDriver::chooseNext(second);
    EXPECT_EQ(platform::PrintQueue::choose(), std::optional<QString>(second));

    PrintDialogDriver::cancelNext();
    EXPECT_EQ(platform::PrintQueue::choose(), std::nullopt);
}

// Qt would add a PDF file entry whose "printer name" is empty: only queues are offered.
TEST_F(PrintQueueTest, RealDialogOffersNoFileOutput) {
    // The block passes only if it records a non-fatal failure whose message contains "not in the
    // print dialog", which the driver is expected to raise. With no file entry to select, choose()
    // must also give nullopt.
    EXPECT_NONFATAL_FAILURE(
        {
            PrintDialogDriver::chooseNext(QStringLiteral("Print to File (PDF)"));
            EXPECT_EQ(platform::PrintQueue::choose(), std::nullopt);
        },
        "not in the print dialog");
}
