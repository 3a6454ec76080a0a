/*
 * Switches the link port to PAR after the base fixture's setup has run.
 */
#include "support/spool_fixture.h"

#include "printer_link/kvel_systems.h"

void SpoolFixture::SetUp() {
    AppFixture::SetUp();
    Kvel_Systems::Current_Port = QStringLiteral("PAR");
}
