#pragma once
// The rules of the DTMF window: the timing lists stored in units of 50 ms,
// the codes shown and stored with their length, the signalling mode that
// sets every channel's ID code length, and the auto-dial memories the
// channel editors offer as call memories.

#include "core/features/feature_lists.h"
#include "core/model/record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

// The Settings entries by name.
enum DtmfEntry : int {
    kDtmfRate = 0,
    kFirstDigitTime = 1,
    kFirstDigitDelay = 2,
    kStarHashTime = 3,
    kDKeySetting = 4,
    kSideTone = 5,
    kSignalMode = 6,
    kCallAlert = 7,
    kAutoAnswer = 8,
    kMiddleCode = 9,
    kGroupCode = 10,
    kAutoResetTime = 11,
};

enum class DtmfKind {
    Milliseconds, // items are times in ms; stored as ms / 50
    Position,     // the item's position
    CheckBox,     // 0 clear, 1 ticked
};

struct DtmfSetting {
    int entry = 0;
    std::string_view field;
    int tab = 1; // 1, 2 or 3
    int labelMessage = 0;
    DtmfKind kind = DtmfKind::Position;
    bool hidden = false;
    ItemList items;
};

inline constexpr int kDtmfCodeDigits = 16;
inline constexpr int kSpecialCodeCount = 4;
inline constexpr int kAutoDialCount = 16;

// The twelve settings in entry order.
const std::vector<DtmfSetting>& DtmfSettings();
// The label messages of the special codes (PTT ID begin, end, stun, kill).
int SpecialCodeLabel(int index);

// The item the window selects for a setting (1/0 for the check box).
int DtmfShownPosition(const CodeplugRecord& record, int entry);
std::int16_t DtmfValueAt(int entry, int position);
// Stores a selection; the signal mode also runs the ID-length rule
// (ApplyIdCodeLimit: every channel takes the mode's ID code length). Returns
// whether any channel changed (the channel views then refresh).
bool StoreDtmfSelection(CodeplugRecord& record, int entry, int position);

// The middle-code list needs signal mode 1, the auto-answer list call alert 2.
struct DtmfEnables {
    bool middleCode = false;
    bool autoAnswer = false;
};
DtmfEnables DtmfEnabledLists(const CodeplugRecord& record);

// A code as its box shows it: the first Length digits; a Length below 0 or
// above 16 shows no code.
std::string DtmfCodeShown(const DtmfCode& code);
// A box's text stored: trailing spaces removed and cut at a NUL, the digits
// padded with spaces, the length the text's.
void StoreDtmfCode(DtmfCode& code, std::string_view text);

// What the window stores when it opens: every setting shown and stored back
// (ID-length rule included), each code rewritten from what its box shows,
// and a length outside 0..16 stored as 0. Returns whether any channel changed.
bool OpenDtmf(CodeplugRecord& record);

// The auto-dial memories that hold digits (Length above 0), 1..16: the call
// memories of the channel editors and the alert window.
std::vector<int> DefinedAutoDialMemories(const CodeplugRecord& record);
// The call memory the channel edit window shows again after the memories
// changed: the one it showed when it still holds digits, else 0 (its first
// item, "off").
int CallMemoryToReshow(const CodeplugRecord& record, int shownMemory);

} // namespace krv
