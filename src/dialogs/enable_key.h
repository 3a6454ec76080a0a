#pragma once
#include <QByteArray>

// The enable key of the serial-number and default-state job, sent as "<n><ek" + key + ">"
// ahead of the flash-write enabling sequence.
//
// Printer-side contract: with S its current serial number (0 to 999999), the printer takes the
// flash change that follows only when the key reads as (S * 7919 + 104729) mod 999983, written
// in plain decimal digits without leading zeros.
//
// `currentSerial` is the typed number; its whole part is folded into 0..999999 first, so a
// mistyped current serial number still gives a key (which the printer then refuses).
QByteArray enable_key(double currentSerial);
