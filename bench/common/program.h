#pragma once
// The program's objects as its main() makes them, for a benchmark process: a private HOME (so
// the spool file is the benchmark's own), the offscreen platform unless told otherwise, the
// application object, the module state and the main window.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class App;

namespace bench {

class Program {
public:
    Program(int& argc, char** argv);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QString home() const { return home_; }

private:
    QString home_;
    std::unique_ptr<App> app_;
};

// Road "IP" with the main window's socket connected to port 9100 of `address`; false when the
// connection did not come up within 10 s.
bool link_to(const QString& address);
// Runs the event loop until `done` holds; false when `timeoutMs` passed first.
bool pump_until(const std::function<bool()>& done, int timeoutMs);
// `size` bytes running through every byte value.
QByteArray payload(qsizetype size);
// Writes `size` bytes of payload to `path`.
bool write_file(const QString& path, qsizetype size);

}  // namespace bench
