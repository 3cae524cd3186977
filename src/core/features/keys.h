#pragma once
// The rules of the programmable-key window: which functions a long and a
// short press may hold, the long-press time, and the scan function that only
// counts while scanning is on. The same normalisation runs after every read
// from the radio, so the program and the tool save the same bytes.

#include "core/features/feature_lists.h"
#include "core/model/record.h"

#include <array>
#include <cstdint>
#include <vector>

namespace krv {

inline constexpr int kKeyTimeEntry = 0;
inline constexpr int kKeyCount = 6;
inline constexpr int kKeyFunctionCount = 27;
inline constexpr int kScanFunction = 5;
inline constexpr int kKeyTimeMin = 10; // tenths of a second
inline constexpr int kKeyTimeMax = 25;

// The Keys entries of key k (0..5): its long and short press.
struct KeyEntries {
    int longPress = 0;
    int shortPress = 0;
    int frameMessage = 0;
};
const std::array<KeyEntries, kKeyCount>& KeyLayout();

// Whether an entry 1..12 is a long press.
bool IsLongPressEntry(int entry);
// The codes the entry's list offers, in code order.
const std::vector<int>& KeyCodesOffered(int entry);
// The function texts, code 0..26, and the time items "1.0" .. "2.5".
ItemList KeyFunctionItems();
ItemList KeyTimeItems();

// The item the entry's list selects for its stored code (a position in
// KeyCodesOffered), and the code a chosen position stores: the scan function
// falls back to the first item while scanning is off.
int KeyShownPosition(const CodeplugRecord& record, int entry);
std::int16_t KeyCodeAt(const CodeplugRecord& record, int entry, int position);
void StoreKeySelection(CodeplugRecord& record, int entry, int position);

// The time list: item value - 10; an outside value selects item 0.
int KeyTimeShownPosition(const CodeplugRecord& record);
void StoreKeyTime(CodeplugRecord& record, int position);

// What opening the key window stores: every code the list does not offer
// becomes 0, the scan function becomes 0 while scanning is off, a time
// outside 10..25 becomes 10. Runs after a read and on a new codeplug too.
// Returns whether Keys changed.
bool NormaliseKeys(CodeplugRecord& record);

// Switching scanning off: every entry holding the scan function becomes 0.
// Returns whether any did.
bool ClearScanFunction(CodeplugRecord& record);

// The open key window re-selects its function lists from Keys.
class KeyListsView {
  public:
    virtual ~KeyListsView() = default;
    virtual bool IsOpen() const = 0;
    virtual void RefreshKeyLists() = 0;
};

// Calls the window's refresh when it is open; nothing otherwise.
void RefreshKeyLists(KeyListsView* view);

} // namespace krv
