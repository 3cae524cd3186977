/*
 * Builds the optional features window from settings found by id: a left column of lists, and on
 * the right the time-out lists, a VOX frame, a grid of one-character power-on cells, and check
 * boxes. Every control leads to SaveOptFeat, which reads that control's state (or all the cells)
 * and stores it in one Edit step. ShowValues refills the lists that follow tables, reselects every
 * control, and writes the cells with their signals blocked. An event filter on the cells turns
 * each key into a stored character, a discarded key or a move of focus.
 */
#include "ui/features/frm_opt_features.h"

#include "core/features/opt_features.h"
#include "core/lang/message_ids.h"
#include "ui/common/text_box_rules.h"
#include "ui/features/feature_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace krv::ui {
namespace {

// The window's arrangement: the list settings from squelch level to direct
// channel 2 on the left; the time-out timer group, the VOX group, the
// power-on text and the check boxes on the right.
constexpr int kLeftColumn[] = {1, 3, 4, 5, 6, 9, 10, 11, 8, 29, 17, 18, 12, 31, 32};
constexpr int kTimerGroup[] = {19, 21, 22, 23};
constexpr int kVoxGroup[] = {24, 25, 100};
// kProhibitResetId is the first check box listed here and takes focus after the last power-on
// cell.
constexpr int kCheckBoxes[] = {106, 104};
constexpr int kProhibitResetId = 106;

} // namespace

FrmOptFeatures::FrmOptFeatures(CodeplugDocument& document, QWidget* parent)
    : FeatureWindow(document, "FrmOptFeatures", msg::OptFeaturesTitle, 3200, parent) {
    // Each id in the arrays must have a setting, as the lookup result is used directly. Check
    // boxes go to checks_ and lists to lists_, both keyed by id, and every control calls
    // SaveOptFeat with its id.
    const auto add = [&](QFormLayout* form, int id) {
        const OptSetting* setting = FindOptSetting(id);
        const QString name = ControlName(setting->field);
        if (setting->kind == OptKind::CheckBox) {
            QCheckBox* box = AddCheckRow(form, name, T(setting->labelMessage));
            checks_.insert(id, box);
            // clicked comes only from the user, never from setChecked, so showing a value stores
            // nothing.
            connect(box, &QCheckBox::clicked, this, [this, id] { SaveOptFeat(id); });
            return;
        }
        QComboBox* list =
            AddListRow(form, name, T(setting->labelMessage), ItemTexts(context(), setting->items));
        lists_.insert(id, list);
        connect(list, &QComboBox::currentIndexChanged, this, [this, id] { SaveOptFeat(id); });
    };

    QFormLayout* left = MakeFeatureForm();
    for (int id : kLeftColumn) {
        add(left, id);
    }
    QFormLayout* timer = MakeFeatureForm();
    for (int id : kTimerGroup) {
        add(timer, id);
    }
    auto* vox = new QGroupBox(QStringLiteral("VOX"));
    vox->setObjectName(QStringLiteral("FrameVox"));
    QFormLayout* voxForm = MakeFeatureForm();
    for (int id : kVoxGroup) {
        add(voxForm, id);
    }
    vox->setLayout(voxForm);

    auto* powerOnLabel = new QLabel(T(msg::OptPowerOnTextLabel));
    powerOnLabel->setObjectName(QStringLiteral("Label_PowerOnText"));
    auto* cellGrid = new QGridLayout;
    cellGrid->setHorizontalSpacing(2);
    for (int k = 0; k < kOptPowerOnCells; ++k) {
        auto* cell = new QLineEdit;
        cell->setObjectName(QStringLiteral("PowerOnText_%1").arg(k));
        cell->setMaxLength(1);
        cell->setAlignment(Qt::AlignCenter);
        // Each cell is two 'W' widths plus 8 pixels wide, with up to 8 more pixels of slack.
        const int width = cell->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 2 + 8;
        cell->setMinimumWidth(width);
        cell->setMaximumWidth(width + 8);
        ApplyTextBoxRules(cell);
        cell->installEventFilter(this); // after the rules, so it sees the keys first
        // textChanged also fires on setText, which is why ShowValues blocks signals when writing a
        // cell and why the Accept key can store simply by setting the text.
        connect(cell, &QLineEdit::textChanged, this, [this] { SaveOptFeat(kOptPowerOnTextId); });
        // Six cells per row: cell 7 lands in row 1, column 1.
        cellGrid->addWidget(cell, k / 6, k % 6);
        cells_ << cell;
    }
    powerOnLabel->setBuddy(cells_.front());
    QFormLayout* checks = MakeFeatureForm();
    for (int id : kCheckBoxes) {
        add(checks, id);
    }

    auto* right = new QVBoxLayout;
    right->addLayout(timer);
    right->addWidget(vox);
    right->addWidget(powerOnLabel);
    right->addLayout(cellGrid);
    right->addLayout(checks);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(12);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addStretch(1);
    AddButtonRow(layout);

    Open([](CodeplugRecord& record) { OpenOptFeatures(record); });
}

void FrmOptFeatures::ShowValues() {
    const CodeplugRecord& shown = record();
    for (auto it = lists_.cbegin(); it != lists_.cend(); ++it) {
        const OptSetting& setting = *FindOptSetting(it.key());
        if (setting.items.empty()) {
            // The channel and preset lists follow their tables.
            FillList(it.value(), ToStrings(OptListTexts(shown, setting, [this](int id) {
                         return context().Text(id);
                     })));
        }
        ShowPosition(it.value(), OptShownPosition(shown, setting));
    }
    for (auto it = checks_.cbegin(); it != checks_.cend(); ++it) {
        ShowChecked(it.value(), OptShownPosition(shown, *FindOptSetting(it.key())) == 1);
    }
    const OptEnables enables = OptEnabledLists(shown);
    // Ids 17 and 18 are both in kLeftColumn, so these lists exist.
    lists_.value(17)->setEnabled(enables.uhfWorkChannel);
    lists_.value(18)->setEnabled(enables.fmWorkChannel);
    const auto cells = PowerOnCells(shown.OptFeat.PowerOnText);
    for (int k = 0; k < kOptPowerOnCells; ++k) {
        const char c = cells[static_cast<std::size_t>(k)];
        // A stored space shows as an empty cell; SaveOptFeat turns an empty cell back into a
        // space.
        const QString text = c == ' ' ? QString() : QString(QChar::fromLatin1(c));
        if (cells_[k]->text() != text) {
            const QSignalBlocker quiet(cells_[k]);
            cells_[k]->setText(text);
        }
    }
}

void FrmOptFeatures::ReshowByCh() {
    // Part of the channel change that called it: no step of its own.
    ReselectOptChannels(context().codeplug.Working);
    ShowValues();
}

void FrmOptFeatures::SaveOptFeat(int id) {
    // The whole power-on text is rebuilt from every cell on any cell change, not only from the one
    // edited.
    if (id == kOptPowerOnTextId) {
        std::array<char, kOptPowerOnCells> typed{};
        for (int k = 0; k < kOptPowerOnCells; ++k) {
            const QString text = cells_[k]->text();
            typed[static_cast<std::size_t>(k)] = text.isEmpty() ? ' ' : text.front().toLatin1();
        }
        Edit([&](CodeplugRecord& r) { r.OptFeat.PowerOnText = PowerOnTextFromCells(typed); });
        return;
    }
    // An id with neither control leaves -1 for StoreOptSelection.
    int position = -1;
    if (QCheckBox* box = checks_.value(id)) {
        position = box->isChecked() ? 1 : 0;
    } else if (QComboBox* list = lists_.value(id)) {
        position = list->currentIndex();
    }
    Edit([&](CodeplugRecord& r) { StoreOptSelection(r, id, position); });
}

// Only events on the power-on cells are handled here; a cell's index also picks the control that
// takes focus next.
bool FrmOptFeatures::eventFilter(QObject* watched, QEvent* event) {
    auto* cell = qobject_cast<QLineEdit*>(watched);
    const auto index = cells_.indexOf(cell);
    if (index < 0) {
        return FeatureWindow::eventFilter(watched, event);
    }
    // The selection is deferred by a zero-delay timer so it runs after the cell has handled
    // focus-in; returning false lets the cell handle that event itself.
    if (event->type() == QEvent::FocusIn) {
        // Typing replaces what the cell holds.
        QTimer::singleShot(0, cell, [cell] { cell->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // After the twelfth cell the text is done: on to the reset protection.
    QWidget* next = index + 1 < cells_.size() ? static_cast<QWidget*>(cells_[index + 1])
                                              : checks_.value(kProhibitResetId);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Keys whose text is empty or longer than one character, such as the arrow keys, also pass on.
    if (!enter && (key->text().size() != 1 || (key->modifiers() & Qt::ControlModifier) != 0)) {
        return false; // the clipboard keys and the like: the text-box rules decide
    }
    // Enter is passed as '\r', so PowerOnCellKey decides it alongside the typed characters.
    const KeyResult result = PowerOnCellKey(enter ? '\r' : key->text().front().unicode());
    // Discard eats the key; Accept writes the one returned character over the cell and moves on,
    // so typing runs from cell to cell.
    switch (result.action) {
    case KeyAction::Pass:
        return false;
    case KeyAction::Discard:
        return true;
    case KeyAction::NextField:
        next->setFocus(Qt::TabFocusReason);
        return true;
    case KeyAction::Accept:
        cell->setText(QString(QChar::fromLatin1(result.character))); // stores through textChanged
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

} // namespace krv::ui
