#include "ui/features/frm_scan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "core/lang/message_ids.h"
#include "ui/features/feature_form.h"
#include "ui/features/feature_rules.h"

namespace krv::ui {

using namespace krv::features;

FrmScan::FrmScan(FeatureEdits& edits, QWidget* parent)
    : FeatureWindow(edits, "FrmScan", msg::ScanTitle, 3500, parent) {
    const QString priority = T(msg::ScanPriorityChannel);
    const QString talkback = T(msg::ScanReturnTalkback);
    returnTexts_ = {
        T(msg::ScanReturnSelected),
        T(msg::ScanReturnSelected) + QStringLiteral(" + ") + talkback,
        priority + QStringLiteral("1"),
        priority + QStringLiteral("2"),
        T(msg::ScanReturnLastCalled),
        T(msg::ScanReturnLastUsed),
        priority + QStringLiteral("1 + ") + talkback,
        priority + QStringLiteral("2 + ") + talkback,
    };
    QStringList channels;
    for (const std::string& number : FillChannelNumberList(record())) {
        channels << QString::fromStdString(number);
    }

    QFormLayout* form = MakeFeatureForm();
    const auto addList = [&](ScanByte byte, const char* name, int label, const QStringList& items) {
        QComboBox* list = AddListRow(form, QLatin1String(name), T(label), items);
        lists_.insert(byte, list);
        return list;
    };
    QComboBox* enable =
        addList(kScanEnable, "ScanEnable", msg::ScanLabelEnable, {T(msg::ScanOff), T(msg::ScanOn)});
    connect(enable, &QComboBox::currentIndexChanged, this, [this](int position) {
        // The key window hears of the cleared keys through the record's change.
        Edit([&](CodeplugRecord& r) { StoreScanEnable(r, position); });
    });
    QComboBox* mode = addList(kPriorityMode, "PriorityMode", msg::ScanPriorityChannel,
                              {T(msg::ScanOff), priority + QStringLiteral("1"),
                               priority + QStringLiteral("2"),
                               priority + QStringLiteral("1 + ") + priority + QStringLiteral("2")});
    connect(mode, &QComboBox::currentIndexChanged, this, [this](int position) {
        Edit([&](CodeplugRecord& r) { StorePriorityMode(r, position); });
    });
    for (const auto& [byte, name, label] :
         {std::tuple{kPriority1Channel, "Priority1Channel", msg::ScanLabelPriority1Channel},
          std::tuple{kPriority2Channel, "Priority2Channel", msg::ScanLabelPriority2Channel}}) {
        QComboBox* list = addList(byte, name, label, channels);
        connect(list, &QComboBox::currentIndexChanged, this, [this, list, byte = byte] {
            const int number = list->currentText().toInt();
            Edit([&](CodeplugRecord& r) { StoreScanByte(r, byte, number); });
        });
    }
    QComboBox* returnList = addList(kReturnChannel, "ReturnChannel", msg::ScanLabelReturnChannel, {});
    connect(returnList, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (row < 0 || row >= static_cast<int>(returnRows_.size())) {
            return;
        }
        const int position = returnRows_[static_cast<std::size_t>(row)];
        Edit([&](CodeplugRecord& r) { StoreScanByte(r, kReturnChannel, position); });
    });
    const struct {
        ScanByte byte;
        const char* name;
        int label;
    } times[] = {
        {kLookBackA, "LookBackA", msg::ScanLabelLookBackA},
        {kLookBackB, "LookBackB", msg::ScanLabelLookBackB},
        {kRxResumeDelay, "RxResumeDelay", msg::ScanLabelRxResumeDelay},
        {kTxResumeDelay, "TxResumeDelay", msg::ScanLabelTxResumeDelay},
        {kScanWaitTime, "ScanWaitTime", msg::ScanLabelWaitTime},
    };
    for (const auto& time : times) {
        int first = 0;
        int count = 0;
        for (const ScanTimeList& list : ScanTimeLists()) {
            if (list.byte == time.byte) {
                first = list.first;
                count = list.count;
            }
        }
        const QStringList items = time.byte == kScanWaitTime
                                      ? NumberItems(first * 15, (first + count - 1) * 15, 15)
                                      : TenthsItems(first, first + count - 1);
        QComboBox* list = addList(time.byte, time.name, time.label, items);
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, byte = time.byte, first](int position) {
                    if (position >= 0) {
                        Edit([&](CodeplugRecord& r) { StoreScanByte(r, byte, position + first); });
                    }
                });
    }
    // The wait time keeps working but is not offered.
    SetRowVisible(form, lists_.value(kScanWaitTime), false);
    for (const auto& [byte, name, caption] :
         {std::tuple{kScanEnterTone, "ScanEnterTone", msg::ScanCheckEnterTone},
          std::tuple{kScanExitTone, "ScanExitTone", msg::ScanCheckExitTone}}) {
        QCheckBox* box = AddCheckRow(form, QLatin1String(name), T(caption));
        checks_.insert(byte, box);
        connect(box, &QCheckBox::clicked, this, [this, byte = byte](bool checked) {
            Edit([&](CodeplugRecord& r) { StoreScanByte(r, byte, checked ? 1 : 0); });
        });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    AddButtonRow(layout);

    Open([](CodeplugRecord& record) { NormaliseScan(record); });
}

void FrmScan::InitRevertList() {
    const QComboBox* mode = lists_.value(kPriorityMode);
    returnRows_ = ReturnChannelRows(mode->currentIndex());
    QStringList rows;
    for (int position : returnRows_) {
        rows << returnTexts_[position];
    }
    FillList(lists_.value(kReturnChannel), rows);
}

void FrmScan::ApplyEnableRule() {
    const auto& scan = record().Scan;
    const bool on = scan[kScanEnable] == 1;
    for (auto it = lists_.cbegin(); it != lists_.cend(); ++it) {
        it.value()->setEnabled(on || it.key() == kScanEnable);
    }
    for (QCheckBox* box : checks_) {
        box->setEnabled(on);
    }
    if (on) {
        const int mode = scan[kPriorityMode];
        lists_.value(kPriority1Channel)->setEnabled(mode == 1 || mode == 3);
        lists_.value(kPriority2Channel)->setEnabled(mode == 2 || mode == 3);
    }
}

void FrmScan::ShowValues() {
    const auto& scan = record().Scan;
    ShowPosition(lists_.value(kScanEnable), scan[kScanEnable] < 2 ? scan[kScanEnable] : 0);
    ShowPosition(lists_.value(kPriorityMode), scan[kPriorityMode] < 4 ? scan[kPriorityMode] : 0);
    for (ScanByte byte : {kPriority1Channel, kPriority2Channel}) {
        QComboBox* list = lists_.value(byte);
        const int found = list->findText(QString::number(scan[byte]));
        ShowPosition(list, found >= 0 ? found : (list->count() > 0 ? 0 : -1));
    }
    InitRevertList();
    const auto row = std::find(returnRows_.begin(), returnRows_.end(), scan[kReturnChannel]);
    ShowPosition(lists_.value(kReturnChannel),
                 row != returnRows_.end() ? static_cast<int>(row - returnRows_.begin()) : 0);
    for (const ScanTimeList& time : ScanTimeLists()) {
        const int position = scan[time.byte] - time.first;
        ShowPosition(lists_.value(time.byte), position >= 0 && position < time.count ? position : 0);
    }
    for (auto it = checks_.cbegin(); it != checks_.cend(); ++it) {
        ShowChecked(it.value(), scan[static_cast<std::size_t>(it.key())] == 1);
    }
    ApplyEnableRule();
}

} // namespace krv::ui
