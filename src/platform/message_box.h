#pragma once
// Modal OK-only message box. Tests install a recorder that takes the text and returns at once.
#include <QString>
#include <functional>

namespace platform {

class MessageBox {
public:
    using Recorder = std::function<void(const QString&)>;
    static void show(const QString& text);
    static void setRecorder(Recorder recorder);
    static void resetRecorder();
};

}  // namespace platform
