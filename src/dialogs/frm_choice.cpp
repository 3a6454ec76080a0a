#include "dialogs/frm_choice.h"

#include <QPushButton>
#include <QRadioButton>

frmChoice::frmChoice() {
    setObjectName(QStringLiteral("frmChoice"));
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Untitled"));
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
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
}

std::array<QRadioButton*, 10> frmChoice::options() const {
    return {Option1, Option2, Option3, Option4, Option5,
            Option6, Option7, Option8, Option9, Option10};
}

void frmChoice::Event_Open() {}

void frmChoice::Show() {
    show();
    raise();
    activateWindow();
}

void frmChoice::CmdOK_Action() {}
void frmChoice::CmdCancel_Action() {}
