#pragma once
// The rules of the scan window: the priority channel mode choosing which
// return channels are offered, the times stored in tenths of a second, and
// switching scanning off taking the scan function off the keys.

#include "core/features/feature_lists.h"
#include "core/features/keys.h"
#include "core/model/record.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace krv {

// Byte positions inside the Scan block.
enum ScanByte : int {
    kScanEnable = 0,
    kPriorityMode = 1,
    kReturnChannel = 2,
    kLookBackA = 3,
    kLookBackB = 4,
    kRxResumeDelay = 5,
    kTxResumeDelay = 6,
    kScanEnterTone = 7,
    kScanExitTone = 8,
    kPriority1Channel = 9,
    kPriority2Channel = 10,
    kScanWaitTime = 11,
};

enum class ScanKind {
    Position,      // position + offset (0 for the plain lists)
    ChannelNumber, // a channel number out of the channel list
    ReturnChannel, // position in the return-channel table
    CheckBox,
};

struct ScanSetting {
    int byte = 0;
    std::string_view field;
    int labelMessage = 0;
    ScanKind kind = ScanKind::Position;
    int offset = 0; // stored value = position + offset
    bool hidden = false;
    ItemList items; // the fixed items; the channel lists come from the record
};

// The settings in the window's order (the field table's).
const std::vector<ScanSetting>& ScanSettings();
const ScanSetting* FindScanSetting(int byte);

// The full return-channel table (eight rows) and the positions of its rows
// shown for a priority mode (none for a mode outside 0..3).
const ItemList& ReturnChannelTable();
std::vector<int> ReturnChannelRows(int priorityMode);

// The item the window selects for a stored byte: for the return channel the
// row of the visible list; -1 when nothing is selected.
int ScanShownPosition(const CodeplugRecord& record, int byte);
// Stores a selection (for the return channel a row of the visible list).
// Switching scanning off sets every key holding the scan function to 0 and
// refreshes an open key window; the priority mode moves the return channel
// into its rows. Returns whether Keys changed.
bool StoreScanSelection(CodeplugRecord& record, int byte, int position,
                        KeyListsView* keys = nullptr);

// The enable rule: which lists and boxes take input.
struct ScanEnables {
    bool settings = false; // every list but the scan switch, and both boxes
    bool priority1 = false;
    bool priority2 = false;
};
ScanEnables ScanEnabledControls(const CodeplugRecord& record);

// What the window stores when it opens (scanning off clears the scan
// function from the keys). Returns whether Keys changed.
bool OpenScan(CodeplugRecord& record, KeyListsView* keys = nullptr);

} // namespace krv
