#include "ui/lang/frm_set_language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lang/message_ids.h"
#include "core/shell/settings_files.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/routine_guard.h"
#include "ui/common/text_box_rules.h"

namespace krv::ui {

FrmSetLanguage::FrmSetLanguage(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), languages_(new QComboBox(this)) {
    setObjectName(QStringLiteral("FrmSetLanguage"));
    setWindowTitle(Text(context, msg::LanguageTitle));

    auto* label = new QLabel(Text(context, msg::LanguageLabel), this);
    label->setObjectName(QStringLiteral("Label1"));
    languages_->setObjectName(QStringLiteral("Combo1"));
    languages_->addItem(Text(context, msg::LanguageEnglish));
    languages_->addItem(Text(context, msg::LanguageChinese));
    label->setBuddy(languages_);
    MoveFocusOnEnter(languages_);

    const int id = context.state.LanguageId;
    if (id >= 1 && id <= languages_->count()) {
        languages_->setCurrentIndex(id - 1);
    } else {
        // A number no list entry stands for: show the language in use.
        languages_->setCurrentIndex(context.state.LanguageFile == kChineseFile ? 1 : 0);
    }

    auto* buttons = MakeOkCancelButtons(this, context, [this] { CommandOK_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    form->addRow(label, languages_);
    layout->addLayout(form);
    layout->addWidget(buttons);
    languages_->setMinimumWidth(160);
}

void FrmSetLanguage::CommandOK_Click() {
    AppState& state = context_.state;
    const int position = languages_->currentIndex();
    if (position + 1 != state.LanguageId) {
        state.LanguageApplied = state.LanguageId;
        state.LanguageId = static_cast<std::int16_t>(position + 1);
        state.LanguageFile = std::string(position == 1 ? kChineseFile : kEnglishFile);
        context_.SyncLanguage();
    }
    StoreLanguage(state); // a failed write keeps the choice for this run only
    accept();
}

} // namespace krv::ui
