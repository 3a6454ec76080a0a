#pragma once
// Small steps the wireless window's files share.
#include <QComboBox>
#include <QSignalBlocker>
#include <QWidget>
#include <initializer_list>

namespace wireless {

inline void set_visible(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets) w->setVisible(on);
}

// Writes a list's shown text from code; its change handler must not run for that.
inline void write_text(QComboBox* box, const QString& text) {
    const QSignalBlocker block(box);
    box->setEditText(text);
}

}  // namespace wireless
