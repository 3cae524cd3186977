/*
 * Maps between stored list positions and list items without failing on damaged data. A position
 * out of range or an unknown text falls back to the first item. Selection goes through the item
 * text, so a duplicate resolves to its first occurrence. The channel and FM preset number lists
 * are built from the record and shown through NumberTexts.
 */
#include "core/model/lists.h"

#include <algorithm>

namespace krv {

std::string ListTextAt(const ListItems& list, int position) {
    if (list.empty()) {
        return {};
    }
    if (position < 0 || position >= static_cast<int>(list.size())) {
        return list.front();
    }
    return list[static_cast<std::size_t>(position)];
}

std::string FindListText(const ListItems& list, std::string_view text) {
    if (list.empty()) {
        return {};
    }
    auto found = std::find(list.begin(), list.end(), text);
    return found != list.end() ? *found : list.front();
}

int ListPositionOf(const ListItems& list, std::string_view text, int fallback) {
    if (list.empty() || text.empty()) {
        return fallback;
    }
    auto found = std::find(list.begin(), list.end(), text);
    // An unknown text gives 0, while an empty list or an empty text gives the fallback.
    return found != list.end() ? static_cast<int>(found - list.begin()) : 0;
}

int SelectListPosition(const ListItems& list, int position) {
    if (list.empty()) {
        return -1;
    }
    // Selecting goes through the item's text, so a duplicate text selects its
    // first occurrence, as a list searched by text does.
    std::string text = ListTextAt(list, position);
    auto found = std::find(list.begin(), list.end(), text);
    return static_cast<int>(found - list.begin());
}

int SelectListText(const ListItems& list, std::string_view text) {
    std::string item = FindListText(list, text);
    // "" comes from an empty list, or from a matching item that is itself "".
    if (item.empty()) {
        return -1;
    }
    // The item came from the list, so find always succeeds here.
    auto found = std::find(list.begin(), list.end(), item);
    return static_cast<int>(found - list.begin());
}

int CheckValue(int value) {
    return value == 1 ? 1 : 0;
}

int SelectListNumber(const std::vector<int>& numbers, int value) {
    if (numbers.empty()) {
        return -1;
    }
    auto found = std::find(numbers.begin(), numbers.end(), value);
    // A number not in the list selects the first item.
    return found != numbers.end() ? static_cast<int>(found - numbers.begin()) : 0;
}

int ListNumberAt(const std::vector<int>& numbers, int position, int fallback) {
    if (position < 0 || position >= static_cast<int>(numbers.size())) {
        return fallback;
    }
    return numbers[static_cast<std::size_t>(position)];
}

std::vector<int> ChannelNumbersInUse(const CodeplugRecord& record) {
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(record.UsedCount()));
    for (int i = 0; i < record.UsedCount(); ++i) {
        int number = record.Channels[static_cast<std::size_t>(i)].Number;
        // Numbers above kMaxChannels are left out of the list. Sorting makes the list ascending
        // whatever the table order.
        if (number <= kMaxChannels) {
            numbers.push_back(number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

ListItems FillChannelNumberList(const CodeplugRecord& record) {
    return NumberTexts(ChannelNumbersInUse(record));
}

std::vector<int> FmPresetNumbersInUse(const CodeplugRecord& record) {
    std::vector<int> numbers;
    for (int k = 0; k < kFmPresetCount; ++k) {
        // Empty == 0 marks a preset in use, and the list shows it by its 1-based number.
        if (record.FmPresets[static_cast<std::size_t>(k)].Empty == 0) {
            numbers.push_back(k + 1);
        }
    }
    return numbers;
}

ListItems FillFmPresetList(const CodeplugRecord& record) {
    return NumberTexts(FmPresetNumbersInUse(record));
}

ListItems NumberTexts(const std::vector<int>& numbers) {
    ListItems items;
    items.reserve(numbers.size());
    for (int number : numbers) {
        items.push_back(std::to_string(number));
    }
    return items;
}

} // namespace krv
