/*
 * Creates the fixed-position controls of the dialog windows. Each builder goes through place,
 * which parents, names, positions and sets the design font of a new widget, then adds its own
 * text, alignment or colours. Text fields get a CharacterLimit validator through limit_characters,
 * which pairs a UTF-16 maximum length with a code-point count so that a paste is cut rather than
 * refused. format_group places its two radio buttons inside the group box by moving their window
 * rectangles into box coordinates.
 */
#include "dialogs/dialog_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include "app/design_font.h"

namespace dialog {

namespace {
// The new widget is owned by `parent` through Qt's parent-child tree; the caller keeps only a
// pointer.
template <class T>
T* place(QWidget* parent, const char* name, QRect rect, int points, bool bold) {
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(rect);
    w->setFont(design_font(points, bold));
    return w;
}

// A surrogate pair counts once and an unpaired surrogate counts as one; "a😀" gives 2.
qsizetype code_points(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    return count;
}

// Cuts an over-long text (a paste) to the limit instead of refusing the whole edit.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& pos) const override {
        if (code_points(input) <= limit_) return Acceptable;
        qsizetype units = 0;
        // Walks forward limit_ code points, adding two units for a pair; with limit 2 and "😀ab",
        // units ends at 3 and the text becomes "😀a".
        for (qsizetype kept = 0; kept < limit_; ++kept)
            units += input[units].isHighSurrogate() && units + 1 < input.size() ? 2 : 1;
        input.truncate(units);
        // The cursor is pulled back so it never points past the cut text.
        pos = qMin(pos, static_cast<int>(units));
        return Acceptable;
    }

private:
    qsizetype limit_;
};
}  // namespace

void fixed_window(QWidget* window, const char* name, int width, int height) {
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    window->setFixedSize(width, height);
}

QPushButton* push_button(QWidget* parent, const char* name, const QString& caption, QRect rect) {
    auto* b = place<QPushButton>(parent, name, rect, 10, true);
    b->setText(caption);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QRadioButton* radio_button(QWidget* parent, const char* name, const QString& caption, QRect rect,
                           const QString& tooltip) {
    auto* r = place<QRadioButton>(parent, name, rect, 10, false);
    r->setText(caption);
    r->setToolTip(tooltip);
    return r;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect rect, bool bold) {
    auto* l = place<QLabel>(parent, name, rect, 10, bold);
    l->setText(caption);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLineEdit* text_field(QWidget* parent, const char* name, QRect rect, int limit, int points) {
    auto* f = place<QLineEdit>(parent, name, rect, points, false);
    f->setFrame(true);
    f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    f->setPalette(pal);
    limit_characters(f, limit);
    return f;
}

FormatGroup format_group(QWidget* window, const QString& title, QRect box, QRect ascii,
                         QRect unicode) {
    auto* group = place<QGroupBox>(window, "GroupBox1", box, 10, false);
    group->setTitle(title);
    const QPoint corner = box.topLeft();
    // translated(-corner) turns window coordinates into the group box's own, since the buttons are
    // its children.
    auto* a = radio_button(group, "OptAscii", QStringLiteral("Ascii"), ascii.translated(-corner),
                           QStringLiteral("Transmit ASCII values"));
    a->setChecked(true);
    auto* u =
        radio_button(group, "OptUnicode", QStringLiteral("Unicode"), unicode.translated(-corner),
                     QStringLiteral("Transmit 2 byte Unicode values"));
    return {group, a, u};
}

void tab_order(std::initializer_list<QWidget*> chain) {
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        // Each widget is chained after the one before it; a list of one widget sets nothing.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void limit_characters(QLineEdit* field, int limit) {
    // Two UTF-16 units at most per character; the validator counts the characters.
    field->setMaxLength(limit > INT_MAX / 2 ? INT_MAX : limit * 2);
    field->setValidator(new CharacterLimit(limit, field));
}

}  // namespace dialog
