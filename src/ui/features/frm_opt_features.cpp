#include "ui/features/frm_opt_features.h"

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

#include "core/lang/message_ids.h"
#include "ui/common/text_box_rules.h"
#include "ui/features/feature_form.h"
#include "ui/features/feature_rules.h"

namespace krv::ui {
namespace {

using namespace krv::features;

// The texts of a list given by message ids.
QStringList Messages(std::initializer_list<int> ids, const std::function<QString(int)>& text) {
    QStringList items;
    for (int id : ids) {
        items << text(id);
    }
    return items;
}

int LabelOf(int id) {
    switch (id) {
    case 29: return msg::OptFmRadioLabel;
    case kOptDirectChannel1Id: return msg::OptDirectChannel1Label;
    case kOptDirectChannel2Id: return msg::OptDirectChannel2Label;
    default: return msg::OptLabelBase + id;
    }
}

QString ListName(int id) { return QStringLiteral("Combo1_%1").arg(id); }

} // namespace

FrmOptFeatures::FrmOptFeatures(FeatureEdits& edits, QWidget* parent)
    : FeatureWindow(edits, "FrmOptFeatures", msg::OptFeaturesTitle, 3200, parent) {
    const auto text = [this](int id) { return T(id); };
    const QString off = T(msg::OptOff);
    const QHash<int, QStringList> items = {
        {1, NumberItems(0, 9)},
        {3, Messages({msg::OptDisplayFrequency, msg::OptDisplayChannelNumber,
                            msg::OptDisplayChannelName}, text)},
        {4, Messages({msg::OptColourBlue, msg::OptColourOrange, msg::OptColourPurple}, text)},
        {5, Messages({msg::OptOff, msg::OptOn, msg::OptAuto}, text)},
        {6, Messages({msg::OptOff, msg::OptBatterySave1To1, msg::OptBatterySave1To2,
                            msg::OptBatterySave1To4}, text)},
        {9, Messages({msg::OptVoicePromptOff, msg::OptVoicePromptChinese,
                            msg::OptVoicePromptEnglish}, text)},
        {10, Messages({msg::OptOff, msg::OptOn}, text)},
        {11, NumberItems(1, 5)},
        {8, Messages({msg::OptTailOff, msg::OptTail55Hz, msg::OptTailPhase120,
                            msg::OptTailPhase180}, text)},
        {29, Messages({msg::OptOff, msg::OptOn}, text)},
        {12, Messages({msg::OptPowerOnDefaultScreen, msg::OptPowerOnShowText,
                             msg::OptPowerOnBatteryVoltage}, text)},
        {19, WithFirst(off, NumberItems(15, 180, 15))},
        {21, WithFirst(off, NumberItems(1, 15))},
        {22, NumberItems(0, 60)},
        {23, NumberItems(0, 30)},
        {24, WithFirst(off, NumberItems(1, 3))},
        {25, TenthsItems(5, 50, 5)},
    };
    const auto addList = [&](QFormLayout* form, int id) {
        QComboBox* list = AddListRow(form, ListName(id), T(LabelOf(id)), items.value(id));
        lists_.insert(id, list);
        connect(list, &QComboBox::currentIndexChanged, this, [this, id] { SaveOptFeat(id); });
    };
    const auto addCheck = [&](QFormLayout* form, int id, const char* name) {
        QCheckBox* box = AddCheckRow(form, QLatin1String(name), T(msg::OptCheckBase + id - 100));
        checks_.insert(id, box);
        connect(box, &QCheckBox::clicked, this, [this, id] { SaveOptFeat(id); });
    };

    // Left: the list settings from squelch level to direct channel 2.
    QFormLayout* left = MakeFeatureForm();
    for (int id : {1, 3, 4, 5, 6, 9, 10, 11, 8, 29, 17, 18, 12, 31, 32}) {
        addList(left, id);
    }

    // Right: the time-out timer, VOX, the power-on text, the check boxes.
    QFormLayout* timer = MakeFeatureForm();
    for (int id : {19, 21, 22, 23}) {
        addList(timer, id);
    }
    auto* vox = new QGroupBox(QStringLiteral("VOX"));
    vox->setObjectName(QStringLiteral("FrameVox"));
    QFormLayout* voxForm = MakeFeatureForm();
    addList(voxForm, 24);
    addList(voxForm, 25);
    addCheck(voxForm, 100, "VoxTone");
    vox->setLayout(voxForm);

    auto* powerOnLabel = new QLabel(T(msg::OptPowerOnTextLabel));
    powerOnLabel->setObjectName(QStringLiteral("Label_PowerOnText"));
    auto* cellGrid = new QGridLayout;
    cellGrid->setHorizontalSpacing(2);
    for (int k = 0; k < kPowerOnTextCells; ++k) {
        auto* cell = new QLineEdit;
        cell->setObjectName(QStringLiteral("PowerOnText_%1").arg(k));
        cell->setMaxLength(1);
        cell->setAlignment(Qt::AlignCenter);
        const int width = cell->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 2 + 8;
        cell->setMinimumWidth(width);
        cell->setMaximumWidth(width + 8);
        ApplyTextBoxRules(cell, PowerOnCharacter);
        cell->installEventFilter(this); // after the rules, so it sees keys first
        connect(cell, &QLineEdit::textChanged, this, [this] { SaveOptFeat(kOptPowerOnTextId); });
        cellGrid->addWidget(cell, k / 6, k % 6);
        cells_ << cell;
    }
    powerOnLabel->setBuddy(cells_.front());

    QFormLayout* checks = MakeFeatureForm();
    addCheck(checks, 106, "ProhibitReset");
    addCheck(checks, 104, "NoSignalTailElim");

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

    FillChannelLists();
    Open([](CodeplugRecord& record) { NormaliseOptFeat(record); });
}

void FrmOptFeatures::FillChannelLists() {
    for (int id : {kOptUhfWorkChannelId, kOptFmWorkChannelId, kOptDirectChannel1Id,
                   kOptDirectChannel2Id}) {
        QStringList numbers;
        for (const std::string& number : OptNumberItems(record(), id)) {
            numbers << QString::fromStdString(number);
        }
        FillList(List(id), numbers);
    }
}

void FrmOptFeatures::ApplyCurrentChannelRule() {
    List(kOptUhfWorkChannelId)->setEnabled(List(kOptUhfWorkChannelId)->count() > 0);
    List(kOptFmWorkChannelId)->setEnabled(List(kOptFmWorkChannelId)->count() > 0);
}

void FrmOptFeatures::ShowValues() {
    const OptFeatBlock& opt = record().OptFeat;
    for (const OptListField& field : OptPositionFields()) {
        if (QComboBox* list = List(field.id)) {
            ShowPosition(list, opt.*field.field);
        }
    }
    ShowPosition(List(kOptTotId), TotPosition(opt.TotSeconds));
    FillChannelLists(); // the channel and FM tables may have changed with the record
    for (int id : {kOptUhfWorkChannelId, kOptFmWorkChannelId, kOptDirectChannel1Id,
                   kOptDirectChannel2Id}) {
        QComboBox* list = List(id);
        const int stored = *OptNumberField(const_cast<OptFeatBlock&>(opt), id);
        ShowPosition(list, list->findText(QString::number(stored)));
    }
    ApplyCurrentChannelRule();
    for (const OptCheckField& field : OptCheckFields()) {
        if (QCheckBox* box = checks_.value(field.id)) {
            ShowChecked(box, opt.*field.field == 1);
        }
    }
    const std::string shown = PowerOnCells(opt);
    for (int k = 0; k < kPowerOnTextCells; ++k) {
        const char c = shown[static_cast<std::size_t>(k)];
        const QString cellText = c == ' ' ? QString() : QString(QLatin1Char(c));
        QLineEdit* cell = cells_[k];
        if (cell->text() != cellText) {
            const QSignalBlocker quiet(cell);
            cell->setText(cellText);
        }
    }
}

void FrmOptFeatures::ReshowByCh() {
    // Part of the channel change that called it: no step of its own.
    NormaliseOptFeatChannels(context().codeplug.Working);
    ShowValues();
}

void FrmOptFeatures::SaveOptFeat(int id) {
    if (id == kOptPowerOnTextId) {
        std::string typed;
        for (QLineEdit* cell : cells_) {
            const QString text = cell->text();
            typed.push_back(text.isEmpty() ? ' ' : static_cast<char>(text.front().toLatin1()));
        }
        Edit([&](CodeplugRecord& r) { StorePowerOnText(r, typed); });
        return;
    }
    if (QCheckBox* box = checks_.value(id)) {
        const bool checked = box->isChecked();
        Edit([&](CodeplugRecord& r) { StoreOptCheck(r, id, checked); });
        return;
    }
    QComboBox* list = List(id);
    if (list == nullptr || list->currentIndex() < 0) {
        return;
    }
    if (OptNumberField(context().codeplug.Working.OptFeat, id) != nullptr) {
        const int number = list->currentText().toInt();
        Edit([&](CodeplugRecord& r) { StoreOptNumber(r, id, number); });
        return;
    }
    const int position = list->currentIndex();
    Edit([&](CodeplugRecord& r) { StoreOptList(r, id, position); });
}

bool FrmOptFeatures::eventFilter(QObject* watched, QEvent* event) {
    auto* cell = qobject_cast<QLineEdit*>(watched);
    const int index = cells_.indexOf(cell);
    if (index < 0) {
        return FeatureWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // Typing replaces what the cell holds.
        QTimer::singleShot(0, cell, [cell] { cell->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* next = index + 1 < cells_.size() ? static_cast<QWidget*>(cells_[index + 1])
                                              : checks_.value(106);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    const QString text = key->text();
    if (text.size() != 1 || (key->modifiers() & Qt::ControlModifier) != 0) {
        return false; // the clipboard keys, Backspace and the like: the rules decide
    }
    const char32_t character = text.front().unicode();
    if (character < 0x20 || character == 0x7F) {
        return false;
    }
    if (character > 0x7F || !PowerOnCharacter(character)) {
        return true;
    }
    cell->setText(text); // stores through textChanged
    next->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace krv::ui
