/*
 * Implements the programmable-key rules over record.Keys. Entry 0 holds the long-press time, and
 * entries 1..12 hold the functions of six keys' long and short presses as KeyLayout places them.
 * Each entry's list offers only some of the function codes, so a shown position is an index into
 * KeyCodesOffered rather than a code. KeyShownPosition and KeyCodeAt convert between the two, and
 * NormaliseKeys sends every entry through both so that codes the list cannot show are rewritten.
 * The scan function also depends on record.Scan[0].
 */
#include "core/features/keys.h"

#include "core/lang/message_ids.h"

#include <algorithm>

namespace krv {
namespace {

// Codes 1, 13 and 23 are never offered; 11 only for a long press.
std::vector<int> Offered(bool longPress) {
    // The long-press list holds 24 of the 27 codes and the short-press list 23, because 11 is also
    // left out; code 0 is always first.
    std::vector<int> codes;
    for (int code = 0; code < kKeyFunctionCount; ++code) {
        if (code == 1 || code == 13 || code == 23 || (code == 11 && !longPress)) {
            continue;
        }
        codes.push_back(code);
    }
    return codes;
}

bool ScanningOff(const CodeplugRecord& record) {
    return record.Scan[0] == 0;
}

// Entry 0, the time, is excluded, so only function entries are read or stored as codes.
bool IsFunctionEntry(int entry) {
    return entry >= 1 && entry <= 2 * kKeyCount;
}

} // namespace

const std::array<KeyEntries, kKeyCount>& KeyLayout() {
    // The long presses are entries 1, 3, 5, 6, 7 and 8, and the short presses are 2, 4, 9, 10, 11
    // and 12, so the pairs for keys 3 to 6 are not adjacent.
    static const std::array<KeyEntries, kKeyCount> layout = {{
        {1, 2, msg::KeyFrame1},
        {3, 4, msg::KeyFrame2},
        {5, 9, msg::KeyFrame3},
        {6, 10, msg::KeyFrame4},
        {7, 11, msg::KeyFrame5},
        {8, 12, msg::KeyFrame6},
    }};
    return layout;
}

bool IsLongPressEntry(int entry) {
    const auto& layout = KeyLayout();
    return std::any_of(layout.begin(), layout.end(),
                       [entry](const KeyEntries& key) { return key.longPress == entry; });
}

const std::vector<int>& KeyCodesOffered(int entry) {
    // Both lists are built once, on the first call, and shared afterwards.
    static const std::vector<int> longPress = Offered(true);
    static const std::vector<int> shortPress = Offered(false);
    // Any entry that is not a long press, including 0 or an out-of-range value, gets the
    // short-press list.
    return IsLongPressEntry(entry) ? longPress : shortPress;
}

ItemList KeyFunctionItems() {
    ItemList items;
    for (int code = 0; code < kKeyFunctionCount; ++code) {
        items.push_back(ListItem::Message(msg::KeyFunctionBase + code));
    }
    return items;
}

ItemList KeyTimeItems() {
    return TenthsItems(kKeyTimeMin, kKeyTimeMax);
}

int KeyShownPosition(const CodeplugRecord& record, int entry) {
    if (!IsFunctionEntry(entry)) {
        return -1;
    }
    // A code outside 0..26, or a code this list does not offer (such as 11 on a short press),
    // selects position 0, which is code 0.
    int code = record.Keys[static_cast<std::size_t>(entry)];
    if (code < 0 || code >= kKeyFunctionCount) {
        code = 0; // the function table's first text
    }
    const std::vector<int>& offered = KeyCodesOffered(entry);
    const auto found = std::find(offered.begin(), offered.end(), code);
    // Positions skip the codes the list leaves out: code 12 is at position 11 in the long-press
    // list (0, 2, 3, …, 12) but at position 10 in the short-press list.
    return found != offered.end() ? static_cast<int>(found - offered.begin()) : 0;
}

std::int16_t KeyCodeAt(const CodeplugRecord& record, int entry, int position) {
    const std::vector<int>& offered = KeyCodesOffered(entry);
    if (position < 0 || position >= static_cast<int>(offered.size())) {
        return 0;
    }
    const int code = offered[static_cast<std::size_t>(position)];
    // The scan function does nothing while scanning is off.
    if (code == kScanFunction && ScanningOff(record)) {
        return static_cast<std::int16_t>(offered.front());
    }
    return static_cast<std::int16_t>(code);
}

void StoreKeySelection(CodeplugRecord& record, int entry, int position) {
    // A negative position, meaning nothing is selected, leaves the entry untouched.
    if (IsFunctionEntry(entry) && position >= 0) {
        record.Keys[static_cast<std::size_t>(entry)] = KeyCodeAt(record, entry, position);
    }
}

int KeyTimeShownPosition(const CodeplugRecord& record) {
    // A stored 17 shows position 7 ("1.7"); any value outside 10..25 shows position 0, so
    // normalising stores 10.
    const int position = record.Keys[kKeyTimeEntry] - kKeyTimeMin;
    return position >= 0 && position <= kKeyTimeMax - kKeyTimeMin ? position : 0;
}

void StoreKeyTime(CodeplugRecord& record, int position) {
    if (position >= 0) {
        record.Keys[kKeyTimeEntry] = static_cast<std::int16_t>(position + kKeyTimeMin);
    }
}

bool NormaliseKeys(CodeplugRecord& record) {
    // The whole array is copied so the result reflects any entry that changed.
    const auto before = record.Keys;
    for (const KeyEntries& key : KeyLayout()) {
        // Each press is shown and then stored, so an unoffered code becomes 0 and so does the scan
        // function while scanning is off.
        StoreKeySelection(record, key.longPress, KeyShownPosition(record, key.longPress));
        StoreKeySelection(record, key.shortPress, KeyShownPosition(record, key.shortPress));
    }
    StoreKeyTime(record, KeyTimeShownPosition(record));
    return before != record.Keys;
}

bool ClearScanFunction(CodeplugRecord& record) {
    bool changed = false;
    // Only entries 1..12 are checked; the time in entry 0 is never cleared.
    for (int entry = 1; entry <= 2 * kKeyCount; ++entry) {
        std::int16_t& code = record.Keys[static_cast<std::size_t>(entry)];
        if (code == kScanFunction) {
            code = 0;
            changed = true;
        }
    }
    return changed;
}

void RefreshKeyLists(KeyListsView* view) {
    // A null or closed view is left alone.
    if (view != nullptr && view->IsOpen()) {
        view->RefreshKeyLists();
    }
}

} // namespace krv
