/*
 * Applies the DTMF window's rules to the Dtmf block of the codeplug: the timing, mode and code
 * settings, the special codes and the auto-dial memories. A static table holds one row per
 * settings entry, and each row's kind decides how a stored value maps to a list position. Checkbox
 * rows store 0 or 1, millisecond rows store the time in 50 ms steps, and position rows store the
 * list index. DtmfShownPosition and DtmfValueAt convert between values and positions, and
 * StoreDtmfSelection writes a value. OpenDtmf runs every row through them, then re-stores the
 * shown codes as the window does.
 */
#include "core/features/dtmf.h"

#include "core/lang/message_ids.h"
#include "core/model/codecs.h"

#include <algorithm>

namespace krv {
namespace {

// "1s", "2s", ... after the "off" item.
ItemList SecondsItems(int offMessage, int last) {
    // Item 0 is the off text and item s reads "s" + "s", so the list position equals the number of
    // seconds.
    ItemList items{ListItem::Message(offMessage)};
    for (int s = 1; s <= last; ++s) {
        items.push_back(ListItem::Fixed(std::to_string(s) + "s"));
    }
    return items;
}

// One row of the table: a call per row keeps the table readable.
DtmfSetting Row(int entry, std::string_view field, int tab, int label, DtmfKind kind, bool hidden,
                ItemList items) {
    return DtmfSetting{entry, field, tab, label, kind, hidden, std::move(items)};
}

std::vector<DtmfSetting> BuildSettings() {
    using K = DtmfKind;
    // A millisecond row stores its item's value divided by 50. For the star and hash time, the
    // item "500" is stored as 10, and 10 is shown again as "500".
    return {
        Row(kDtmfRate, "DtmfRate", 1, msg::DtmfLabelRate, K::Milliseconds, false,
            NumberItems(50, 500, 50)),
        Row(kFirstDigitTime, "FirstDigitTime", 1, msg::DtmfLabelFirstDigitTime, K::Milliseconds,
            false, NumberItems(0, 1000, 100)),
        Row(kFirstDigitDelay, "FirstDigitDelay", 1, msg::DtmfLabelFirstDigitDelay, K::Milliseconds,
            false, NumberItems(100, 2500, 100)),
        Row(kStarHashTime, "StarHashTime", 1, msg::DtmfLabelStarHashTime, K::Milliseconds, false,
            FixedItems({"0", "100", "500", "1000"})),
        Row(kDKeySetting, "DKeySetting", 1, msg::DtmfLabelDKey, K::Position, false,
            SecondsItems(msg::DtmfDKeyOff, 16)),
        Row(kSideTone, "SideTone", 1, msg::DtmfCheckSideTone, K::CheckBox, false, {}),
        Row(kSignalMode, "SignalMode", 2, msg::DtmfLabelSignalMode, K::Position, false,
            MessageItems({msg::DtmfSignalModeNormal, msg::DtmfSignalModeSeparator})),
        Row(kCallAlert, "CallAlert", 2, msg::DtmfLabelCallAlert, K::Position, false,
            MessageItems({msg::DtmfOff, msg::DtmfCallAlertRing, msg::DtmfCallAlertRingAndAnswer})),
        Row(kAutoAnswer, "AutoAnswer", 2, msg::DtmfLabelAutoAnswer, K::Position, true,
            MessageItems({msg::DtmfAnswerTone, msg::DtmfAnswerOwnId, msg::DtmfAnswerToneAndOwnId})),
        Row(kMiddleCode, "MiddleCode", 2, msg::DtmfLabelMiddleCode, K::Position, false,
            FixedItems(
                {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "*", "#"})),
        Row(kGroupCode, "GroupCode", 2, msg::DtmfLabelGroupCode, K::Position, false,
            WithFirstItem(msg::DtmfOff, FixedItems({"A", "B", "C", "D", "*", "#"}))),
        Row(kAutoResetTime, "AutoResetTime", 2, msg::DtmfLabelAutoResetTime, K::Position, false,
            SecondsItems(msg::DtmfOff, 15)),
    };
}

// The entry number is used as the table index, so the table's rows must stay in entry order for a
// lookup to find the right row.
const DtmfSetting* FindSetting(int entry) {
    const auto& settings = DtmfSettings();
    return entry >= 0 && entry < static_cast<int>(settings.size())
               ? &settings[static_cast<std::size_t>(entry)]
               : nullptr;
}

} // namespace

const std::vector<DtmfSetting>& DtmfSettings() {
    static const std::vector<DtmfSetting> settings = BuildSettings();
    return settings;
}

int SpecialCodeLabel(int index) {
    constexpr int labels[kSpecialCodeCount] = {msg::DtmfLabelPttIdBegin, msg::DtmfLabelPttIdEnd,
                                               msg::DtmfLabelStunCode, msg::DtmfLabelKillCode};
    // The labels follow the special code order, index 0 to 3; any other index gets 0.
    return index >= 0 && index < kSpecialCodeCount ? labels[index] : 0;
}

int DtmfShownPosition(const CodeplugRecord& record, int entry) {
    const DtmfSetting* setting = FindSetting(entry);
    if (setting == nullptr) {
        return -1;
    }
    const int value = record.Dtmf.Settings[static_cast<std::size_t>(entry)];
    const int count = static_cast<int>(setting->items.size());
    switch (setting->kind) {
    case DtmfKind::CheckBox:
        return CheckValue(value);
    case DtmfKind::Milliseconds: {
        // The timing lists are searched by their text: the stored value in ms.
        const std::string ms = std::to_string(value * 50);
        for (int i = 0; i < count; ++i) {
            if (setting->items[static_cast<std::size_t>(i)].parts.front().fixed == ms) {
                return i;
            }
        }
        return 0;
    }
    case DtmfKind::Position:
        break;
    }
    // A position row's value is its index; a value outside the list shows the first item.
    return value >= 0 && value < count ? value : 0;
}

std::int16_t DtmfValueAt(int entry, int position) {
    const DtmfSetting* setting = FindSetting(entry);
    if (setting == nullptr) {
        return 0;
    }
    switch (setting->kind) {
    case DtmfKind::CheckBox:
        // Only position 1 counts as checked.
        return static_cast<std::int16_t>(position == 1 ? 1 : 0);
    case DtmfKind::Milliseconds:
        if (position < 0 || position >= static_cast<int>(setting->items.size())) {
            return 0;
        }
        // The item's text is parsed and divided by 50, the inverse of the search in
        // DtmfShownPosition; an out-of-range position stores 0.
        return static_cast<std::int16_t>(
            ParseIntOr(setting->items[static_cast<std::size_t>(position)].parts.front().fixed, 0) /
            50);
    case DtmfKind::Position:
        break;
    }
    return static_cast<std::int16_t>(position);
}

bool StoreDtmfSelection(CodeplugRecord& record, int entry, int position) {
    if (FindSetting(entry) == nullptr || position < 0) {
        return false;
    }
    record.Dtmf.Settings[static_cast<std::size_t>(entry)] = DtmfValueAt(entry, position);
    // Only a change of signal mode runs ApplyIdCodeLimit, and the function returns what that call
    // reports.
    return entry == kSignalMode && ApplyIdCodeLimit(record);
}

DtmfEnables DtmfEnabledLists(const CodeplugRecord& record) {
    // The two flags, in the order DtmfEnables declares them, are true for signal mode 1
    // (separator) and for call alert 2 (ring and answer).
    return {record.Dtmf.Settings[kSignalMode] == 1, record.Dtmf.Settings[kCallAlert] == 2};
}

std::string DtmfCodeShown(const DtmfCode& code) {
    // A length of 0, a negative length, or one above the digit limit shows nothing.
    if (code.Length <= 0 || code.Length > kDtmfCodeDigits) {
        return {};
    }
    return code.Digits.Raw().substr(0, static_cast<std::size_t>(code.Length));
}

void StoreDtmfCode(DtmfCode& code, std::string_view text) {
    // The text is trimmed and cut to the digit limit, and Length records how many digits were
    // kept.
    const std::string digits = TrimField(text).substr(0, kDtmfCodeDigits);
    code.Digits = digits;
    code.Length = static_cast<std::int16_t>(digits.size());
}

bool OpenDtmf(CodeplugRecord& record) {
    bool channelsChanged = false;
    for (const DtmfSetting& setting : DtmfSettings()) {
        // A box left clear raises no click, so its stored value stays.
        if (setting.kind != DtmfKind::CheckBox) {
            channelsChanged |=
                StoreDtmfSelection(record, setting.entry, DtmfShownPosition(record, setting.entry));
        }
    }
    auto reshow = [](DtmfCode& code) {
        // A negative or over-long length is reset to 0 without touching the digits.
        if (code.Length < 0 || code.Length > kDtmfCodeDigits) {
            // The box shows no code, so none is stored; the digits stay.
            code.Length = 0;
            return;
        }
        // Showing a code sets its box's text, and that change stores it.
        if (const std::string shown = DtmfCodeShown(code); !shown.empty()) {
            // Storing the shown text again trims it and makes Length match the digits kept.
            StoreDtmfCode(code, shown);
        }
    };
    std::for_each(record.Dtmf.SpecialCode.begin(), record.Dtmf.SpecialCode.end(), reshow);
    std::for_each(record.Dtmf.AutoDial.begin(), record.Dtmf.AutoDial.end(), reshow);
    return channelsChanged;
}

std::vector<int> DefinedAutoDialMemories(const CodeplugRecord& record) {
    std::vector<int> memories;
    // Memories are numbered from 1 and stored from index 0; a memory counts as defined while its
    // length is above 0.
    for (int k = 1; k <= kAutoDialCount; ++k) {
        if (record.Dtmf.AutoDial[static_cast<std::size_t>(k - 1)].Length > 0) {
            memories.push_back(k);
        }
    }
    return memories;
}

int CallMemoryToReshow(const CodeplugRecord& record, int shownMemory) {
    const std::vector<int> memories = DefinedAutoDialMemories(record);
    // The shown memory is kept while it is still defined; otherwise 0 is returned.
    return std::find(memories.begin(), memories.end(), shownMemory) != memories.end() ? shownMemory
                                                                                      : 0;
}

} // namespace krv
