/*
 * Applies the emergency alert window's rules to the Alert block of the codeplug. Each stored byte
 * has one row in a static table, and each row's kind decides how a byte maps to a list position.
 * Position rows store the position plus an offset, memory rows store an auto-dial memory number,
 * and the channel row stores a channel number. AlertShownPosition turns a byte into a position,
 * and StoreAlertSelection turns a position back into a byte. OpenAlert runs every row through both
 * to bring out-of-range bytes back to a listed value.
 */
#include "core/features/alert.h"

#include "core/features/dtmf.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"

namespace krv {
namespace {

// Row i of the window (hidden rows included) is labelled AlertLabelBase + i.
constexpr int Label(int row) {
    return msg::AlertLabelBase + row;
}

// One row of the table: a call per row keeps the table readable.
AlertSetting Row(int byte, std::string_view field, int label, AlertKind kind, int offset,
                 bool hidden, ItemList items) {
    return AlertSetting{byte, field, label, kind, offset, hidden, std::move(items)};
}

// Window row 7 has no entry here, so the channel setting (byte 7) is labelled as row 8. The time
// rows have offset 1: position 0, the item "1", stores 1. The cycles row has offset 0 with the
// continuous item first, so it stores 0 for continuous and 5 for item "5".
std::vector<AlertSetting> BuildSettings() {
    using K = AlertKind;
    return {
        Row(kAlarmType, "AlarmType", Label(0), K::Position, 0, false,
            {ListItem::Message(msg::AlarmTypeLocal), ListItem::Message(msg::AlarmTypeRemote),
             ListItem::Message(msg::AlarmTypeLocalAndRemote),
             ListItem::Message(msg::AlarmTypeSilentRemote)}),
        Row(kAlarmIdType, "AlarmIdType", Label(1), K::Position, 0, true,
            {ListItem::Message(msg::AlarmIdNone), ListItem::Message(msg::AlarmIdDtmf)}),
        Row(kAlarmIdMemory, "AlarmIdMemory", Label(2), K::Memory, 0, true, {}),
        Row(kAlarmTime, "AlarmTime", Label(3), K::Position, 1, false, NumberItems(1, 255)),
        Row(kAlarmTxTime, "AlarmTxTime", Label(4), K::Position, 1, false, NumberItems(1, 255)),
        Row(kAlarmRxTime, "AlarmRxTime", Label(5), K::Position, 1, false, NumberItems(1, 255)),
        Row(kAlarmChannelMode, "AlarmChannelMode", Label(6), K::Position, 0, false,
            {ListItem::Message(msg::AlarmChannelFixed),
             ListItem::Message(msg::AlarmChannelCurrent)}),
        Row(kAlarmChannel, "AlarmChannel", Label(8), K::ChannelNumber, 0, false, {}),
        Row(kAlarmCycles, "AlarmCycles", Label(9), K::Position, 0, false,
            WithFirstItem(msg::AlarmCyclesContinuous, NumberItems(1, 255))),
    };
}

std::uint8_t& Byte(CodeplugRecord& record, int byte) {
    return record.Alert[static_cast<std::size_t>(byte)];
}

ListItems MemoryItems(const CodeplugRecord& record) {
    ListItems items;
    for (int memory : DefinedAutoDialMemories(record)) {
        // Memory 3 becomes the item "M3"; MemoryNumber reads the number back from the text.
        items.push_back("M" + std::to_string(memory));
    }
    return items;
}

// The number of a memory item "M5", 0 for none.
std::uint8_t MemoryNumber(const ListItems& items, int position) {
    if (position < 0 || position >= static_cast<int>(items.size())) {
        return 0;
    }
    // substr(1) drops the "M"; a text that does not parse gives memory 0.
    return static_cast<std::uint8_t>(
        ParseIntOr(items[static_cast<std::size_t>(position)].substr(1), 0));
}

} // namespace

const std::vector<AlertSetting>& AlertSettings() {
    // Built once, on the first call, and shared by every later call.
    static const std::vector<AlertSetting> settings = BuildSettings();
    return settings;
}

const AlertSetting* FindAlertSetting(int byte) {
    return FindSettingBy(AlertSettings(), &AlertSetting::byte, byte);
}

ItemList AlarmModeItems() {
    return {ListItem::Message(msg::AlarmModeFirstItem),
            ListItem::Message(msg::AlarmModeSecondItem)};
}

ListItems AlarmMemoryItems(const CodeplugRecord& record) {
    // Only while the ID type is 1 (DTMF) does the memory row offer anything.
    return record.Alert[kAlarmIdType] == 1 ? MemoryItems(record) : ListItems{};
}

int AlertShownPosition(const CodeplugRecord& record, int byte) {
    const AlertSetting* setting = FindAlertSetting(byte);
    if (setting == nullptr) {
        return -1;
    }
    const int value = record.Alert[static_cast<std::size_t>(byte)];
    switch (setting->kind) {
    case AlertKind::Memory:
        return SelectListText(AlarmMemoryItems(record), "M" + std::to_string(value));
    case AlertKind::ChannelNumber:
        return SelectListNumber(ChannelNumbersInUse(record), value);
    case AlertKind::Position:
        break;
    }
    // For example, AlarmTime stored as 0 gives position -1, which falls back to 0; storing that
    // position writes 1.
    const int position = value - setting->offset;
    return position >= 0 && position < static_cast<int>(setting->items.size()) ? position : 0;
}

void StoreAlertSelection(CodeplugRecord& record, int byte, int position) {
    const AlertSetting* setting = FindAlertSetting(byte);
    // A negative position means no selection, so the byte keeps its value.
    if (setting == nullptr || position < 0) {
        return;
    }
    switch (setting->kind) {
    case AlertKind::Memory:
        // With ID type 0 the memory is forced to 0, whatever the position.
        Byte(record, byte) =
            record.Alert[kAlarmIdType] == 0 ? 0 : MemoryNumber(AlarmMemoryItems(record), position);
        return;
    case AlertKind::ChannelNumber: {
        std::uint8_t& field = Byte(record, byte);
        field =
            static_cast<std::uint8_t>(ListNumberAt(ChannelNumbersInUse(record), position, field));
        return;
    }
    case AlertKind::Position:
        break;
    }
    if (byte == kAlarmIdType) {
        // The memory list is refilled for the new type and its memory chosen
        // again: the stored one when it still holds digits, else the first.
        std::uint8_t memory = 0;
        // MemoryItems is called directly, not AlarmMemoryItems, because the ID type byte still
        // holds its old value until the last line of this function.
        if (position == 1) {
            const ListItems items = MemoryItems(record);
            memory = MemoryNumber(
                items, SelectListText(items, "M" + std::to_string(record.Alert[kAlarmIdMemory])));
        }
        Byte(record, kAlarmIdMemory) = memory;
    }
    Byte(record, byte) = static_cast<std::uint8_t>(position + setting->offset);
}

AlertEnables AlertEnabledLists(const CodeplugRecord& record) {
    AlertEnables enables;
    // Only alarm type 0 enables the alarm time; every other type enables the ID and the transmit
    // and receive times instead.
    enables.alarmTime = record.Alert[kAlarmType] == 0;
    enables.idAndCycleTimes = !enables.alarmTime;
    // Channel mode 0, the fixed channel, is the only mode that lets the emergency channel be
    // chosen.
    enables.channel = record.Alert[kAlarmChannelMode] == 0;
    return enables;
}

bool OpenAlert(CodeplugRecord& record) {
    const auto before = record.Alert;
    for (const AlertSetting& setting : AlertSettings()) {
        // The ID type picks the memory again as it is stored.
        if (setting.kind != AlertKind::Memory) {
            // Storing the ID type picks the memory again, so skipping the memory row loses
            // nothing.
            StoreAlertSelection(record, setting.byte, AlertShownPosition(record, setting.byte));
        }
    }
    // The snapshot from before the loop tells the caller whether opening the window changed any
    // byte.
    return before != record.Alert;
}

} // namespace krv
