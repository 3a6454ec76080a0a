#include <QLabel>
#include <QLineEdit>

#include "dialogs/frm_num.h"
#include "printer_link/kvel_systems.h"

namespace Kvel_Systems {

namespace {
// How the number dialog is laid out for one of the two flash-writing changes.
struct NumberSetup {
    const char* title;
    const char* secondLabel;
    bool secondVisible;
    qint64 selector;
};

// Leaves the masking of the first field and the format buttons as they are.
void prepare_number_dialog(const NumberSetup& s) {
    frmNum* d = frmNum::instance();
    d->setWindowTitle(QString::fromLatin1(s.title));
    d->LblNum1->setText(QStringLiteral("Current Serial #"));
    d->LblNum2->setText(QString::fromLatin1(s.secondLabel));
    d->LblNum1->setVisible(true);
    d->LblNum2->setVisible(s.secondVisible);
    d->TxtNum1->setText(QString());
    d->TxtNum2->setText(QString());
    d->TxtNum1->setVisible(true);
    d->TxtNum2->setVisible(s.secondVisible);
    formnum = s.selector;
    d->Show();
    d->TxtNum1->setFocus();
}
}  // namespace

void new_default() { prepare_number_dialog({"Establish New Default State", "", false, 18}); }

void new_sn() { prepare_number_dialog({"Change Serial Number", "New Serial #", true, 19}); }

}  // namespace Kvel_Systems
