#include "ui/features/frm_dtmf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/lang/message_ids.h"
#include "ui/common/text_box_rules.h"
#include "ui/features/feature_form.h"
#include "ui/features/feature_rules.h"

namespace krv::ui {
namespace {

using namespace krv::features;

constexpr const char* kSettingNames[12] = {
    "DtmfRate",   "FirstDigitTime", "FirstDigitDelay", "StarHashTime",
    "DKeySetting", "SideTone",      "SignalMode",      "CallAlert",
    "AutoAnswer", "MiddleCode",     "GroupCode",       "AutoResetTime",
};
constexpr int kSettingLabels[12] = {
    msg::DtmfLabelRate,       msg::DtmfLabelFirstDigitTime, msg::DtmfLabelFirstDigitDelay,
    msg::DtmfLabelStarHashTime, msg::DtmfLabelDKey,         msg::DtmfCheckSideTone,
    msg::DtmfLabelSignalMode, msg::DtmfLabelCallAlert,      msg::DtmfLabelAutoAnswer,
    msg::DtmfLabelMiddleCode, msg::DtmfLabelGroupCode,      msg::DtmfLabelAutoResetTime,
};
constexpr int kCodeLabels[4] = {msg::DtmfLabelPttIdBegin, msg::DtmfLabelPttIdEnd,
                                msg::DtmfLabelStunCode, msg::DtmfLabelKillCode};

} // namespace

FrmDTMF::FrmDTMF(FeatureEdits& edits, QWidget* parent)
    : FeatureWindow(edits, "FrmDTMF", msg::DtmfTitle, 3400, parent) {
    std::array<QStringList, 12> items;
    for (int entry = 0; entry < kDtmfTimingCount; ++entry) {
        for (int ms : DtmfTimingItems(entry)) {
            items[static_cast<std::size_t>(entry)] << QString::number(ms);
        }
    }
    QStringList seconds16;
    for (int s = 1; s <= 16; ++s) {
        seconds16 << QStringLiteral("%1s").arg(s);
    }
    items[4] = WithFirst(T(msg::DtmfDKeyOff), seconds16);
    items[6] = {T(msg::DtmfSignalModeNormal), T(msg::DtmfSignalModeSeparator)};
    items[7] = {T(msg::DtmfOff), T(msg::DtmfCallAlertRing), T(msg::DtmfCallAlertRingAndAnswer)};
    items[8] = {T(msg::DtmfAnswerTone), T(msg::DtmfAnswerOwnId), T(msg::DtmfAnswerToneAndOwnId)};
    items[9] = NumberItems(0, 9);
    items[9] << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C")
             << QStringLiteral("D") << QStringLiteral("*") << QStringLiteral("#");
    items[10] = WithFirst(T(msg::DtmfOff), {QStringLiteral("A"), QStringLiteral("B"),
                                            QStringLiteral("C"), QStringLiteral("D"),
                                            QStringLiteral("*"), QStringLiteral("#")});
    items[11] = WithFirst(T(msg::DtmfOff), seconds16.mid(0, 15));

    const auto addList = [&](QFormLayout* form, int entry) {
        const auto e = static_cast<std::size_t>(entry);
        QComboBox* list = AddListRow(form, QLatin1String(kSettingNames[e]),
                                     T(kSettingLabels[e]), items[e]);
        lists_[e] = list;
        connect(list, &QComboBox::currentIndexChanged, this, [this, entry](int position) {
            Edit([&](CodeplugRecord& r) {
                if (entry < kDtmfTimingCount) {
                    StoreDtmfTiming(r, entry, position);
                } else {
                    StoreDtmfSetting(r, entry, position);
                }
            });
        });
    };
    const auto addCode = [&](QFormLayout* form, int code) {
        QLineEdit* box = AddCodeBox(QStringLiteral("SpecialCode_%1").arg(code));
        auto* label = new QLabel(T(kCodeLabels[code]));
        label->setBuddy(box);
        form->addRow(label, box);
        specialCodes_ << box;
    };

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    MoveFocusOnEnter(tabs_->tabBar());

    auto* basic = new QWidget;
    QFormLayout* basicForm = MakeFeatureForm();
    for (int entry = 0; entry <= 4; ++entry) {
        addList(basicForm, entry);
    }
    sideTone_ = AddCheckRow(basicForm, QStringLiteral("SideTone"), T(msg::DtmfCheckSideTone));
    connect(sideTone_, &QCheckBox::clicked, this, [this](bool checked) {
        Edit([&](CodeplugRecord& r) { StoreDtmfSetting(r, kDtmfSideTone, checked ? 1 : 0); });
    });
    addCode(basicForm, 0);
    addCode(basicForm, 1);
    basic->setLayout(basicForm);

    auto* signalling = new QWidget;
    QFormLayout* signallingForm = MakeFeatureForm();
    for (int entry = 6; entry <= 11; ++entry) {
        addList(signallingForm, entry);
    }
    // The auto-answer setting keeps working but is not offered.
    SetRowVisible(signallingForm, lists_[8], false);
    addCode(signallingForm, 2);
    addCode(signallingForm, 3);
    signalling->setLayout(signallingForm);

    auto* memories = new QWidget;
    auto* memoryGrid = new QGridLayout(memories);
    for (int k = 1; k <= 16; ++k) {
        QLineEdit* box = AddCodeBox(QStringLiteral("AutoDial_%1").arg(k));
        auto* label = new QLabel(QString::number(k));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        const int column = (k - 1) / 8 * 2;
        memoryGrid->addWidget(label, (k - 1) % 8, column);
        memoryGrid->addWidget(box, (k - 1) % 8, column + 1);
        autoDial_ << box;
    }
    memoryGrid->setColumnStretch(1, 1);
    memoryGrid->setColumnStretch(3, 1);

    tabs_->addTab(basic, T(msg::DtmfTabBasic));
    tabs_->addTab(signalling, T(msg::DtmfTabSignalling));
    tabs_->addTab(memories, T(msg::DtmfTabAutoDial));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    AddButtonRow(layout);

    Open([](CodeplugRecord& record) { NormaliseDtmf(record); });
}

QLineEdit* FrmDTMF::AddCodeBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setMaxLength(16);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 17 + 12);
    ApplyTextBoxRules(box, DtmfCharacter);
    MoveFocusOnEnter(box);
    connect(box, &QLineEdit::textEdited, this, [this, box] { StoreCode(box); });
    return box;
}

void FrmDTMF::StoreCode(QLineEdit* box) {
    // "a" to "d" are the keys' capital letters.
    const QString upper = box->text().toUpper();
    if (upper != box->text()) {
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    }
    const std::string digits = upper.toLatin1().toStdString();
    const int special = specialCodes_.indexOf(box);
    const int memory = autoDial_.indexOf(box);
    Edit([&](CodeplugRecord& r) {
        DtmfCode& code = special >= 0 ? r.Dtmf.SpecialCode[static_cast<std::size_t>(special)]
                                      : r.Dtmf.AutoDial[static_cast<std::size_t>(memory)];
        StoreDtmfCode(code, digits);
    });
}

void FrmDTMF::ApplyDependentSettings() {
    const auto& settings = record().Dtmf.Settings;
    lists_[9]->setEnabled(settings[kDtmfSignalMode] == 1);
    lists_[8]->setEnabled(settings[kDtmfCallAlert] == 2);
}

void FrmDTMF::ShowValues() {
    const auto& settings = record().Dtmf.Settings;
    for (int entry = 0; entry < 12; ++entry) {
        QComboBox* list = lists_[static_cast<std::size_t>(entry)];
        if (list == nullptr) {
            continue;
        }
        const int value = settings[static_cast<std::size_t>(entry)];
        ShowPosition(list, entry < kDtmfTimingCount ? DtmfTimingPosition(entry, value)
                           : (value >= 0 && value < list->count() ? value : 0));
    }
    ShowChecked(sideTone_, settings[kDtmfSideTone] == 1);
    const auto showCode = [](QLineEdit* box, const DtmfCode& code) {
        const QString text = QString::fromLatin1(DtmfCodeText(code));
        if (box->text() != text) {
            box->setText(text);
        }
    };
    for (int i = 0; i < specialCodes_.size(); ++i) {
        showCode(specialCodes_[i], record().Dtmf.SpecialCode[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < autoDial_.size(); ++i) {
        showCode(autoDial_[i], record().Dtmf.AutoDial[static_cast<std::size_t>(i)]);
    }
    ApplyDependentSettings();
}

} // namespace krv::ui
