#pragma once
// Picking a CUPS print queue: the system print dialog chooses the queue, libcups tells its
// device URI and make-and-model. Nothing above src/platform/ includes <cups/...>.
#include <QString>
#include <functional>
#include <optional>

namespace platform {

struct PrintQueueFacts {
    QString name;          // the queue identifier, the destination of lpr -P
    QString deviceUri;     // "" when CUPS knows none
    QString makeAndModel;  // "" when CUPS knows none
};

class PrintQueue {
public:
    // Shows QPrintDialog; the chosen queue's name, or nullopt when the operator cancels.
    static std::optional<QString> choose();
    // What libcups knows of the queue (empty URI and model when it knows nothing).
    static PrintQueueFacts lookup(const QString& queueName);

    // Test seam: replaces the dialog step; pass nullptr to show the real dialog again.
    using Chooser = std::function<std::optional<QString>()>;
    static void setChooser(Chooser chooser);
};

}  // namespace platform
