/*
 * Builds the emergency alert window from the Alert settings table: one list per setting, keyed by
 * its byte, plus a channel-group list and an alarm-mode list that store nothing and stay hidden.
 * Each stored list writes its new position through Edit. ShowValues refills the ID-memory and
 * channel lists from the record, selects every stored list's position, and enables lists by what
 * the record's alarm settings allow.
 */
#include "ui/features/frm_alert.h"

#include "core/features/alert.h"
#include "core/lang/message_ids.h"
#include "ui/features/feature_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace krv::ui {

FrmAlert::FrmAlert(CodeplugDocument& document, QWidget* parent)
    : FeatureWindow(document, "FrmAlert", msg::AlertTitle, 3600, parent) {
    QFormLayout* form = MakeFeatureForm();
    // Two rows without a stored value: the channel group before the channel,
    // the alarm mode last. Neither is offered.
    const auto addUnstored = [&](const char* name, int row, const QStringList& items) {
        QComboBox* list =
            AddListRow(form, QLatin1String(name), T(msg::AlertLabelBase + row), items);
        return list;
    };
    for (const AlertSetting& setting : AlertSettings()) {
        // Made here so the channel-group row sits directly above the alarm channel's row; its
        // label is AlertLabelBase + 7.
        if (setting.byte == kAlarmChannel) {
            channelGroup_ = addUnstored("AlarmChannelGroup", 7, {});
        }
        const QString name = ControlName(setting.field);
        QComboBox* list =
            AddListRow(form, name, T(setting.labelMessage), ItemTexts(context(), setting.items));
        // ShowValues and its enabling reach lists by byte constants, so every byte it names must
        // have a setting in the table.
        lists_.insert(setting.byte, list);
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, byte = setting.byte](int position) {
                    Edit([&](CodeplugRecord& r) { StoreAlertSelection(r, byte, position); });
                });
        // The ID code rows keep working behind their hidden rows.
        SetRowVisible(form, list, !setting.hidden);
    }
    alarmMode_ = addUnstored("AlarmMode", 10, ItemTexts(context(), AlarmModeItems()));
    SetRowVisible(form, channelGroup_, false);
    SetRowVisible(form, alarmMode_, false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    AddButtonRow(layout);

    Open([](CodeplugRecord& record) { OpenAlert(record); });
}

void FrmAlert::ShowValues() {
    const CodeplugRecord& shown = record();
    // Both lists get their items from the record first, so the positions shown next refer to the
    // current items.
    FillList(lists_.value(kAlarmIdMemory), ToStrings(AlarmMemoryItems(shown)));
    FillList(lists_.value(kAlarmChannel), ToStrings(FillChannelNumberList(shown)));
    for (auto it = lists_.cbegin(); it != lists_.cend(); ++it) {
        ShowPosition(it.value(), AlertShownPosition(shown, it.key()));
    }
    const AlertEnables enables = AlertEnabledLists(shown);
    lists_.value(kAlarmTime)->setEnabled(enables.alarmTime);
    for (int byte : {kAlarmIdType, kAlarmIdMemory, kAlarmTxTime, kAlarmRxTime}) {
        lists_.value(byte)->setEnabled(enables.idAndCycleTimes);
    }
    lists_.value(kAlarmChannel)->setEnabled(enables.channel);
    // The hidden channel-group list is enabled together with the alarm channel.
    channelGroup_->setEnabled(enables.channel);
}

} // namespace krv::ui
