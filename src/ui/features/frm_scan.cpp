/*
 * Builds the scan window from the ScanSettings table, keying each control by its byte in the Scan
 * block. Check-box settings go into a second form below the lists, and every other setting becomes
 * a list row. Each click or list change is stored at once through Edit and StoreScanSelection.
 * ShowValues refills the priority and return-channel lists from the record, shows each stored
 * position, then enables the controls from ScanEnabledControls. Open runs only after every control
 * is in lists_ and checks_.
 */
#include "ui/features/frm_scan.h"

#include "core/features/scan.h"
#include "core/lang/message_ids.h"
#include "ui/features/feature_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace krv::ui {

FrmScan::FrmScan(CodeplugDocument& document, QWidget* parent)
    : FeatureWindow(document, "FrmScan", msg::ScanTitle, 3500, parent) {
    QFormLayout* form = MakeFeatureForm();
    QFormLayout* boxes = MakeFeatureForm(); // the two check boxes under the lists
    for (const ScanSetting& setting : ScanSettings()) {
        const QString name = ControlName(setting.field);
        // The byte is the key under which ShowValues later finds this control, and the value
        // StoreScanSelection writes to.
        const int byte = setting.byte;
        if (setting.kind == ScanKind::CheckBox) {
            QCheckBox* box = AddCheckRow(boxes, name, T(setting.labelMessage));
            checks_.insert(byte, box);
            connect(box, &QCheckBox::clicked, this, [this, byte](bool checked) {
                // A check box stores 1 or 0, and ShowValues shows it ticked only for a stored 1.
                Edit([&](CodeplugRecord& r) { StoreScanSelection(r, byte, checked ? 1 : 0); });
            });
            continue;
        }
        QComboBox* list =
            AddListRow(form, name, T(setting.labelMessage), ItemTexts(context(), setting.items));
        lists_.insert(byte, list);
        // Switching scanning off clears the scan keys; the open key window
        // shows them again when the record changes.
        connect(list, &QComboBox::currentIndexChanged, this, [this, byte](int position) {
            Edit([&](CodeplugRecord& r) { StoreScanSelection(r, byte, position); });
        });
        // A hidden setting still has its list in lists_ and is still shown and enabled by
        // ShowValues; only its form row is not visible.
        SetRowVisible(form, list, !setting.hidden);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(boxes);
    layout->addStretch(1);
    AddButtonRow(layout);

    Open([](CodeplugRecord& record) { OpenScan(record); });
}

void FrmScan::InitRevertList() {
    const auto lookup = [this](int id) { return context().Text(id); };
    const ItemList& table = ReturnChannelTable();
    QStringList rows;
    // Each returned position indexes the channel table, so the list holds just the rows allowed
    // for the stored priority mode, in that order.
    for (int position : ReturnChannelRows(record().Scan[kPriorityMode])) {
        rows << QString::fromStdString(ItemText(table[static_cast<std::size_t>(position)], lookup));
    }
    FillList(lists_.value(kReturnChannel), rows);
}

void FrmScan::ShowValues() {
    const CodeplugRecord& shown = record();
    const QStringList channels = ToStrings(FillChannelNumberList(shown));
    FillList(lists_.value(kPriority1Channel), channels);
    FillList(lists_.value(kPriority2Channel), channels);
    // The return list is rebuilt before the positions loop, so its stored position is shown
    // against the entries of the current priority mode.
    InitRevertList();
    for (auto it = lists_.cbegin(); it != lists_.cend(); ++it) {
        ShowPosition(it.value(), ScanShownPosition(shown, it.key()));
    }
    for (auto it = checks_.cbegin(); it != checks_.cend(); ++it) {
        ShowChecked(it.value(), ScanShownPosition(shown, it.key()) == 1);
    }
    const ScanEnables enables = ScanEnabledControls(shown);
    // The scan-enable list is never disabled, so scanning can be switched back on. With
    // enables.settings false, it is the only enabled control.
    for (auto it = lists_.cbegin(); it != lists_.cend(); ++it) {
        it.value()->setEnabled(it.key() == kScanEnable || enables.settings);
    }
    for (QCheckBox* box : checks_) {
        box->setEnabled(enables.settings);
    }
    // These run after the loop, so the two priority lists follow their own flags rather than
    // enables.settings.
    lists_.value(kPriority1Channel)->setEnabled(enables.priority1);
    lists_.value(kPriority2Channel)->setEnabled(enables.priority2);
}

} // namespace krv::ui
