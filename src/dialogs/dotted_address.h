#pragma once
// The loose dotted four-part check that the Ethernet and wireless windows apply to a typed
// IPv4 address before it goes into a printer command.
#include <QString>

namespace dialogs {

// The text is cut at its first three dots (all three needed, the fourth part not empty); each
// part's leading number, fraction dropped, must lie in 0..255. A part without a number counts
// as 0, and anything after a part's number (further dots included) is ignored.
bool is_dotted_address(const QString& text);

}  // namespace dialogs
