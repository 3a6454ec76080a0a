/*
 * Checks the main window's starting state: nineteen operation rows, the list disabled, and "No
 * Connection" shown.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "main_window/frm_kvel.h"
#include "support/app_fixture.h"

using MainWindowSmoke = AppFixture;

TEST_F(MainWindowSmoke, OpensWithNineteenDisabledRows) {
    EXPECT_EQ(window()->LstOperations->count(), 19);
    EXPECT_FALSE(window()->LstOperations->isEnabled());
    EXPECT_EQ(window()->Txtready->text(), QStringLiteral("No Connection"));
}
