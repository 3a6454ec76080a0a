/*
 * Creates and styles the dialog widgets: place makes a child with its object name, geometry and
 * design font, and the builders add captions and shared behaviour. Three behaviours live here. A
 * validator cuts text to a code-point limit. An event filter stops the wheel and plain arrow and
 * page keys from stepping combo-box rows. A caption fitter widens an option, or shrinks its font,
 * so its caption shows whole.
 */
#include "dialogs/window_parts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>
#include <climits>

#include "app/design_font.h"

namespace dialogs {

namespace {
struct OptionColumn {
    int left;
    int width;
};
// Index i/5 picks the column, so options 1 to 5 go left and 6 to 10 go right.
constexpr OptionColumn kOptionColumns[] = {{20, 132}, {170, 120}};
constexpr int kOptionPoints = 10;
constexpr int kOptionMargin = 6;    // a widened option stays this far from the window's edge
constexpr int kSmallestPoints = 7;  // below this a caption would not be read

// UTF-16 units of the character at `i`: two for a surrogate pair, one for anything else.
qsizetype units_at(const QString& text, qsizetype i) {
    // A high surrogate at the end or before a non-low unit counts alone, so a walk never steps
    // past the string.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

qsizetype code_points(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += units_at(text, i)) ++count;
    return count;
}

// One option of the grid, whose column is `design` wide.
void set_option_caption(QRadioButton* option, const QString& caption, int design) {
    option->setText(caption);
    // The font is reset to 10 points first, so a short caption regains the full font after a long
    // one shrank it.
    QFont font = design_font(kOptionPoints);
    option->setFont(font);
    const int room = option->parentWidget()->width() - kOptionMargin - option->x();
    // Worked case: with design 132 and room 300, a hint of 180 gives 180 and a hint of 400 gives
    // 300, and the font then shrinks. When room is below design the width stays at design.
    const int width = std::clamp(option->sizeHint().width(), design, std::max(design, room));
    // The size steps from 9 down to 7 and stops there even if the caption is still too wide.
    for (int size = kOptionPoints - 1;
         option->sizeHint().width() > width && size >= kSmallestPoints; --size) {
        font.setPixelSize(size);
        option->setFont(font);
    }
    option->resize(width, option->height());
}

// Cuts an over-long text (a paste) to the limit instead of refusing the whole edit.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& pos) const override {
        // Both paths return Acceptable, so no edit is ever refused, only cut.
        if (code_points(input) <= limit_) return Acceptable;
        qsizetype units = 0;
        // Walks `limit_` characters in units. For limit 3, "ab" + one astral character + "c" keeps
        // 1+1+2=4 units, dropping the "c".
        for (qsizetype kept = 0; kept < limit_; ++kept) units += units_at(input, units);
        input.truncate(units);
        // Keeps the cursor inside the kept text.
        pos = qMin(pos, static_cast<int>(units));
        return Acceptable;
    }

private:
    qsizetype limit_;
};

class RowStepFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The wheel is swallowed whatever keys are held.
        if (event->type() == QEvent::Wheel) return true;
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt with an arrow passes through to the box.
        if (key->modifiers() & Qt::AltModifier) return false;
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                return true;
            default:
                return false;
        }
    }
};
}  // namespace

void set_font(QWidget* w, int points, bool bold) { w->setFont(design_font(points, bold)); }

void set_document_frame(QWidget* w, const QString& title, QSize size, bool fixed) {
    w->setWindowFlags(kDocumentWindowFlags);
    // Closing deletes the window, so a closed dialog is never reused.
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
    // Without auto-fill the palette's Window colour would not be painted.
    w->setAutoFillBackground(true);
}

QPushButton* push_button(QWidget* parent, const char* name, const QString& caption, QRect rect,
                         int points, bool bold) {
    auto* b = place<QPushButton>(parent, name, rect, points, bold);
    b->setText(caption);
    // Neither flag set, so Return never presses the button when it has focus or is the window's
    // default.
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
    // The caption cannot be selected or copied.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLineEdit* text_field(QWidget* parent, const char* name, QRect rect, int points) {
    auto* f = place<QLineEdit>(parent, name, rect, points);
    f->setFrame(true);
    set_white_field(f);
    return f;
}

void set_white_field(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
}

QComboBox* combo_box(QWidget* parent, const char* name, QRect rect, int points) {
    auto* c = place<QComboBox>(parent, name, rect, points);
    c->setEditable(true);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLineEdit* limited_field(QWidget* parent, const char* name, QRect rect, int limit, int points) {
    QLineEdit* f = text_field(parent, name, rect, points);
    f->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    limit_characters(f, limit);
    return f;
}

void limit_characters(QLineEdit* field, int limit) {
    // Two UTF-16 units at most per character; the validator counts the characters.
    field->setMaxLength(limit > INT_MAX / 2 ? INT_MAX : limit * 2);
    field->setValidator(new CharacterLimit(limit, field));
}

FormatGroup format_group(QWidget* window, const QString& title, QRect box, QRect ascii,
                         QRect unicode) {
    auto* group = place<QGroupBox>(window, "GroupBox1", box, 10, false);
    group->setTitle(title);
    // The group's children take coordinates relative to the box. frmText's Ascii at {21,30} in a
    // box at {14,4} lands at {7,26}.
    const QPoint corner = box.topLeft();
    auto* a =
        radio_button(group, "OptAscii", QStringLiteral("Ascii"), ascii.translated(-corner), 10);
    a->setToolTip(QStringLiteral("Transmit ASCII values"));
    a->setChecked(true);
    auto* u = radio_button(group, "OptUnicode", QStringLiteral("Unicode"),
                           unicode.translated(-corner), 10);
    u->setToolTip(QStringLiteral("Transmit 2 byte Unicode values"));
    return {group, a, u};
}

std::array<QRadioButton*, 10> option_grid(QWidget* parent, int top) {
    std::array<QRadioButton*, 10> options;
    for (int i = 0; i < 10; ++i) {
        const QByteArray name = "Option" + QByteArray::number(i + 1);
        const OptionColumn& column = kOptionColumns[i / 5];
        // For example, i=7 gives the right column at 170 and row 2, top+64.
        const QRect rect(column.left, top + 32 * (i % 5), column.width, 20);
        options[i] = radio_button(parent, name.constData(), QString(), rect, kOptionPoints);
    }
    // Option1 starts checked, so a grid always has a selection before captions are set.
    options[0]->setChecked(true);
    return options;
}

void set_option_captions(const std::array<QRadioButton*, 10>& options,
                         const QStringList& captions) {
    for (std::size_t i = 0; i < options.size(); ++i)
        set_option_caption(options[i], captions.value(qsizetype(i)), kOptionColumns[i / 5].width);
}

// The filter is a child of the box and is deleted with it.
void rows_by_pick_only(QComboBox* box) { box->installEventFilter(new RowStepFilter(box)); }

void tab_order(std::initializer_list<QWidget*> chain) {
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        // Links each pair in turn; a chain of zero or one widget sets nothing.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace dialogs
