#pragma once
// Files and expected jobs for the download tests.
#include <QByteArray>
#include <QString>

#include "support/test_files.h"

// `n` bytes running through every value 0, 1, ..., 255, 0, 1, ...
QByteArray patternBytes(qsizetype n);

// What Enable_Flash queues, taken from a spool of its own (the pending job is left as it was).
QByteArray queuedFlashSequence();

// The firmware or font job for a file holding `body`, as the printer must receive it. With
// `usbBlanks` the three short tags carry the USB road's 32 blanks; the body never does.
QByteArray codeFontJob(const QByteArray& kind, const QByteArray& body, bool usbBlanks);
