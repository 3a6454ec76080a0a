/*
 * Lets the user print a monochrome picture file, store one in the printer as a logo, or clear the
 * printer's download space. The format radio buttons write Kvel_Systems::graphics_file_type, and
 * both file buttons go through send_picture, which turns that format into the open-dialog filter,
 * checks the chosen file, logs it and passes its shell path to Print_Graphics or
 * Download_Graphics. Clearing needs no file and sends its own two-byte job. The JPG option is
 * built but hidden and disabled, so only PCX and BMP can be clicked.
 */
#include "dialogs/frm_graphics.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/app.h"
#include "dialogs/handler_hold.h"
#include "dialogs/window_parts.h"
#include "platform/file_dialog.h"
#include "platform/file_item.h"
#include "printer_link/kvel_systems.h"

namespace {
constexpr int kPoints = 10;
// The group box's top-left corner in window coordinates; format_option subtracts it so radio
// places can be written in window terms. OptPcx at (82, 66) therefore lands at (14, 31) inside the
// box.
constexpr QPoint kGroupOrigin(68, 35);

// A bevel button: acts as a push button but never takes the keyboard focus.
QPushButton* bevel_button(QWidget* parent, const char* name, const QString& caption, QRect rect,
                          const QString& tooltip) {
    QPushButton* b = dialogs::push_button(parent, name, caption, rect, kPoints, true);
    // Clicks still emit clicked; only keyboard focus is withheld, so Tab never stops on these
    // buttons.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(tooltip);
    return b;
}

// Radio buttons sit in the group box; their places are given in window coordinates.
QRadioButton* format_option(QGroupBox* group, const char* name, const QString& caption,
                            QRect rect) {
    return dialogs::radio_button(group, name, caption, rect.translated(-kGroupOrigin), 0);
}

// Any format other than "jpg" or "bmp", an empty one included, falls back to the PCX filter.
platform::FileType file_type_of(const QString& format) {
    if (format == QLatin1String("jpg"))
        return {QStringLiteral("JPG"), QStringLiteral("JPG"), QStringLiteral("jpg")};
    if (format == QLatin1String("bmp"))
        return {QStringLiteral("BMP"), QStringLiteral("BMP"), QStringLiteral("bmp")};
    return {QStringLiteral("PCX"), QStringLiteral("PCX"), QStringLiteral("pcx")};
}
}  // namespace

frmGraphics::frmGraphics() {
    setObjectName(QStringLiteral("frmGraphics"));
    dialogs::set_document_frame(this, QStringLiteral("Monochrome Graphics"), QSize(387, 223),
                                false);
    GroupBox1 = dialogs::place<QGroupBox>(this, "GroupBox1", {kGroupOrigin, QSize(257, 64)});
    GroupBox1->setTitle(QStringLiteral("Graphics Format"));
    OptPcx = format_option(GroupBox1, "OptPcx", QStringLiteral("PCX"), {82, 66, 77, 19});
    OptJpg = format_option(GroupBox1, "OptJpg", QStringLiteral("JPG"), {160, 66, 77, 19});
    OptBmp = format_option(GroupBox1, "OptBmp", QStringLiteral("BMP"), {255, 66, 77, 19});
    OptPcx->setChecked(true);
    // Hidden and disabled, the JPG option cannot be clicked, so OptJpg_Action is not reached from
    // the window.
    OptJpg->setVisible(false);
    OptJpg->setEnabled(false);

    CmdPrint = bevel_button(this, "CmdPrint", QStringLiteral("Print File"), {68, 129, 101, 24},
                            QStringLiteral("Print Monochrome graphics file on an QKL printer."));
    CmdDown = bevel_button(
        this, "CmdDown", QStringLiteral("Download File "), {224, 129, 101, 26},
        QStringLiteral("Download Monochrome graphics file into an QKL printer as a logo."));
    CmdClr =
        bevel_button(this, "CmdClr", QStringLiteral("Clear Download Space"), {122, 165, 143, 28},
                     QStringLiteral("Clear previously download logo symbols and fonts."));

    connect(OptPcx, &QRadioButton::clicked, this, &frmGraphics::OptPcx_Action);
    connect(OptJpg, &QRadioButton::clicked, this, &frmGraphics::OptJpg_Action);
    connect(OptBmp, &QRadioButton::clicked, this, &frmGraphics::OptBmp_Action);
    connect(CmdPrint, &QPushButton::clicked, this, &frmGraphics::CmdPrint_Action);
    connect(CmdDown, &QPushButton::clicked, this, &frmGraphics::CmdDown_Action);
    connect(CmdClr, &QPushButton::clicked, this, &frmGraphics::CmdClr_Action);
}

void frmGraphics::Event_Open() {}

void frmGraphics::OptPcx_Action() {
    Kvel_Systems::graphics_file_type = QStringLiteral("pcx");
    OptPcx->setChecked(true);
}

void frmGraphics::OptJpg_Action() {
    Kvel_Systems::graphics_file_type = QStringLiteral("jpg");
    OptJpg->setChecked(true);
}

void frmGraphics::OptBmp_Action() {
    Kvel_Systems::graphics_file_type = QStringLiteral("bmp");
    OptBmp->setChecked(true);
}

// Printing and downloading differ only in the Kvel_Systems routine handed to send_picture.
void frmGraphics::CmdPrint_Action() { send_picture(&Kvel_Systems::Print_Graphics); }

void frmGraphics::CmdDown_Action() { send_picture(&Kvel_Systems::Download_Graphics); }

void frmGraphics::send_picture(void (*send)(const QString& shellPath)) {
    const dialogs::HandlerHold hold(this);
    // When the hold does not take, no dialog opens and nothing is sent.
    if (!hold) return;
    const auto chosen =
        platform::FileDialog::getOpenFile(file_type_of(Kvel_Systems::graphics_file_type));
    // An empty result means the file dialog was dismissed; the cancel line is logged and nothing
    // is sent.
    if (!chosen) {
        Kvel_Systems::display_msg(QStringLiteral("Download graphics file canceled."));
        return;
    }
    const platform::FileItem file = platform::FileItem::fromNativePath(*chosen);
    // The error code is read first so the refusal can report it; a file that simply does not exist
    // is refused too, with whatever code the item reports.
    const int error = file.lastErrorCode();
    if (!file.exists() || error != 0) {
        Kvel_Systems::display_msg(QStringLiteral("Download file canceled. Open file error #") +
                                  QString::number(error));
        return;
    }
    Kvel_Systems::display_msg(QStringLiteral("Sending graphics file ") + file.name() +
                              QStringLiteral(" to the printer."));
    // The routine receives the shell form of the path, not the native one returned by the dialog.
    send(file.shellPath());
}

void frmGraphics::CmdClr_Action() {
    const dialogs::HandlerHold hold(this);
    if (!hold) return;
    // Byte 27 (escape) followed by "c", transmitted as a job of its own; the log line follows the
    // transmit call.
    Kvel_Systems::Transmit(App::instance()->byte(27) + QByteArrayLiteral("c"), 0, true);
    Kvel_Systems::display_msg(QStringLiteral("User Download Space has been cleared"));
}

void frmGraphics::Event_Close() {}

// Event_Close does nothing here, and the event is accepted, so the close box always closes the
// window.
void frmGraphics::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
}
