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
// Set when a piece of the pending job could not be stored whole (spool not writable, disk
// full): the job is then dropped at its send instead of leaving with a hole in it.
inline bool job_damaged = false;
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
QByteArray Unicode(const QByteArray& text);
QByteArray read_file(const QString& shellPath);
// Runs the spooler: `command` is the command line as text (for the report), `arguments` the
// argument vector actually run, so no queue name or path can change what runs.
QByteArray Shell_USB(const QString& command, const QStringList& arguments);
void Send_Known_File(const QString& shellPath);
void Send_File();
// Where the pending job lives: "temp.tmp" in the Documents folder.
QString spool_file_path();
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
// Guard on the copy count: more than kMaxCopies copies, or a job of more than kMaxJobBytes (or
// more than the spool folder's free space), is refused with a log line and nothing is queued.
// 100 copies of the PCX ticket are 200 spooler runs, some 15 s; the network road holds a whole
// job in memory.
inline constexpr qint64 kMaxCopies = 100;
inline constexpr qint64 kMaxJobBytes = qint64(256) << 20;
bool copies_allowed(qint64 bytesPerCopy = 0);
// Copy `copy` is due while it is within Num_Copies (read afresh) and the guard's bound.
bool copy_due(qint64 copy);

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
