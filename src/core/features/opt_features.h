#pragma once
// The rules of the optional features window: which item each stored value
// selects, what a selection stores, and what opening the window corrects.
// The window only shows these and forwards the user's choices.

#include "core/features/feature_lists.h"
#include "core/model/record.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

// How a setting of the block is stored.
enum class OptKind {
    Position,      // the item's position
    Seconds,       // the time-out timer: position x 15 seconds
    ChannelNumber, // a channel number out of the channel list
    FmPreset,      // an FM preset number out of the presets in use
    CheckBox,      // 0 clear, 1 ticked
};

// One setting of the window: the control id SaveOptFeat is called with.
struct OptSetting {
    int id = 0;
    std::string_view field;
    std::int16_t OptFeatBlock::*member = nullptr;
    OptKind kind = OptKind::Position;
    int labelMessage = 0; // 0 for the hidden settings
    bool hidden = false;
    ItemList items; // the fixed items; empty for the channel and preset lists
};

inline constexpr int kOptPowerOnTextId = 200;
inline constexpr int kOptPowerOnCells = 12;

// Every list and check box, shown ones first in the window's order, then
// the hidden ones.
const std::vector<OptSetting>& OptSettings();
const OptSetting* FindOptSetting(int id);
const OptSetting* FindOptSetting(std::string_view field);

// The items of a setting's list: the fixed items, or the channel or preset
// numbers of the record.
ListItems OptListTexts(const CodeplugRecord& record, const OptSetting& setting,
                       const MessageLookup& lookup);
// The number of items, without looking texts up.
int OptItemCount(const CodeplugRecord& record, const OptSetting& setting);

// The item the window selects for the stored value: -1 when it selects
// nothing (an empty list). For a check box, 1 ticked or 0 clear.
int OptShownPosition(const CodeplugRecord& record, const OptSetting& setting);
// The value a selected position (or a box's state) stores.
std::int16_t OptValueAt(const CodeplugRecord& record, const OptSetting& setting, int position);
// SaveOptFeat for a list or box: stores the value at the position; nothing
// while no item is selected (-1) or for an id that names no setting.
void StoreOptSelection(CodeplugRecord& record, int id, int position);

// The lists the current-channel rule enables; when a list is empty its work
// mode falls back to the first choice.
struct OptEnables {
    bool uhfWorkChannel = true;
    bool fmWorkChannel = true;
    bool channelLockShown = true; // channel lock only means something by channel number
};
OptEnables OptEnabledLists(const CodeplugRecord& record);

// What the window stores when it opens: every list shown and stored back,
// the current-channel rule and the channel lock rule applied. Returns
// whether the block changed.
bool OpenOptFeatures(CodeplugRecord& record);

// The window's ReshowByCh on the record: the four number settings
// re-selected from the refilled lists (a number no longer listed becomes the
// first listed one), then the current-channel rule.
bool ReselectOptChannels(CodeplugRecord& record);

// The power-on text as its twelve cells: a space is an empty cell.
std::array<char, kOptPowerOnCells> PowerOnCells(const FixedText<12>& text);
// The cells back to the stored text, an empty cell (0 or ' ') a space.
FixedText<12> PowerOnTextFromCells(const std::array<char, kOptPowerOnCells>& cells);

} // namespace krv
