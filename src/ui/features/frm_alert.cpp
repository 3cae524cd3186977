#include "ui/features/frm_alert.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "core/lang/message_ids.h"
#include "ui/features/feature_form.h"
#include "ui/features/feature_rules.h"

namespace krv::ui {

using namespace krv::features;

FrmAlert::FrmAlert(FeatureEdits& edits, QWidget* parent)
    : FeatureWindow(edits, "FrmAlert", msg::AlertTitle, 3600, parent) {
    const QStringList seconds = NumberItems(1, 255);
    QStringList channels;
    for (const std::string& number : FillChannelNumberList(record())) {
        channels << QString::fromStdString(number);
    }
    QFormLayout* form = MakeFeatureForm();
    // Rows in the order of their labels; row i is labelled AlertLabelBase + i.
    const auto addList = [&](int row, const char* name, const QStringList& items) {
        return AddListRow(form, QLatin1String(name), T(msg::AlertLabelBase + row), items);
    };
    const auto addStored = [&](int row, AlertByte byte, const char* name,
                               const QStringList& items,
                               std::function<int(const QComboBox*, int)> stored) {
        QComboBox* list = addList(row, name, items);
        lists_.insert(byte, list);
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, list, byte, stored = std::move(stored)](int position) {
                    if (position < 0) {
                        return;
                    }
                    const int value = stored(list, position);
                    Edit([&](CodeplugRecord& r) {
                        if (byte == kAlarmIdType) {
                            StoreAlarmIdType(r, value);
                        } else {
                            StoreAlertByte(r, byte, value);
                        }
                    });
                });
        return list;
    };
    const auto position = [](const QComboBox*, int p) { return p; };
    const auto plusOne = [](const QComboBox*, int p) { return p + 1; };
    const auto number = [](const QComboBox* list, int) { return list->currentText().toInt(); };

    addStored(0, kAlarmType, "AlarmType",
              {T(msg::AlarmTypeLocal), T(msg::AlarmTypeRemote), T(msg::AlarmTypeLocalAndRemote),
               T(msg::AlarmTypeSilentRemote)},
              position);
    addStored(1, kAlarmIdType, "AlarmIdType", {T(msg::AlarmIdNone), T(msg::AlarmIdDtmf)}, position);
    addStored(2, kAlarmIdMemory, "AlarmIdMemory", {},
              [this](const QComboBox*, int p) { return memories_[static_cast<std::size_t>(p)]; });
    addStored(3, kAlarmTime, "AlarmTime", seconds, plusOne);
    addStored(4, kAlarmTxTime, "AlarmTxTime", seconds, plusOne);
    addStored(5, kAlarmRxTime, "AlarmRxTime", seconds, plusOne);
    addStored(6, kAlarmChannelMode, "AlarmChannelMode",
              {T(msg::AlarmChannelFixed), T(msg::AlarmChannelCurrent)}, position);
    channelGroup_ = addList(7, "AlarmChannelGroup", {});
    addStored(8, kAlarmChannel, "AlarmChannel", channels, number);
    addStored(9, kAlarmCycles, "AlarmCycles", WithFirst(T(msg::AlarmCyclesContinuous), seconds),
              position);
    alarmMode_ = addList(10, "AlarmMode", {T(msg::AlarmModeAudible), T(msg::AlarmModeSilent)});

    // Rows the radio does not offer keep their places but stay hidden;
    // the ID code rows keep working behind them.
    for (QWidget* hidden : {static_cast<QWidget*>(lists_.value(kAlarmIdType)),
                            static_cast<QWidget*>(lists_.value(kAlarmIdMemory)),
                            static_cast<QWidget*>(channelGroup_),
                            static_cast<QWidget*>(alarmMode_)}) {
        SetRowVisible(form, hidden, false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    AddButtonRow(layout);

    Open([](CodeplugRecord& record) { NormaliseAlert(record); });
}

void FrmAlert::ApplyTypeRule() {
    const bool local = record().Alert[kAlarmType] == 0;
    lists_.value(kAlarmTime)->setEnabled(local);
    for (AlertByte byte : {kAlarmIdType, kAlarmIdMemory, kAlarmTxTime, kAlarmRxTime}) {
        lists_.value(byte)->setEnabled(!local);
    }
}

void FrmAlert::ApplyChannelRule() {
    const bool fixed = record().Alert[kAlarmChannelMode] == 0;
    lists_.value(kAlarmChannel)->setEnabled(fixed);
    channelGroup_->setEnabled(fixed);
}

void FrmAlert::ShowValues() {
    const auto& alert = record().Alert;
    const auto showPosition = [this](AlertByte byte, int position) {
        QComboBox* list = lists_.value(byte);
        ShowPosition(list, position >= 0 && position < list->count() ? position : 0);
    };
    showPosition(kAlarmType, alert[kAlarmType]);
    ApplyTypeRule();
    showPosition(kAlarmIdType, alert[kAlarmIdType]);
    memories_ = alert[kAlarmIdType] == 1 ? DefinedAutoDialMemories(record()) : std::vector<int>{};
    QStringList memoryItems;
    for (int memory : memories_) {
        memoryItems << QStringLiteral("M%1").arg(memory);
    }
    QComboBox* memoryList = lists_.value(kAlarmIdMemory);
    FillList(memoryList, memoryItems);
    ShowPosition(memoryList, memoryList->findText(QStringLiteral("M%1").arg(alert[kAlarmIdMemory])));
    for (AlertByte time : {kAlarmTime, kAlarmTxTime, kAlarmRxTime}) {
        showPosition(time, alert[time] - 1);
    }
    showPosition(kAlarmChannelMode, alert[kAlarmChannelMode]);
    ApplyChannelRule();
    QComboBox* channel = lists_.value(kAlarmChannel);
    const int found = channel->findText(QString::number(alert[kAlarmChannel]));
    ShowPosition(channel, found >= 0 ? found : (channel->count() > 0 ? 0 : -1));
    showPosition(kAlarmCycles, alert[kAlarmCycles]);
}

} // namespace krv::ui
