#include "app/app.h"
#include "main_window/frm_kvel.h"
#include "printer_link/kvel_systems.h"

int main(int argc, char** argv) {
    Kvel_Systems::initialise();
    App app(argc, argv);
    app.Event_Open();
    frmKvel::instance();
    return app.exec();
}
