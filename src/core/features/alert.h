#pragma once
// The rules of the emergency alert window: the times stored as position + 1,
// the ID memory chosen among the defined auto-dial memories, the emergency
// channel out of the channel table, and which lists the alarm type and the
// channel mode enable.

#include "core/features/feature_lists.h"
#include "core/model/record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

// Byte positions inside the Alert block.
enum AlertByte : int {
    kAlarmType = 0,
    kAlarmIdType = 1,
    kAlarmIdMemory = 2,
    kAlarmTime = 3,
    kAlarmTxTime = 4,
    kAlarmRxTime = 5,
    kAlarmChannelMode = 6,
    kAlarmChannel = 7,
    kAlarmCycles = 8,
};

enum class AlertKind {
    Position,      // position + offset
    Memory,        // "M" + an auto-dial memory number
    ChannelNumber, // a channel number out of the channel list
};

struct AlertSetting {
    int byte = 0;
    std::string_view field;
    int labelMessage = 0;
    AlertKind kind = AlertKind::Position;
    int offset = 0;
    bool hidden = false;
    ItemList items;
};

// The rows in the window's order, stored settings only (the channel group
// and alarm mode rows have no byte; see AlertHiddenRows).
const std::vector<AlertSetting>& AlertSettings();
const AlertSetting* FindAlertSetting(int byte);
// The alarm mode list of the hidden row: its two items.
ItemList AlarmModeItems();

// The memory list: "M" + k for every defined auto-dial memory while the ID
// type is 1, empty while it is 0.
ListItems AlarmMemoryItems(const CodeplugRecord& record);

int AlertShownPosition(const CodeplugRecord& record, int byte);
// Stores a selection by the window's rules (the ID type refills the memory
// list and picks its memory again).
void StoreAlertSelection(CodeplugRecord& record, int byte, int position);

// The type rule and the channel rule.
struct AlertEnables {
    bool alarmTime = true;
    bool idAndCycleTimes = false; // ID type, ID memory, transmit and receive times
    bool channel = true;          // emergency channel and channel group
};
AlertEnables AlertEnabledLists(const CodeplugRecord& record);

// What the window stores when it opens. Returns whether the block changed.
bool OpenAlert(CodeplugRecord& record);

} // namespace krv
