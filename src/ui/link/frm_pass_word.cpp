/*
 * A dialog with one masked field of at most four characters, prefilled with the password entered
 * earlier. OK replaces state.EnteredPassword with the cleaned text, and Cancel leaves it as it
 * was.
 */
#include "ui/link/frm_pass_word.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lang/message_ids.h"
#include "core/link/password.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/routine_guard.h"
#include "ui/common/text_box_rules.h"

namespace krv::ui {

// A radio holds four password characters.
inline constexpr int kPasswordLength = 4;

FrmPassWord::FrmPassWord(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), password_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("FrmPassWord"));
    setWindowTitle(Text(context, msg::PasswordTitle));

    auto* label = new QLabel(Text(context, msg::PasswordLabel), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(password_);
    password_->setObjectName(QStringLiteral("Text1"));
    // Qt applies the cap to setText as well as to typing and pasting. A longer stored password
    // therefore appears cut to its first four characters.
    password_->setMaxLength(kPasswordLength);
    password_->setEchoMode(QLineEdit::Password);
    // Sets the masking character through the style sheet rather than leaving the style's default.
    password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    ApplyTextBoxRules(password_);
    password_->setText(QString::fromLatin1(context.state.EnteredPassword));
    password_->selectAll(); // typing replaces the stored password

    auto* buttons = MakeOkCancelButtons(this, context, [this] { CommandOK_Click(); });

    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(label);
    row->addWidget(password_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(row);
    layout->addWidget(buttons);
    password_->setMinimumWidth(120);
}

void FrmPassWord::CommandOK_Click() {
    // The box takes ASCII only, so the Latin-1 bytes are the typed characters.
    context_.state.EnteredPassword =
        link::CleanEnteredPassword(password_->text().toLatin1().toStdString());
    accept();
}

} // namespace krv::ui
