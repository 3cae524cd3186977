/*
 * Limits what can enter a line edit, and moves focus on Enter. ApplyTextBoxRules turns off the
 * context menu, drag and drop and input methods. It then attaches a TextBoxRules filter, owned by
 * the box, that drops clipboard shortcuts, composed text, middle clicks and any typed character
 * the rule rejects. MoveFocusOnEnter attaches a filter that sends Return and Enter to
 * FocusNextField, which walks the focus chain.
 */
#include "ui/common/text_box_rules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace krv::ui {

bool AnyAscii(char32_t character) {
    // Printable ASCII runs from space through tilde; control codes and DEL fall outside the range.
    return character >= 0x20 && character < 0x7F;
}

bool FrequencyCharacter(char32_t character) {
    return (character >= U'0' && character <= U'9') || character == U'.';
}

TextBoxRules::TextBoxRules(QWidget* box, CharacterRule allowed)
    : QObject(box), allowed_(std::move(allowed)) {
    box->installEventFilter(this);
}

bool TextBoxRules::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys are caught at ShortcutOverride as well as at KeyPress. Accepting the override
        // and eating the event keeps both the box and any window shortcut from acting on them.
        if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Paste)) {
            key->accept();
            return true;
        }
        // Any other override passes, so the window's ordinary shortcuts still work.
        if (event->type() == QEvent::ShortcutOverride) {
            return false;
        }
        const QString text = key->text();
        if (text.isEmpty() || (key->modifiers() & Qt::ControlModifier) != 0) {
            return false; // navigation and editing keys
        }
        for (const char32_t character : text.toUcs4()) {
            if (character < 0x20 || character == 0x7F) {
                continue; // Backspace, Tab, Enter and the like
            }
            // One rejected character drops the whole key event, so text of several characters is
            // taken whole or not at all. Anything above 0x7F is refused before the rule is asked.
            if (character > 0x7F || !allowed_(character)) {
                return true;
            }
        }
        return false;
    }
    case QEvent::InputMethod:
        // Composed text (a Chinese input method) is never ASCII.
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // X11 pastes the selection on a middle click.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void ApplyTextBoxRules(QLineEdit* box, CharacterRule allowed) {
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setDragEnabled(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The filter's parent is the box, so the filter lives as long as the box does.
    new TextBoxRules(box, std::move(allowed));
}

namespace {

class EnterMovesFocus final : public QObject {
  public:
    explicit EnterMovesFocus(QWidget* control) : QObject(control) {
        control->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                FocusNextField(static_cast<QWidget*>(watched));
                // The key is consumed, so neither the control nor a dialog's default button also
                // acts on Enter.
                return true;
            }
        }
        return false;
    }
};

} // namespace

void MoveFocusOnEnter(QWidget* control) {
    new EnterMovesFocus(control);
}

void FocusNextField(QWidget* control) {
    QWidget* next = control->nextInFocusChain();
    // Skips hidden, disabled and non-tab-focusable widgets. If the walk comes back to control,
    // control keeps the focus.
    while (next != control &&
           !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) != 0)) {
        next = next->nextInFocusChain();
    }
    next->setFocus(Qt::TabFocusReason);
}

} // namespace krv::ui
