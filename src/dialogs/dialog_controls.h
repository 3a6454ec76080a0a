#pragma once
// Building blocks of the hand-written dialog windows: each control is placed at its fixed
// rectangle in the system font at a given design size, named after itself; push buttons never act
// as the default or cancel button, so Return and Escape press none of them.
#include <QRect>
#include <QString>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace dialog {

// A document window of fixed size with close and minimize buttons and no maximize button.
void fixed_window(QWidget* window, const char* name, int width, int height);

QPushButton* push_button(QWidget* parent, const char* name, const QString& caption, QRect rect);
QRadioButton* radio_button(QWidget* parent, const char* name, const QString& caption, QRect rect,
                           const QString& tooltip = QString());
QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect rect,
              bool bold = false);
// A bordered single-line field, black on white, accepting at most `limit` characters.
QLineEdit* text_field(QWidget* parent, const char* name, QRect rect, int limit, int points = 10);

// The "Format" pair of a window: a group box holding "Ascii" (selected) and "Unicode". The
// rectangles are window coordinates, as the window's layout gives them.
struct FormatGroup {
    QGroupBox* box;
    QRadioButton* ascii;
    QRadioButton* unicode;
};
FormatGroup format_group(QWidget* window, const QString& title, QRect box, QRect ascii,
                         QRect unicode);

// The keyboard focus order of a window, first to last.
void tab_order(std::initializer_list<QWidget*> chain);

// Limits a field to `limit` characters, counted as Unicode code points rather than UTF-16
// units, so a character outside the basic plane counts once.
void limit_characters(QLineEdit* field, int limit);

}  // namespace dialog
