#pragma once
// The "IP" road to a fake printer: the main window's socket connected to it, as a picked
// network printer leaves it.
class FakePrinter;

// False when the socket did not connect in time.
bool open_tcp_road(FakePrinter& printer);
