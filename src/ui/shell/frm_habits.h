#pragma once
// The editing habits: the habits window, where the user sets all five, and
// the confirmation that paste and delete show, whose answer sets the habit
// of that command. Both save Habit.ini at once.

#include "core/shell/app_context.h"
#include "core/shell/habits.h"

#include <QDialog>
#include <array>

class QCheckBox;

namespace krv::ui {

class FrmHabits : public QDialog {
    Q_OBJECT
  public:
    explicit FrmHabits(AppContext& context, QWidget* parent = nullptr);

  private:
    void CommandOK_Click();

    AppContext& context_;
    std::array<QCheckBox*, 5> checks_{};
};

// Shows the habits window modally; returns whether the transmit column's
// mode (UseOffsetFrequency) changed, so that the open channel views re-show it.
bool RunHabitsAction(AppContext& context, QWidget* parent);

class FrmMsgConfirm : public QDialog {
    Q_OBJECT
  public:
    FrmMsgConfirm(AppContext& context, ConfirmMode mode, QWidget* parent = nullptr);
    ConfirmAnswer answer() const { return answer_; }

    // Every way the window closes ends here: Yes, No, the close box, Escape.
    void done(int result) override;

  private:
    AppContext& context_;
    ConfirmMode mode_;
    ConfirmAnswer answer_ = ConfirmAnswer::None;
    QCheckBox* doNotAskAgain_;
};

// Asks before a paste or delete when the habits say so. False when the user
// closed the question without answering: the command is then abandoned, so
// backing out of a delete never deletes.
bool ConfirmChannelCommand(AppContext& context, ConfirmMode mode, QWidget* parent);

} // namespace krv::ui
