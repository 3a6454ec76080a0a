#pragma once
// The wireless window's address check: the dotted four-part rule, with its own box on failure.
#include <QString>

// True when `text` passes; otherwise shows "The IP Address is invalid.  Re-Enter it and click
// OK to continue." once and returns false after the operator dismissed it.
bool wifi_check_ip(const QString& text);
