#include "dialogs/window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/design_font.h"

namespace dialogs {

void set_font(QWidget* w, int points, bool bold) { w->setFont(design_font(points, bold)); }

void set_document_frame(QWidget* w, const QString& title, QSize size, bool fixed) {
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(title);
    if (fixed) {
        w->setFixedSize(size);
    } else {
        w->setMinimumSize(64, 64);
        w->setMaximumSize(32000, 32000);
        w->resize(size);
    }
}

void set_background(QWidget* w, int red, int green, int blue) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(red, green, blue));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QPushButton* push_button(QWidget* parent, const char* name, const QString& caption, QRect rect,
                         int points, bool bold) {
    auto* b = place<QPushButton>(parent, name, rect, points, bold);
    b->setText(caption);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QRadioButton* radio_button(QWidget* parent, const char* name, const QString& caption, QRect rect,
                           int points) {
    auto* r = place<QRadioButton>(parent, name, rect, points);
    r->setText(caption);
    return r;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect rect, int points,
              bool bold) {
    auto* l = place<QLabel>(parent, name, rect, points, bold);
    l->setText(caption);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLineEdit* text_field(QWidget* parent, const char* name, QRect rect, int points) {
    auto* f = place<QLineEdit>(parent, name, rect, points);
    f->setFrame(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    f->setPalette(pal);
    return f;
}

QComboBox* combo_box(QWidget* parent, const char* name, QRect rect, int points) {
    auto* c = place<QComboBox>(parent, name, rect, points);
    c->setEditable(true);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

}  // namespace dialogs
