/*
 * Accepts a dotted address as it is; any other text shows the invalid-address box and yields
 * false.
 */
#include "wireless/wifi_check_ip.h"

#include "dialogs/dotted_address.h"
#include "platform/message_box.h"

bool wifi_check_ip(const QString& text) {
    if (dialogs::is_dotted_address(text)) return true;
    platform::MessageBox::show(
        QStringLiteral("The IP Address is invalid.  Re-Enter it and click OK to continue."));
    return false;
}
