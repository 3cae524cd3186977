/*
 * Shows a dialog with one list of the two languages, preselected with the stored language or,
 * failing that, the one in use. On OK the choice is stored, and it is switched to first if it
 * differs. A list position and a language id always differ by one.
 */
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
    // In the order of the language table: the position + 1 is the id.
    languages_->addItem(Text(context, msg::LanguageEnglish));
    languages_->addItem(Text(context, msg::LanguageChinese));
    label->setBuddy(languages_);
    MoveFocusOnEnter(languages_);

    // A number no list entry stands for shows the language in use.
    const Language* chosen = LanguageOfId(context.state.LanguageId);
    // Example: LanguageId 2 is found and selects index 1. An id that LanguageOfId does not know
    // shows LanguageInUse's id minus one instead.
    languages_->setCurrentIndex((chosen != nullptr ? *chosen : LanguageInUse(context.state)).id -
                                1);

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
    // Only a changed choice is applied. The old id goes into LanguageApplied before SelectLanguage
    // replaces it. Example: position 0 with LanguageId 2 records 2 as applied and selects 1.
    if (position + 1 != state.LanguageId) {
        state.LanguageApplied = state.LanguageId;
        SelectLanguage(state, static_cast<std::int16_t>(position + 1));
        context_.SyncLanguage();
    }
    // Stored even when unchanged.
    StoreLanguage(state); // a failed write keeps the choice for this run only
    accept();
}

} // namespace krv::ui
