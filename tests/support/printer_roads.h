#pragma once
// Puts the program's link on one road for a test: "IP" to a fake printer (the socket connected
// as the link code would leave it), or "USB" to a queue of the private CUPS server.
#include <QString>

class FakePrinter;

namespace roads {

// Connects the main window's socket to `fake` and sets the link state of road "IP".
// False when the connection could not be made.
bool linkTo(FakePrinter& fake);
// Makes a capture queue with a USB device URI and sets the link state of road "USB".
// Returns the queue's name.
QString linkToUsbQueue(const QString& name);

}  // namespace roads
