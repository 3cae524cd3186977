#pragma once
// The rules every typed field of the program follows: no clipboard keys, no
// context menu, no dropped or middle-click-pasted text, nothing above
// ASCII, and only the characters the field can hold. Pasting would bypass
// the per-character check, which is why it is refused rather than filtered.

#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace krv::ui {

// Which printable characters a field takes; control keys always pass.
using CharacterRule = std::function<bool(char32_t)>;

bool AnyAscii(char32_t character);
bool FrequencyCharacter(char32_t character); // "0".."9" and "."

class TextBoxRules final : public QObject {
    Q_OBJECT
  public:
    TextBoxRules(QWidget* box, CharacterRule allowed);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CharacterRule allowed_;
};

// Installs the rules on a line edit (it owns them) and takes its context
// menu and drag-and-drop away.
void ApplyTextBoxRules(QLineEdit* box, CharacterRule allowed = AnyAscii);

// Enter in a list moves the focus on, as Tab does, instead of pressing the
// dialog's default button.
void MoveFocusOnEnter(QWidget* control);
// Moves the focus to the next visible, enabled field after control, as Tab does.
void FocusNextField(QWidget* control);

} // namespace krv::ui
