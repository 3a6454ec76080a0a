#pragma once
// The application object: the byte table, start-up preparation and the timed pause.
#include <QApplication>
#include <QByteArray>

// The application folder in shell form, cut from the shell path of "temp.tmp" inside it:
// without its leading "/" and without the "/" before the file name.
QString shell_path_from(const QString& tempFileShellPath);

class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    static App* instance() { return static_cast<App*>(QCoreApplication::instance()); }

    // Fills the byte table, removes a stale "temp.tmp" beside the program, creates the
    // spooler runner and stores the application folder in shell form.
    void Event_Open();
    // Waits `seconds` (in ticks of 1/60 s) while the event loop keeps running.
    void pause(qint64 seconds);
    void wifi_setup();
    void specialhead_setup();

    // The one-byte string of value i (0 to 255) from the byte table.
    QByteArray byte(int i) const { return Ascii_Table.mid(i, 1); }

    QByteArray Ascii_Table;
};
