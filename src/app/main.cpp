#include "app/app.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"

int main(int argc, char** argv) {
    Kvel_Systems::initialise();
    App app(argc, argv);
    app.Event_Open();
    frmKvel::instance();
    // The first copy of the program to start holds the spool for its run; a later copy says at
    // once why it cannot send.
    if (const QString why = Kvel_Systems::claim_spool(); !why.isEmpty())
        Kvel_Systems::display_msg(QStringLiteral("Cannot send to the printer: ") + why);
    return app.exec();
}
