#pragma once
// FrmTestTickets: the test-ticket dialog. The opener sets its title, the captions and enabled
// states of its options and its copies field, and picks the variant through
// Kvel_Systems::formnum (8 QKL, 9 PCL); "OK" logs one line and calls the ticket routine of the
// selected option in Kvel_Systems::Num_Copies copies. "OK" leaves the window open, "Cancel"
// hides it, the close box discards it.
#include <QWidget>
#include <array>
#include <span>

#include "app/single_instance.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmTestTickets : public QWidget, public SingleInstance<FrmTestTickets> {
    Q_OBJECT
public:
    // One option of a variant: its caption, the name the log gives it, and what "OK" sends.
    // A PCL row names its ticket file below Kvel_Systems::shell_path; a row without log name
    // calls its routine without a log line.
    struct Ticket {
        const char* caption;
        const char* logName;
        void (*routine)();
        const char* pclFile;
    };
    static std::span<const Ticket> qklTickets();
    static std::span<const Ticket> pclTickets();

    FrmTestTickets();
    void Event_Open();

    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QRadioButton* Option6;
    QRadioButton* Option7;
    QRadioButton* Option8;
    QRadioButton* Option9;
    QRadioButton* Option10;
    QLineEdit* TxtNum1;
    QLabel* LblNum1;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    // Option1 .. Option10 in order.
    std::array<QRadioButton*, 10> options() const;

    void TxtNum1_TextChange();
    void CmdOK_Action();
    void CmdCancel_Action();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    // The first selected of the variant's options, or nullptr when none of them is selected.
    const Ticket* selected(std::span<const Ticket> variant) const;
    void send_qkl();
    void send_pcl();
};
