/*
 * Builds the list items and the key filters the feature windows use. An item is a sequence of text
 * parts, and each part becomes text either through the window's MessageLookup or as fixed text.
 * The builders produce decimal, tenths, message and fixed lists. Every box's filter first calls
 * CommonKey, which settles Enter, the clipboard keys, non-ASCII codes and control codes, and then
 * applies its own rule for printable characters.
 */
#include "core/features/feature_lists.h"

#include <cstdio>

namespace krv {

std::string ItemText(const ListItem& item, const MessageLookup& lookup) {
    std::string text;
    for (const TextPart& part : item.parts) {
        // A messageId of 0 always means the fixed text, so message 0 can never be looked up.
        text += part.messageId != 0 ? lookup(part.messageId) : part.fixed;
    }
    return text;
}

ListItems ItemTexts(const ItemList& items, const MessageLookup& lookup) {
    ListItems texts;
    texts.reserve(items.size());
    for (const ListItem& item : items) {
        texts.push_back(ItemText(item, lookup));
    }
    return texts;
}

ItemList NumberItems(int first, int last, int step) {
    ItemList items;
    // The last value is included only when the steps land on it: NumberItems(15, 180, 15) gives
    // 15, 30, … 180, which is 12 items.
    for (int value = first; value <= last; value += step) {
        items.push_back(ListItem::Fixed(std::to_string(value)));
    }
    return items;
}

ItemList TenthsItems(int firstTenths, int lastTenths, int stepTenths) {
    ItemList items;
    // Integer division and remainder split the value: 25 gives "2.5" and 5 gives "0.5".
    for (int tenths = firstTenths; tenths <= lastTenths; tenths += stepTenths) {
        items.push_back(
            ListItem::Fixed(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)));
    }
    return items;
}

ItemList MessageItems(std::initializer_list<int> ids) {
    ItemList items;
    for (int id : ids) {
        items.push_back(ListItem::Message(id));
    }
    return items;
}

ItemList FixedItems(std::initializer_list<const char*> texts) {
    ItemList items;
    for (const char* text : texts) {
        items.push_back(ListItem::Fixed(text));
    }
    return items;
}

ItemList WithFirstItem(int messageId, ItemList items) {
    // Every item moves down by one position: WithFirstItem(off, NumberItems(1, 3)) gives off, 1,
    // 2, 3, with "off" at position 0.
    items.insert(items.begin(), ListItem::Message(messageId));
    return items;
}

namespace {

constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;
constexpr int kEnter = 13;

// What every text box of the feature windows does before its own filter:
// Enter moves on, the clipboard keys and non-ASCII characters are swallowed,
// control characters pass. Printable characters are left to the caller.
bool CommonKey(int code, KeyResult& result) {
    // Enter is checked before anything else, so no box can accept code 13 as a character.
    if (code == kEnter) {
        result = {KeyAction::NextField, 0};
        return true;
    }
    // Negative codes and codes above 127 are swallowed for every box, whatever its own filter
    // would allow.
    if (code == kCtrlC || code == kCtrlV || code == kCtrlX || code > 127 || code < 0) {
        result = {KeyAction::Discard, 0};
        return true;
    }
    // Ctrl+C, Ctrl+V and Ctrl+X were already caught above, so only the remaining control codes and
    // DEL pass through to the box.
    if (code < 32 || code == 127) {
        result = {KeyAction::Pass, 0};
        return true;
    }
    return false;
}

bool IsDigit(int code) {
    return code >= '0' && code <= '9';
}
bool IsLetter(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

} // namespace

KeyResult PowerOnCellKey(int code) {
    KeyResult result;
    if (CommonKey(code, result)) {
        return result;
    }
    if (IsDigit(code) || IsLetter(code)) {
        return {KeyAction::Accept, static_cast<char>(code)};
    }
    return {KeyAction::Discard, 0};
}

KeyResult DtmfCodeKey(int code) {
    KeyResult result;
    if (CommonKey(code, result)) {
        return result;
    }
    if (IsDigit(code) || code == '*' || code == '#' || (code >= 'A' && code <= 'D')) {
        return {KeyAction::Accept, static_cast<char>(code)};
    }
    if (code >= 'a' && code <= 'd') {
        // Lower-case a-d are stored as capitals: 'b' is inserted as 'B'.
        return {KeyAction::Accept, static_cast<char>(code - 'a' + 'A')};
    }
    return {KeyAction::Discard, 0};
}

KeyResult EmbMsgKey(int code) {
    KeyResult result;
    if (CommonKey(code, result)) {
        return result;
    }
    // Only codes 32..126 reach this line, because CommonKey has already handled every other code.
    return {KeyAction::Accept, static_cast<char>(code)};
}

} // namespace krv
