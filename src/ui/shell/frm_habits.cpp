/*
 * Implements the habits window and the paste/delete confirmation. HabitFields and kHabitLabels
 * list the five habits in one order, which the window's check boxes share by index: the
 * constructor fills each box from its habit, and OK writes the boxes back and saves the habit file
 * before accepting. The confirmation records which button ended it and, in done, lets
 * ApplyConfirmAnswer update the habits, saving them when that reports a change. RunHabitsAction
 * and ConfirmChannelCommand wrap the two dialogs, the first reporting a change to
 * UseOffsetFrequency, the second whether the command may go on.
 */
#include "ui/shell/frm_habits.h"

#include "core/lang/message_ids.h"
#include "core/shell/settings_files.h"
#include "ui/common/captions.h"
#include "ui/common/routine_guard.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace krv::ui {
namespace {

// The habits in the order of the window's check boxes.
std::array<bool*, 5> HabitFields(Habits& habits) {
    // Pointers rather than values, so the same list serves both reading into the boxes and writing
    // back; the order must match kHabitLabels and checks_.
    return {&habits.PastePromptOff, &habits.PasteInsert, &habits.DeletePromptOff,
            &habits.DeleteWholeChannel, &habits.UseOffsetFrequency};
}

// Label i captions check box i; there are five entries, as checks_ holds five boxes.
constexpr int kHabitLabels[] = {msg::HabitPastePromptOff, msg::HabitPasteInsert,
                                msg::HabitDeletePromptOff, msg::HabitDeleteWholeChannel,
                                msg::HabitUseOffsetFrequency};

// Yes and No (OK and Cancel by name); Yes is the default button.
QDialogButtonBox* YesNoButtons(QDialog* dialog, const AppContext& context, QPushButton*& yes,
                               QPushButton*& no) {
    // Both buttons go back to the caller through the reference parameters, so each dialog connects
    // them itself; only the button box is returned for the layout.
    yes = new QPushButton(Text(context, msg::ConfirmYes), dialog);
    yes->setObjectName(QStringLiteral("CommandOK"));
    yes->setDefault(true);
    no = new QPushButton(Text(context, msg::ConfirmNo), dialog);
    no->setObjectName(QStringLiteral("CommandCancel"));
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(yes, QDialogButtonBox::AcceptRole);
    buttons->addButton(no, QDialogButtonBox::RejectRole);
    return buttons;
}

void StoreHabits(const AppContext& context) {
    // A file that cannot be written keeps the habits for this run only.
    (void)SaveHabits(context.state.folders.HabitFile(), context.state.habits);
}

} // namespace

FrmHabits::FrmHabits(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("FrmHabits"));
    setWindowTitle(Text(context, msg::HabitsTitle));
    auto* layout = new QVBoxLayout(this);
    // The dialog takes its size from its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const auto values = HabitFields(context.state.habits);
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        checks_[i] = new QCheckBox(Text(context, kHabitLabels[i]), this);
        // Object names run Check1_0 to Check1_4, following each box's position.
        checks_[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        checks_[i]->setChecked(*values[i]);
        layout->addWidget(checks_[i]);
    }
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    layout->addWidget(YesNoButtons(this, context, ok, cancel));
    // The OK work runs inside RunRoutine under the routine name CommandOK_Click.
    connect(ok, &QPushButton::clicked, this, [this] {
        RunRoutine(this, QStringLiteral("CommandOK_Click"), [this] { CommandOK_Click(); });
    });
    // Cancel leaves every habit as it was and saves nothing.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmHabits::CommandOK_Click() {
    const auto values = HabitFields(context_.state.habits);
    // Each box is written back to the habit at the same index, all five before the file is saved
    // once.
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        *values[i] = checks_[i]->isChecked();
    }
    StoreHabits(context_);
    // The habits are saved before the window closes, so a failed write still leaves them changed
    // for this run.
    accept();
}

bool RunHabitsAction(AppContext& context, QWidget* parent) {
    // Only the transmit-column mode is sampled before the window opens; a change to any other
    // habit does not count in the result.
    const bool offsetBefore = context.state.habits.UseOffsetFrequency;
    FrmHabits window(context, parent);
    window.exec();
    // Cancel leaves the habits untouched, so closing that way returns false.
    return context.state.habits.UseOffsetFrequency != offsetBefore;
}

FrmMsgConfirm::FrmMsgConfirm(AppContext& context, ConfirmMode mode, QWidget* parent)
    : QDialog(parent), context_(context), mode_(mode),
      doNotAskAgain_(new QCheckBox(Text(context, msg::ConfirmDoNotAskAgain), this)) {
    setObjectName(QStringLiteral("FrmMsgConfirm"));
    setWindowTitle(Text(context, msg::ConfirmTitle));
    // Paste mode shows the paste question; every other mode shows the delete question.
    auto* question =
        new QLabel(Text(context, mode == ConfirmMode::Paste ? msg::ConfirmPasteQuestion
                                                            : msg::ConfirmDeleteQuestion),
                   this);
    question->setObjectName(QStringLiteral("Label1"));
    question->setWordWrap(true);
    question->setMinimumWidth(280);
    doNotAskAgain_->setObjectName(QStringLiteral("Check1"));
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    auto* buttons = YesNoButtons(this, context, yes, no);
    connect(yes, &QPushButton::clicked, this, [this] {
        // The answer is recorded before accept or reject, so done sees it; closing by the close
        // box or Escape leaves it at None.
        answer_ = ConfirmAnswer::Yes;
        accept();
    });
    connect(no, &QPushButton::clicked, this, [this] {
        answer_ = ConfirmAnswer::No;
        reject();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(question);
    layout->addWidget(doNotAskAgain_);
    layout->addWidget(buttons);
}

void FrmMsgConfirm::done(int result) {
    // ApplyConfirmAnswer gets the mode, the answer (None when closed without a button) and the
    // check box; the habit file is written only when it returns true.
    if (ApplyConfirmAnswer(context_.state.habits, mode_, answer_, doNotAskAgain_->isChecked())) {
        StoreHabits(context_);
    }
    QDialog::done(result);
}

bool ConfirmChannelCommand(AppContext& context, ConfirmMode mode, QWidget* parent) {
    // When the habits say not to ask, the command goes on and no window is shown.
    if (!AsksFirst(context.state.habits, mode)) {
        return true;
    }
    FrmMsgConfirm window(context, mode, parent);
    window.exec();
    // Yes and No both let the command go on, their meaning applied to the habits in done; only
    // closing without an answer returns false.
    return window.answer() != ConfirmAnswer::None;
}

} // namespace krv::ui
