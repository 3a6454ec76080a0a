#pragma once
// Fresh program state for each test: module properties, start-up preparation, a new main
// window, an empty spool, and every platform seam answered by the test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

class frmKvel;

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    frmKvel* window() const;
    // The log as lines (each display_msg call ends one line).
    QStringList logLines() const;
    // The pending job, or an empty array when there is none.
    QByteArray spoolBytes() const;

    // Texts of the message boxes shown so far.
    QStringList messages;
};
