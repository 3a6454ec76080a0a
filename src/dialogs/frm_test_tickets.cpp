#include "dialogs/frm_test_tickets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

FrmTestTickets::FrmTestTickets() {
    setObjectName(QStringLiteral("FrmTestTickets"));
    setWindowFlags(Qt::Window);
    auto make_option = [this](const char* name) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QString::fromLatin1(name));
        return o;
    };
    Option1 = make_option("Option1");
    Option2 = make_option("Option2");
    Option3 = make_option("Option3");
    Option4 = make_option("Option4");
    Option5 = make_option("Option5");
    Option6 = make_option("Option6");
    Option7 = make_option("Option7");
    Option8 = make_option("Option8");
    Option9 = make_option("Option9");
    Option10 = make_option("Option10");
    Option1->setChecked(true);
    TxtNum1 = new QLineEdit(this);
    TxtNum1->setObjectName(QStringLiteral("TxtNum1"));
    LblNum1 = new QLabel(QStringLiteral("Number of Tickets"), this);
    LblNum1->setObjectName(QStringLiteral("LblNum1"));
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
}

std::array<QRadioButton*, 10> FrmTestTickets::options() const {
    return {Option1, Option2, Option3, Option4, Option5,
            Option6, Option7, Option8, Option9, Option10};
}

void FrmTestTickets::Event_Open() {}

void FrmTestTickets::Show() {
    show();
    raise();
    activateWindow();
}

void FrmTestTickets::TxtNum1_TextChange() {}
void FrmTestTickets::CmdOK_Action() {}
void FrmTestTickets::CmdCancel_Action() {}
