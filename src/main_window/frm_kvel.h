#pragma once
// frmKvel: the main window. Its controls are public so the printer link can write the log, the
// status field and the printer field, and use the socket, as the rest of the program expects.
#include <QMainWindow>

#include "app/single_instance.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class TcpSocket;
}

class frmKvel : public QMainWindow, public SingleInstance<frmKvel> {
    Q_OBJECT
public:
    frmKvel();

    void Event_Open();
    void Event_Close();

    QPushButton* PushButton1;
    QPushButton* Print_Text_File;
    QPushButton* Print_Text_File1;
    QComboBox* LstOperations;
    QLabel* StaticText3;
    QPushButton* cmd_scan;
    QPushButton* cmd_pick;
    QPlainTextEdit* TxtMsg;
    QPushButton* CmdRead;
    QPushButton* CmdClear;
    QLineEdit* Txtready;
    QLabel* StaticText4;
    QLineEdit* current_printer;
    QLabel* StaticText1;
    QPushButton* PushButton2;
    platform::TcpSocket* TCPSocket1;

    void PushButton1_Action();
    void Print_Text_File_Action();
    void Print_Text_File1_Action();
    void LstOperations_TextChanged();
    void cmd_scan_Action();
    void cmd_pick_Action();
    void CmdRead_Action();
    void CmdClear_Action();
    void PushButton2_Action();

    void TCPSocket1_Connected();
    void TCPSocket1_Error(int error);
    void TCPSocket1_DataAvailable();
    void TCPSocket1_SendComplete(bool flag);
    bool TCPSocket1_SendProgress(qint64 sent, qint64 left);

    // The entries of the window's menu bar, looked up by name; nullptr when the bar has none.
    QAction* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    QAction* FileMenu() const;
    QAction* FileQuit() const;

    static inline const QString kTitle = QStringLiteral(
        "                  Kvel Systems Configure and Test Program - Drivers"
        "                               V5.1");

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    // A read of replies not yet decoded, and how much of it has been.
    void decode_reply_slice();
    QByteArray replies_read;
    qsizetype replies_decoded = 0;
};
