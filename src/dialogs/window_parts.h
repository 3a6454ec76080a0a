#pragma once
// Building blocks of the dialog windows: fixed geometry, the system font at a given size, and
// the few behaviours every dialog shares (no default push button, pick-only combo boxes).
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace dialogs {

// A document window's title bar: close and minimise buttons, no maximise button.
inline constexpr Qt::WindowFlags kDocumentWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::WindowMinimizeButtonHint;

// Black text on white, whatever the platform's style.
void set_white_field(QWidget* w);

// Design points (a point is a pixel); 0 keeps the system font's own size.
void set_font(QWidget* w, int points, bool bold);

// A document window with close and minimise buttons, no maximise button, closed for good by
// its close box. A fixed window cannot be resized; the others range from 64x64 to 32000x32000.
void set_document_frame(QWidget* w, const QString& title, QSize size, bool fixed);

void set_background(QWidget* w, int red, int green, int blue);

template <class T>
T* place(QWidget* parent, const char* name, QRect rect, int points = 0, bool bold = false) {
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(rect);
    set_font(w, points, bold);
    return w;
}

// Neither the window's default button nor pressed by Return.
QPushButton* push_button(QWidget* parent, const char* name, const QString& caption, QRect rect,
                         int points, bool bold);
QRadioButton* radio_button(QWidget* parent, const char* name, const QString& caption, QRect rect,
                           int points);
QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect rect, int points,
              bool bold);
// Single-line field with a border on white.
QLineEdit* text_field(QWidget* parent, const char* name, QRect rect, int points);
// Editable, no auto-completion, typed text never becomes a row.
QComboBox* combo_box(QWidget* parent, const char* name, QRect rect, int points);

// A bordered single-line field that takes at most `limit` characters (code points, so a
// character outside the basic plane counts once; a longer paste is cut to the limit).
QLineEdit* limited_field(QWidget* parent, const char* name, QRect rect, int limit, int points);
void limit_characters(QLineEdit* field, int limit);

// The "Format" pair of a window: a group box holding "Ascii" (selected) and "Unicode". The
// rectangles are window coordinates, as the window's layout gives them.
struct FormatGroup {
    QGroupBox* box;
    QRadioButton* ascii;
    QRadioButton* unicode;
};
FormatGroup format_group(QWidget* window, const QString& title, QRect box, QRect ascii,
                         QRect unicode);

// Ten options named Option1 to Option10 in two columns of five, rows 32 apart from `top`: the
// left column at 20 (132 wide), the right at 170 (120 wide); Option1 is selected.
std::array<QRadioButton*, 10> option_grid(QWidget* parent, int top);
// Captions the options of such a grid in order (those past `captions` get none) so that each
// caption shows whole: the option widens as far as the caption needs, up to a small margin
// before the window's edge, and a caption wider still takes a smaller font. A short caption
// gives the option back its column's width and its font.
void set_option_captions(const std::array<QRadioButton*, 10>& options, const QStringList& captions);

// The keyboard focus order of a window, first to last.
void tab_order(std::initializer_list<QWidget*> chain);

// The list's row changes only by a pick from its drop-down list: the wheel and the arrow keys
// over the closed box, which step onto the next row without the operator picking it, are
// ignored (Alt with an arrow still opens the list).
void rows_by_pick_only(QComboBox* box);

// Runs `handler` when the operator picks a row from the list; typing into the edit field, the
// wheel and changes made by code do not run it.
template <class Receiver>
void on_pick(QComboBox* box, Receiver* receiver, void (Receiver::*handler)());

}  // namespace dialogs

#include <QComboBox>

template <class Receiver>
void dialogs::on_pick(QComboBox* box, Receiver* receiver, void (Receiver::*handler)()) {
    rows_by_pick_only(box);
    QObject::connect(box, &QComboBox::activated, receiver,
                     [receiver, handler] { (receiver->*handler)(); });
}
