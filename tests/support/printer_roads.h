#pragma once
// Puts the program's link on road "IP" for a test: to a fake printer, the socket connected as
// the link code would leave it. Road "USB" is UsbRoad's.
#include <QString>

class FakePrinter;

namespace roads {

// Connects the main window's socket to `fake` and sets the link state of road "IP".
// False when the connection could not be made.
bool linkTo(FakePrinter& fake);

}  // namespace roads
