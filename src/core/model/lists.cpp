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
    if (item.empty()) {
        return -1;
    }
    auto found = std::find(list.begin(), list.end(), item);
    return static_cast<int>(found - list.begin());
}

int CheckValue(int value) {
    return value == 1 ? 1 : 0;
}

ListItems FillChannelNumberList(const CodeplugRecord& record) {
    std::vector<int> numbers;
    for (int i = 0; i < record.UsedCount(); ++i) {
        int number = record.Channels[static_cast<std::size_t>(i)].Number;
        if (number <= kMaxChannels) {
            numbers.push_back(number);
        }
    }
    std::stable_sort(numbers.begin(), numbers.end());
    ListItems items;
    items.reserve(numbers.size());
    for (int number : numbers) {
        items.push_back(std::to_string(number));
    }
    return items;
}

ListItems FillFmPresetList(const CodeplugRecord& record) {
    ListItems items;
    for (int k = 0; k < kFmPresetCount; ++k) {
        if (record.FmPresets[static_cast<std::size_t>(k)].Empty == 0) {
            items.push_back(std::to_string(k + 1));
        }
    }
    return items;
}

} // namespace krv
