/*
 * Builds the main window and handles its opening, closing and simple button actions. The
 * constructor sets up the shared menu bar and a fixed 650 by 494 content area, then calls
 * CreateControls to place the buttons, operation list, log, status and printer fields and to
 * connect them and the socket's signals to the frmKvel handlers. Only after that does it fix the
 * window's size and show the window. Event_Open fills the operation list from kOperations and sets
 * the Kvel_Systems colours, command string and no-connection state. Event_Close, reached through
 * closeEvent, closes whichever link has an address or serial number recorded and asks the program
 * to quit.
 */
#include "main_window/frm_kvel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/window_parts.h"
#include "main_window/menu_bar.h"
#include "main_window/operation_table.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "platform/ticks.h"
#include "platform/tcp_socket.h"
#include "printer_link/kvel_systems.h"

namespace {
// The text colour of every label made by label() below.
const QColor kBlue(0, 0, 255);

// The window's controls carry tooltips, which the dialogs' helpers leave to the caller.
template <class T>
T* place(QWidget* parent, const char* name, int left, int top, int width, int height,
         const QString& tooltip, int points, bool bold) {
    // dialogs::place creates and positions the widget with its font size and weight; this wrapper
    // only adds the tooltip, and an empty one leaves the control without a tooltip.
    T* w = dialogs::place<T>(parent, name, QRect(left, top, width, height), points, bold);
    w->setToolTip(tooltip);
    return w;
}

// Same as place, for push buttons, whose caption is set by the dialogs helper.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
                    int h, const QString& tooltip, int points, bool bold) {
    QPushButton* b = dialogs::push_button(parent, name, caption, QRect(l, t, w, h), points, bold);
    b->setToolTip(tooltip);
    return b;
}

// Labels are never bold and always vertically centred; the alignment given only chooses the
// horizontal placement.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
              int h, const QString& tooltip, int points, Qt::Alignment align) {
    auto* lab = place<QLabel>(parent, name, l, t, w, h, tooltip, points, false);
    lab->setText(caption);
    lab->setAlignment(align | Qt::AlignVCenter);
    QPalette pal = lab->palette();
    pal.setColor(QPalette::WindowText, kBlue);
    lab->setPalette(pal);
    return lab;
}
}  // namespace

frmKvel::frmKvel() {
    setObjectName(QStringLiteral("frmKvel"));
    // MenuBar1::instance creates the shared bar on first use and returns the same one afterwards;
    // the window shows that bar rather than building its own.
    setMenuBar(MenuBar1::instance());
    setWindowTitle(kTitle);
    setWindowFlags(dialogs::kDocumentWindowFlags);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(650, 494);
    dialogs::set_background(content, 14, 175, 255);
    setCentralWidget(content);
    CreateControls();
    // This must come after CreateControls and setCentralWidget, so the size hint covers the 650 by
    // 494 content plus the menu bar; the window then cannot be resized.
    setFixedSize(sizeHint());
    // The window shows itself as soon as it is built; Event_Open still has to be called to fill
    // the operation list.
    show();
}

void frmKvel::CreateControls() {
    QWidget* c = centralWidget();
    PushButton1 = button(c, "PushButton1", QStringLiteral("Preview a text file"), 11, 49, 118, 21,
                         QStringLiteral("Preview a text file on the screen before sending it to the printer."),
                         10, true);
    // Placed at x 700, beyond the 650-wide content, and also hidden and disabled, so its handler
    // can never be reached from the window.
    Print_Text_File = button(c, "Print_Text_File", QStringLiteral("Print Text File 4"), 700, 140,
                             77, 18, QString(), 0, false);
    Print_Text_File->setEnabled(false);
    Print_Text_File->setVisible(false);
    Print_Text_File1 = button(c, "Print_Text_File1", QStringLiteral("Print Text File 7"), 700, 38,
                              78, 20, QString(), 0, false);
    Print_Text_File1->setEnabled(false);
    Print_Text_File1->setVisible(false);

    // The operation list starts disabled; its rows are added later by Event_Open.
    LstOperations = place<QComboBox>(c, "LstOperations", 291, 18, 182, 21,
                                     QStringLiteral("Choose a printer test function to perform"),
                                     11, false);
    // Editable but with NoInsert and no completer, so typed text never adds a row or picks one by
    // completion.
    LstOperations->setEditable(true);
    LstOperations->setInsertPolicy(QComboBox::NoInsert);
    LstOperations->setCompleter(nullptr);
    LstOperations->setEnabled(false);
    dialogs::rows_by_pick_only(LstOperations);

    StaticText3 = label(c, "StaticText3", QStringLiteral("Select Printer Operation"), 291, 0, 182,
                        14, QStringLiteral("Choose a printer function"), 11, Qt::AlignHCenter);
    cmd_scan = button(c, "cmd_scan", QStringLiteral("Printer Scan"), 291, 49, 106, 22,
                      QStringLiteral("Scan for Kvel Systems USB printers"), 10, true);
    cmd_scan->setEnabled(false);
    cmd_scan->setVisible(false);
    cmd_pick = button(c, "cmd_pick", QStringLiteral("Pick A Printer"), 11, 18, 118, 22,
                      QStringLiteral("Pick a Kvel Systems printer from the printer drivers list."),
                      10, true);

    // The log; Tab moves focus instead of inserting a tab character.
    TxtMsg = place<QPlainTextEdit>(c, "TxtMsg", 11, 84, 626, 355, QString(), 11, false);
    TxtMsg->setTabChangesFocus(true);
    TxtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtMsg->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A line may break anywhere: looking for a word boundary that never comes made laying out
    // one long unbroken reply cost the square of its length.
    TxtMsg->setWordWrapMode(QTextOption::WrapAnywhere);
    dialogs::set_white_field(TxtMsg);
    {
        // The selection is hidden while the log has no focus.
        QPalette p = TxtMsg->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        TxtMsg->setPalette(p);
    }

    CmdRead = button(c, "CmdRead", QStringLiteral("Read Buffer"), 155, 48, 115, 22,
                     QStringLiteral("Perform read of printer buffer for any possible return data."),
                     10, true);
    CmdRead->setEnabled(false);
    CmdClear = button(c, "CmdClear", QStringLiteral("Clear Screen"), 155, 17, 115, 22,
                      QStringLiteral("Clear Screen below"), 10, true);

    // The connection status field is disabled, so the user cannot edit it.
    Txtready = place<QLineEdit>(c, "Txtready", 502, 17, 128, 22, QString(), 11, true);
    Txtready->setAlignment(Qt::AlignCenter);
    Txtready->setEnabled(false);
    dialogs::set_white_field(Txtready);
    {
        QPalette p = Txtready->palette();
        // Without this, disabled text would be drawn greyed; black keeps the status readable.
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        Txtready->setPalette(p);
    }

    StaticText4 = label(c, "StaticText4", QStringLiteral("Connection Status\r"), 502, 0, 128, 14,
                        QString(), 11, Qt::AlignHCenter);
    current_printer = place<QLineEdit>(c, "current_printer", 155, 452, 482, 22, QString(), 0, false);
    dialogs::set_white_field(current_printer);
    StaticText1 = label(c, "StaticText1", QStringLiteral("Current Printer Driver"), 11, 452, 139, 22,
                        QString(), 0, Qt::AlignLeft);
    PushButton2 = button(c, "PushButton2", QStringLiteral("test1"), 698, 84, 79, 21, QString(), 0,
                         false);
    PushButton2->setEnabled(false);
    PushButton2->setVisible(false);

    // Parented to the window, so it is destroyed with it.
    TCPSocket1 = new platform::TcpSocket(this);
    TCPSocket1->setObjectName(QStringLiteral("TCPSocket1"));

    connect(PushButton1, &QPushButton::clicked, this, &frmKvel::PushButton1_Action);
    connect(Print_Text_File, &QPushButton::clicked, this, &frmKvel::Print_Text_File_Action);
    connect(Print_Text_File1, &QPushButton::clicked, this, &frmKvel::Print_Text_File1_Action);
    // This also fires when the list is reset to no selection, which LstOperations_TextChanged
    // expects.
    connect(LstOperations, &QComboBox::currentIndexChanged, this,
            &frmKvel::LstOperations_TextChanged);
    connect(cmd_scan, &QPushButton::clicked, this, &frmKvel::cmd_scan_Action);
    connect(cmd_pick, &QPushButton::clicked, this, &frmKvel::cmd_pick_Action);
    connect(CmdRead, &QPushButton::clicked, this, &frmKvel::CmdRead_Action);
    connect(CmdClear, &QPushButton::clicked, this, &frmKvel::CmdClear_Action);
    connect(PushButton2, &QPushButton::clicked, this, &frmKvel::PushButton2_Action);
    connect(TCPSocket1, &platform::TcpSocket::connected, this, &frmKvel::TCPSocket1_Connected);
    connect(TCPSocket1, &platform::TcpSocket::error, this, &frmKvel::TCPSocket1_Error);
    connect(TCPSocket1, &platform::TcpSocket::dataAvailable, this,
            &frmKvel::TCPSocket1_DataAvailable);
    connect(TCPSocket1, &platform::TcpSocket::sendComplete, this, &frmKvel::TCPSocket1_SendComplete);
    connect(TCPSocket1, &platform::TcpSocket::sendProgress, this,
            &frmKvel::TCPSocket1_SendProgress);
}

void frmKvel::Event_Open() {
    {
        // Adding the first row to an empty combo box makes it current, index 0, which without the
        // blocker would run kOperations[0] on opening. Resetting to -1 inside the block leaves no
        // row selected and runs nothing.
        const QSignalBlocker block(LstOperations);
        for (const Operation& op : kOperations) LstOperations->addItem(QString::fromUtf8(op.text));
        LstOperations->setCurrentIndex(-1);
    }
    Kvel_Systems::Green = QColor(0, 255, 0);
    Kvel_Systems::Red = QColor(255, 0, 0);
    Kvel_Systems::Magenta = QColor(255, 0, 255);
    Kvel_Systems::Yellow = QColor(255, 255, 0);
    Kvel_Systems::printer_no_connection();
    current_printer->setText(QStringLiteral("No Kvel Systems Printer selected."));
    // The command string is stored as is, trailing blank included.
    Kvel_Systems::executable = QStringLiteral("lpr -l ");
    // Hidden as well as disabled, so the Read Buffer button never appears.
    CmdRead->setEnabled(false);
    CmdRead->setVisible(false);
}

void frmKvel::Event_Close() {
    // A non-empty address or serial number is taken to mean that link is open; when both are set,
    // both are closed.
    if (!Kvel_Systems::IP_Address.isEmpty()) Kvel_Systems::Close_TCP();
    if (!Kvel_Systems::Serial_Number.isEmpty()) Kvel_Systems::Close_USB();
    platform::requestQuit(0);
}

void frmKvel::closeEvent(QCloseEvent* event) {
    // Every close, including the File menu's Quit, passes through Event_Close before the close is
    // accepted.
    Event_Close();
    event->accept();
}

void frmKvel::cmd_pick_Action() { Kvel_Systems::Find_Kvel_Printer(); }
// The scan button is hidden, but its handler does the same as picking a printer.
void frmKvel::cmd_scan_Action() { cmd_pick_Action(); }
void frmKvel::CmdRead_Action() {}
void frmKvel::PushButton2_Action() {}
void frmKvel::Print_Text_File1_Action() { Kvel_Systems::Send_File(); }

void frmKvel::CmdClear_Action() { TxtMsg->clear(); }

void frmKvel::PushButton1_Action() {
    const auto chosen = platform::FileDialog::getOpenFile(
        platform::FileType{QStringLiteral("text/txt"), QStringLiteral("text"), QStringLiteral("txt")});
    // Cleared before the cancel check, so a cancelled dialog also leaves incoming empty.
    Kvel_Systems::incoming.clear();
    // An empty result means the dialog was cancelled or no file was chosen.
    if (!chosen) return;
    // The check of every file-taking routine: a named pipe or a device is refused, not waited on
    // or read without end. Reported rather than left to crash the program.
    const platform::FileItem item = platform::FileItem::fromNativePath(*chosen);
    std::optional<QByteArray> content = item.readAll();
    // readAll gives no value on failure; the error code is turned into text for the log, and
    // incoming stays empty.
    if (!content) {
        Kvel_Systems::display_msg(QStringLiteral("Cannot preview ") + *chosen + QStringLiteral(": ") +
                                  platform::FileItem::errorText(item.lastErrorCode()));
        return;
    }
    Kvel_Systems::incoming = std::move(*content);
    // Bytes that are not valid UTF-8 show up as replacement characters instead of stopping the
    // preview.
    Kvel_Systems::display_msg(QString::fromUtf8(Kvel_Systems::incoming));
    // The preview only borrows incoming; it is emptied again once the text is logged.
    Kvel_Systems::incoming.clear();
}
