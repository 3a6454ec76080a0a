#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/frm_num.h"
#include "printer_link/kvel_systems.h"
#include "support/app_fixture.h"

namespace {
struct Layout {
    QString title;
    QString label2;
    bool secondVisible;
    qint64 selector;
};

void expect_layout(const Layout& want) {
    frmNum* d = frmNum::instance();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), want.title);
    EXPECT_EQ(d->LblNum1->text(), QStringLiteral("Current Serial #"));
    EXPECT_EQ(d->LblNum2->text(), want.label2);
    EXPECT_TRUE(d->LblNum1->isVisible());
    EXPECT_EQ(d->LblNum2->isVisible(), want.secondVisible);
    EXPECT_TRUE(d->TxtNum1->isVisible());
    EXPECT_EQ(d->TxtNum2->isVisible(), want.secondVisible);
    EXPECT_TRUE(d->TxtNum1->text().isEmpty());
    EXPECT_TRUE(d->TxtNum2->text().isEmpty());
    EXPECT_EQ(Kvel_Systems::formnum, want.selector);
    // The dialog's focus widget takes the keys whenever the window is active.
    EXPECT_EQ(d->focusWidget(), d->TxtNum1);
}

const Layout kDefaultState{QStringLiteral("Establish New Default State"), QString(), false, 18};
const Layout kSerialNumber{QStringLiteral("Change Serial Number"), QStringLiteral("New Serial #"),
                           true, 19};
}  // namespace

using NumberDialogSetup = AppFixture;

TEST_F(NumberDialogSetup, NewDefaultCreatesTheDialogWithOneEmptyField) {
    ASSERT_FALSE(frmNum::exists());
    Kvel_Systems::new_default();
    expect_layout(kDefaultState);
}

// In the distributor-password step the first field is masked and holds text; the set-ups empty
// and re-title the dialog but leave the masking and the format choice alone, and the last
// set-up decides the layout and the selector.
TEST_F(NumberDialogSetup, SetUpsFollowEachOtherAndLeaveMaskingAndFormatAlone) {
    frmNum* d = frmNum::instance();
    d->TxtNum1->setEchoMode(QLineEdit::Password);
    d->TxtNum1->setText(QStringLiteral("secret"));
    d->TxtNum2->setText(QStringLiteral("42"));
    d->OptUnicode->setChecked(true);
    d->Show();
    d->TxtNum2->setFocus();

    Kvel_Systems::new_default();
    expect_layout(kDefaultState);
    d->hide();  // as the dialog's OK does before new_sn
    d->TxtNum1->setText(QStringLiteral("secret"));
    d->CmdOK->setFocus();
    Kvel_Systems::new_sn();
    expect_layout(kSerialNumber);
    Kvel_Systems::new_default();
    expect_layout(kDefaultState);

    EXPECT_EQ(d->TxtNum1->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(d->OptUnicode->isChecked());
    EXPECT_FALSE(d->OptAscii->isChecked());
}
