/*
 * Builds a dialog with two combo boxes, one for the model and one for the band; the band list is
 * rebuilt from the selected model whenever the model changes. On OK the choice is compared with
 * the current state, and an unchanged choice just closes. A changed choice is confirmed first. If
 * the user confirms, the caller's callbacks close other windows and, once the switch succeeds,
 * start a new document. The dialog accepts in every case, so its result does not tell a cancelled
 * question from a completed change.
 */
#include "ui/model/frm_model_info.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lang/message_ids.h"
#include "core/model/band.h"
#include "core/shell/new_codeplug.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/message_boxes.h"
#include "ui/common/routine_guard.h"
#include "ui/common/text_box_rules.h"

namespace krv::ui {

FrmModelInfo::FrmModelInfo(AppContext& context, ModelChangeActions actions, QWidget* parent)
    : QDialog(parent), context_(context), actions_(std::move(actions)),
      models_(new QComboBox(this)), bands_(new QComboBox(this)) {
    setObjectName(QStringLiteral("FrmModelInfo"));
    setWindowTitle(Text(context, msg::ModelWindowTitle));

    auto* modelLabel = new QLabel(Text(context, msg::ModelListLabel), this);
    modelLabel->setObjectName(QStringLiteral("Label1_0"));
    modelLabel->setBuddy(models_);
    auto* bandLabel = new QLabel(Text(context, msg::BandListLabel), this);
    bandLabel->setObjectName(QStringLiteral("Label1_1"));
    bandLabel->setBuddy(bands_);
    models_->setObjectName(QStringLiteral("Combo1"));
    bands_->setObjectName(QStringLiteral("Combo2"));
    MoveFocusOnEnter(models_);
    MoveFocusOnEnter(bands_);

    // The program knows one model.
    models_->addItem(
        QString::fromLatin1(kModelWord.data(), static_cast<qsizetype>(kModelWord.size())));
    const int shownModel = models_->findText(QString::fromStdString(context.state.ModelWord));
    // findText returns -1 when the stored model word is not listed; clamping to 0 falls back to
    // the first, and only, model entry.
    models_->setCurrentIndex(std::max(shownModel, 0));
    // Bands must be filled for the selected model before the stored band can be looked up among
    // them.
    FillBands();
    const int shownBand = bands_->findText(QString::fromStdString(context.state.Band.BandText));
    // An unknown stored band leaves the first band that FillBands selected.
    if (shownBand >= 0) {
        bands_->setCurrentIndex(shownBand);
    }
    // This is connected after the initial fill, so the setup above does not rebuild the band list
    // a second time.
    connect(models_, &QComboBox::currentIndexChanged, this, [this] { FillBands(); });

    auto* buttons = MakeOkCancelButtons(this, context, [this] { CommandOK_Click(); });

    auto* grid = new QGridLayout;
    grid->addWidget(modelLabel, 0, 0);
    grid->addWidget(models_, 1, 0);
    grid->addWidget(bandLabel, 2, 0);
    grid->addWidget(bands_, 3, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    models_->setMinimumWidth(240);
}

void FrmModelInfo::FillBands() {
    bands_->clear();
    for (std::string_view band : BandsOfModel(models_->currentText().toStdString())) {
        bands_->addItem(QString::fromLatin1(band.data(), static_cast<qsizetype>(band.size())));
    }
    // The first band is selected; on an empty list setCurrentIndex(0) leaves no selection.
    bands_->setCurrentIndex(0);
}

void FrmModelInfo::CommandOK_Click() {
    const std::string model = models_->currentText().toStdString();
    const std::string band = bands_->currentText().toStdString();
    // Nothing changed, so the dialog closes without asking.
    if (!IsModelChange(context_.state, model, band)) {
        accept();
        return;
    }
    const auto answer =
        Ask(context_, this, Text(context_, msg::ConfirmModelChange), QMessageBox::Warning,
            QMessageBox::Ok | QMessageBox::Cancel, Text(context_, msg::ModelChangeTitle));
    if (answer == QMessageBox::Ok) {
        if (actions_.closeOtherWindows) {
            actions_.closeOtherWindows();
        }
        // A new document is started only if ChangeModelAndBand reports success and the caller
        // supplied the action.
        if (ChangeModelAndBand(context_, model, band) && actions_.startNewDocument) {
            actions_.startNewDocument();
        }
    }
    accept(); // the window closes whichever way the question went
}

} // namespace krv::ui
