#pragma once
// Kvel_Systems: the printer link and command engine. One set of shared state for the whole run
// and the routines that use it: every byte for the printer is appended to the pending job (the
// spool file "temp.tmp" in the Documents folder) by Transmit, which delivers the job through
// the print queue (lpr, road "USB") or over the main window's TCP socket to port 9100 (road
// "IP"). Replies are decoded into log lines; the status routines drive the one-word
// connection-status field. Everything runs on the GUI thread; the waits pump the event loop.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <memory>
#include <optional>

#include "platform/shell_runner.h"

class QFile;

namespace Kvel_Systems {

// Link state.
inline QString Current_Port;
inline QString Printer_Name;
inline QString Serial_Number;
inline QString IP_Address;
inline bool TCP_Flag = false;
// Spooler command and its last run.
inline QString executable;
inline QString outgoing;
inline QByteArray incoming;
inline std::unique_ptr<platform::ShellRunner> Kvel;
inline QString shell_path;
inline QString file_name;
// Why the pending job is damaged: the first piece that could not be stored whole (spool not
// writable, disk full). A damaged job is dropped at its send instead of leaving with a hole in
// it.
inline QString job_damage;
inline bool job_damaged() { return !job_damage.isEmpty(); }
// Why the job of the last send did not leave (dropped, refused by the spooler, no connection);
// empty when it left, or stays pending on a road that keeps jobs. Transmit returns nothing, so
// a routine whose closing line depends on the delivery reads it right after its send.
inline QString job_not_sent;
// Job settings and selectors.
inline bool quick_mode = false;
inline qint64 Num_Copies = 1;
inline QString path = QStringLiteral("<P1>");
inline QString graphics_file_type = QStringLiteral("pcx");
inline qint64 formnum = 0;
inline qint64 choice = 0;
// Scratch of the wireless window and the Ethernet dialog.
inline double Length = 0;
inline qint64 outint = 0;
inline QString SubnetAddress;
inline QString SubnetIndex;
// Status colours, given their values when the main window opens.
inline QColor Green = QColor(0, 0, 0);
inline QColor Red = QColor(0, 0, 0);
inline QColor Yellow = QColor(0, 0, 0);
inline QColor Magenta = QColor(0, 0, 0);

// Gives every property its initial value (start-up, and a fresh state for each test).
void initialise();
void hexstr_to_decint(const QString& text);

// Job transport. The short-piece rule of the "USB" road counts characters of text (a UTF-8
// character once, any other byte once); a caller passing raw bytes (read from a file, or taken
// from the byte table) says so, and they count one per byte.
enum class Piece { Text, Bytes };
void Transmit(const QByteArray& data, qint64 mode, bool send, Piece kind = Piece::Text);
void Transmit_Unicode(const QByteArray& data, qint64 mode, bool send);
// Ends a routine whose job (a download, a flash change) did not leave, after its send: nothing
// reached the printer, so no restart is waited for. The log gives `failed`, job_not_sent and a
// full stop, and the status goes back to "Ready".
void end_unsent_job(const QString& failed);
QByteArray Unicode(const QByteArray& text);
QByteArray read_file(const QString& shellPath);
// Runs the spooler: `command` is the command line as text (for the report), `arguments` the
// argument vector actually run, so no queue name or path can change what runs.
QByteArray Shell_USB(const QString& command, const QStringList& arguments);
void Send_Known_File(const QString& shellPath);
void Send_File();
// Where the pending job lives: "temp.tmp" in the Documents folder.
QString spool_file_path();
// The spool is opened only here. Its name is never followed as a link, nothing found there can
// block the call (a named pipe, a device), and only a regular file of this user's own with no
// other name is taken; one that is not owner-only is made so. Each use first claims the spool
// for this run of the program (claim_spool), so two running copies never mix their jobs.
enum class SpoolUse { Append, ReadBack };
struct OpenedSpool {
    std::unique_ptr<QFile> file;  // null when refused, or for ReadBack when absent
    QString refusal;              // why it was refused ("<path> is a symbolic link", ...)
};
OpenedSpool open_spool(SpoolUse use);
// Deletes the spool, or empties it when it cannot be deleted, under the same checks: what they
// refuse, or another copy's spool, is left as it is. Empty, or why the spool had to stay whole.
QString remove_spool();
// The claim is a lock file beside the spool ("temp.tmp.lock"), held from start-up, or from the
// first use of the spool, until the program ends. Empty when held, else why not.
QString claim_spool();
// Marks the pending job as damaged (see job_damage), keeping the first reason; `why` is never
// empty.
void damage_job(const QString& why);
// The spool opened to append pieces; null when it cannot be, which is logged with the reason
// and damages the job.
std::unique_ptr<QFile> spool_for_pieces();
// A piece that could not be written whole: logged, and the job damaged.
void piece_not_stored();
// A download's body pieces: each appended to the pending job exactly as given, never sent.
// Unlike Transmit it adds no 32-blank prefix on the USB road, because the download's length and
// check tags count the file's bytes alone. The spool stays open (buffered) while the body is
// written, so a large file costs a few large writes; nothing else may queue meanwhile. Spool
// failures are logged once, with Transmit's lines.
class BodyPieces {
public:
    BodyPieces();
    ~BodyPieces();
    BodyPieces(const BodyPieces&) = delete;
    BodyPieces& operator=(const BodyPieces&) = delete;
    void append(QByteArrayView piece);

private:
    std::unique_ptr<QFile> spool_;
};

// Printer selection and link.
QString Find_Kvel_Printer();
void Open_TCP();
void Close_TCP();
void Open_USB();
void Close_USB();

// Message log, status decoding and connection status.
void display_msg(const QString& text);
// How many lines the log holds (the notice of removed lines aside), and its last line.
qsizetype log_line_count();
QString last_log_line();
void Establish_Status(const QByteArray& reply);
// Where the next slice of `reply` from `from` ends when a long reply is decoded a slice at a
// time: after at most `most` bytes, just after a byte that is not text, so no text run is split
// and the slices log exactly the lines of the whole. A longer run is taken whole, with the byte
// that ends it.
qsizetype reply_slice_end(const QByteArray& reply, qsizetype from, qsizetype most);
void printer_busy();
void printer_prepare();
void printer_download();
void printer_update();
void printer_initialize();
void printer_ready();
void printer_no_connection();
void Enable_Operations(bool on);
// Operation hold: while a firmware or font download's job is pending, the operation list stays
// disabled so that no other operation's send carries the download's pieces away. The state
// Enable_Operations asks for meanwhile is kept and applied when the hold ends.
void hold_operations();
void release_operations();
// The operation list's enabled state as the gate wants it: applied at once unless held.
void set_operations_enabled(bool on);
// "Pick A Printer" is held while a pick runs: its connect wait lets the event loop run, and a
// pick started inside it would leave the field, the link and the log telling of different
// printers. It is held during an operation hold too.
void hold_pick(bool on);

// Test tickets and file sends.
void Standard();
void Noline();
void Standard_Newline();
void Standard_Pelkora();
void Config_Test();
void pcx_test(const QString& file);
void Other_test();
void pcl_test(const QString& file);
void Print_Graphics(const QString& shellPath);
void Download_file(const QString& path, qint64 pathMode);
// Guards on the copy count. Each returns how many copies the send may make, or nullopt after
// its refusal line (nothing is queued then).
// A send that is one job (the QKL tickets, the configuration ticket, a graphics print, a file
// send) is bounded only by its size: at most kMaxJobBytes, and no more than the spool folder's
// free space (the network road holds a whole job in memory).
inline constexpr qint64 kMaxJobBytes = qint64(256) << 20;
std::optional<qint64> copies_for_one_job(qint64 bytesPerCopy);
// A ticket that sends every copy as jobs of its own blocks the window for all of them. On the
// "USB" road each job is a run of the spooler: one run through the print queue measured some
// 10 ms (9 to 15 ms on a loaded 8-core machine against the private CUPS server), so 500 runs
// keep the window blocked for about five seconds.
// The bound is kMaxSpoolerRuns / runsPerCopy copies.
inline constexpr qint64 kMaxSpoolerRuns = 500;
std::optional<qint64> copies_for_spooler_runs(qint64 runsPerCopy);
// Copy `copy` is due while it is within Num_Copies (read afresh: a send may let the event loop
// run) and within `allowed`, what the guard gave.
inline bool copy_due(qint64 copy, qint64 allowed) { return copy <= Num_Copies && copy <= allowed; }

// Downloads.
void Download_Code_Font(const QString& kind);
void Download_ttf_file();
void Download_Graphics(const QString& shellPath);

// Flash-write enabling.
void Enable_Flash();
void Enable_Flash_Unicode();

// Serial-number and default-state set-up of the number dialog.
void new_default();
void new_sn();

}  // namespace Kvel_Systems
