/*
 * Holds the scan window's settings table and the rules that link its bytes. Each setting names a
 * byte of record.Scan and a kind that says how a list position maps to that byte.
 * ScanShownPosition turns a stored byte into a selection, and StoreScanSelection turns a selection
 * back into a byte. OpenScan runs one into the other for every row in table order, which pulls
 * each byte back into its list. The priority mode decides which rows of the return-channel table
 * are offered, and storing the scan switch as off takes the scan function off the keys.
 */
#include "core/features/scan.h"

#include "core/lang/message_ids.h"
#include "core/model/codecs.h"

#include <algorithm>

namespace krv {
namespace {

// A part read from the message table by id; its literal text stays empty.
TextPart M(int id) {
    return {id, {}};
}
// A literal part: id 0 with the text used as it stands.
TextPart F(const char* text) {
    return {0, text};
}

// "Priority channel" + "1" and the like: composed of the priority label.
ListItem Composed(std::vector<TextPart> parts) {
    return ListItem{std::move(parts)};
}

// One row of the table: a call per row keeps the table readable.
ScanSetting Row(int byte, std::string_view field, int label, ScanKind kind, int offset, bool hidden,
                ItemList items) {
    return ScanSetting{byte, field, label, kind, offset, hidden, std::move(items)};
}

// Built once for ScanSettings. The order matters to OpenScan: the scan switch and the priority
// mode come before the return channel, so the return channel is checked against the mode already
// stored.
std::vector<ScanSetting> BuildSettings() {
    using K = ScanKind;
    const int priority = msg::ScanPriorityChannel;
    ItemList waitTimes;
    // The hidden wait time stores 4 to 255 with offset 4: position 0 stores 4 and shows "60" (4 x
    // 15), and the last of the 252 items shows "3825".
    for (int value = 4; value <= 255; ++value) {
        waitTimes.push_back(ListItem::Fixed(std::to_string(value * 15)));
    }
    return {
        Row(kScanEnable, "ScanEnable", msg::ScanLabelEnable, K::Position, 0, false,
            {ListItem::Message(msg::ScanOff), ListItem::Message(msg::ScanOn)}),
        Row(kPriorityMode, "PriorityMode", msg::ScanPriorityChannel, K::Position, 0, false,
            {ListItem::Message(msg::ScanOff), Composed({M(priority), F("1")}),
             Composed({M(priority), F("2")}),
             Composed({M(priority), F("1 + "), M(priority), F("2")})}),
        Row(kPriority1Channel, "Priority1Channel", msg::ScanLabelPriority1Channel, K::ChannelNumber,
            0, false, {}),
        Row(kPriority2Channel, "Priority2Channel", msg::ScanLabelPriority2Channel, K::ChannelNumber,
            0, false, {}),
        Row(kReturnChannel, "ReturnChannel", msg::ScanLabelReturnChannel, K::ReturnChannel, 0,
            false, {}),
        Row(kLookBackA, "LookBackA", msg::ScanLabelLookBackA, K::Position, 5, false,
            TenthsItems(5, 50)),
        Row(kLookBackB, "LookBackB", msg::ScanLabelLookBackB, K::Position, 5, false,
            TenthsItems(5, 50)),
        Row(kRxResumeDelay, "RxResumeDelay", msg::ScanLabelRxResumeDelay, K::Position, 1, false,
            TenthsItems(1, 50)),
        Row(kTxResumeDelay, "TxResumeDelay", msg::ScanLabelTxResumeDelay, K::Position, 1, false,
            TenthsItems(1, 50)),
        Row(kScanEnterTone, "ScanEnterTone", msg::ScanCheckEnterTone, K::CheckBox, 0, false, {}),
        Row(kScanExitTone, "ScanExitTone", msg::ScanCheckExitTone, K::CheckBox, 0, false, {}),
        Row(kScanWaitTime, "ScanWaitTime", msg::ScanLabelWaitTime, K::Position, 4, true,
            std::move(waitTimes)),
    };
}

// The return channel's row in the table: a stored position outside the
// table stands for its first row, as a list searched by text gives.
int ReturnTablePosition(int stored) {
    // Example: a stored 9 lies outside the eight rows and counts as row 0.
    return stored >= 0 && stored < static_cast<int>(ReturnChannelTable().size()) ? stored : 0;
}

// Only exactly 1 counts as on; any other byte leaves the settings disabled.
bool IsOn(const CodeplugRecord& record) {
    return record.Scan[kScanEnable] == 1;
}

} // namespace

const std::vector<ScanSetting>& ScanSettings() {
    static const std::vector<ScanSetting> settings = BuildSettings();
    return settings;
}

const ScanSetting* FindScanSetting(int byte) {
    return FindSettingBy(ScanSettings(), &ScanSetting::byte, byte);
}

const ItemList& ReturnChannelTable() {
    const int priority = msg::ScanPriorityChannel;
    static const ItemList table = {
        ListItem::Message(msg::ScanReturnSelected),
        Composed({M(msg::ScanReturnSelected), F(" + "), M(msg::ScanReturnTalkback)}),
        Composed({M(priority), F("1")}),
        Composed({M(priority), F("2")}),
        ListItem::Message(msg::ScanReturnLastCalled),
        ListItem::Message(msg::ScanReturnLastUsed),
        Composed({M(priority), F("1 + "), M(msg::ScanReturnTalkback)}),
        Composed({M(priority), F("2 + "), M(msg::ScanReturnTalkback)}),
    };
    return table;
}

// Rows 0, 1, 4 and 5 are offered in every mode 0..3. Mode 1 adds the priority 1 rows (2 and 6),
// mode 2 the priority 2 rows (3 and 7), and mode 3 adds both.
std::vector<int> ReturnChannelRows(int priorityMode) {
    switch (priorityMode) {
    case 0:
        return {0, 1, 4, 5};
    case 1:
        return {0, 1, 2, 4, 5, 6};
    case 2:
        return {0, 1, 3, 4, 5, 7};
    case 3:
        return {0, 1, 2, 3, 4, 5, 6, 7};
    default:
        return {};
    }
}

int ScanShownPosition(const CodeplugRecord& record, int byte) {
    const ScanSetting* setting = FindScanSetting(byte);
    if (setting == nullptr) {
        return -1;
    }
    const int value = record.Scan[static_cast<std::size_t>(byte)];
    switch (setting->kind) {
    case ScanKind::CheckBox:
        return CheckValue(value);
    case ScanKind::ChannelNumber:
        return SelectListNumber(ChannelNumbersInUse(record), value);
    // Returns the index within the visible rows, not the table row. With mode 1 the rows are
    // {0,1,2,4,5,6}, so a stored 4 selects position 3, and a stored 3, which is not offered,
    // selects position 0.
    case ScanKind::ReturnChannel: {
        const std::vector<int> rows = ReturnChannelRows(record.Scan[kPriorityMode]);
        if (rows.empty()) {
            return -1;
        }
        const auto found = std::find(rows.begin(), rows.end(), ReturnTablePosition(value));
        return found != rows.end() ? static_cast<int>(found - rows.begin()) : 0;
    }
    case ScanKind::Position:
        break;
    }
    // Example: look back A stored as 7 with offset 5 selects position 2. A stored 3 falls below
    // the offset and selects position 0, as does any value past the last item.
    const int position = value - setting->offset;
    return position >= 0 && position < static_cast<int>(setting->items.size()) ? position : 0;
}

bool StoreScanSelection(CodeplugRecord& record, int byte, int position, KeyListsView* keys) {
    const ScanSetting* setting = FindScanSetting(byte);
    // The -1 of an empty list stores nothing and reports no key change.
    if (setting == nullptr || position < 0) {
        return false;
    }
    std::uint8_t& field = record.Scan[static_cast<std::size_t>(byte)];
    bool keysChanged = false;
    switch (setting->kind) {
    case ScanKind::CheckBox:
        field = position == 1 ? 1 : 0;
        break;
    case ScanKind::ChannelNumber: {
        field =
            static_cast<std::uint8_t>(ListNumberAt(ChannelNumbersInUse(record), position, field));
        break;
    }
    case ScanKind::ReturnChannel: {
        // Maps the visible row back to the table row: with mode 2, position 2 stores row 3. A
        // position past the visible rows stores row 0.
        const std::vector<int> rows = ReturnChannelRows(record.Scan[kPriorityMode]);
        field = position < static_cast<int>(rows.size())
                    ? static_cast<std::uint8_t>(rows[static_cast<std::size_t>(position)])
                    : 0;
        break;
    }
    case ScanKind::Position:
        // Runs before the mode byte is written, taking the new mode from position because this
        // row's offset is 0.
        if (byte == kPriorityMode) {
            // The return channel stays where the new mode still offers it,
            // else it moves to the first row.
            const std::vector<int> rows = ReturnChannelRows(position);
            const int current = ReturnTablePosition(record.Scan[kReturnChannel]);
            const bool offered = std::find(rows.begin(), rows.end(), current) != rows.end();
            // Example: return row 2 under the new mode 2 (rows {0,1,3,4,5,7}) is not offered and
            // becomes row 0, while row 4 stays.
            record.Scan[kReturnChannel] =
                static_cast<std::uint8_t>(offered || rows.empty() ? current : rows.front());
        }
        field = static_cast<std::uint8_t>(position + setting->offset);
        // Keys change only when the switch is stored as 0, but RefreshKeyLists is called on every
        // store of the switch, on or off.
        if (byte == kScanEnable) {
            if (field == 0) {
                keysChanged = ClearScanFunction(record);
            }
            RefreshKeyLists(keys);
        }
        break;
    }
    return keysChanged;
}

ScanEnables ScanEnabledControls(const CodeplugRecord& record) {
    ScanEnables enables;
    enables.settings = IsOn(record);
    const int mode = record.Scan[kPriorityMode];
    // Mode 1 enables only the first priority list, 2 only the second and 3 both; all stay off
    // while scanning is off.
    enables.priority1 = enables.settings && (mode == 1 || mode == 3);
    enables.priority2 = enables.settings && (mode == 2 || mode == 3);
    return enables;
}

bool OpenScan(CodeplugRecord& record, KeyListsView* keys) {
    bool keysChanged = false;
    // Each row gets back what the window would show for it. Example: a scan switch byte of 7 shows
    // position 0, is stored as 0, and so also clears the scan function from the keys.
    for (const ScanSetting& setting : ScanSettings()) {
        keysChanged |=
            StoreScanSelection(record, setting.byte, ScanShownPosition(record, setting.byte), keys);
    }
    return keysChanged;
}

} // namespace krv
