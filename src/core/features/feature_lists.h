#pragma once
// What the feature windows show, as data: the items of their lists (language
// texts, fixed texts or both composed) and the keys their text boxes take.
// The windows fill their controls from these, and the codeplug check names
// an item with the same text the window shows.

#include "core/model/lists.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

// One piece of an item's text: a language text when messageId is set,
// otherwise the fixed text.
struct TextPart {
    int messageId = 0;
    std::string fixed;
    bool operator==(const TextPart&) const = default;
};

// An item's text, composed of its parts in order ("Priority channel" + "1").
struct ListItem {
    std::vector<TextPart> parts;
    static ListItem Message(int messageId) { return {{{messageId, {}}}}; }
    static ListItem Fixed(std::string text) { return {{{0, std::move(text)}}}; }
    bool operator==(const ListItem&) const = default;
};

using ItemList = std::vector<ListItem>;

// How a window looks a message id up (the language catalog's GetMessage).
using MessageLookup = std::function<std::string(int)>;

std::string ItemText(const ListItem& item, const MessageLookup& lookup);
ListItems ItemTexts(const ItemList& items, const MessageLookup& lookup);

// The plain decimal numbers first, first + step, ... up to last.
ItemList NumberItems(int first, int last, int step = 1);
// Tenths of a second written with one decimal: "0.5", "0.6", ... "5.0".
ItemList TenthsItems(int firstTenths, int lastTenths, int stepTenths = 1);
// Items of language texts, and of fixed texts.
ItemList MessageItems(std::initializer_list<int> ids);
ItemList FixedItems(std::initializer_list<const char*> texts);
// The language text first, then the items.
ItemList WithFirstItem(int messageId, ItemList items);

// The setting of a window's table whose key member equals key, or nullptr.
template <class Setting, class Key, class Value>
const Setting* FindSettingBy(const std::vector<Setting>& settings, Key Setting::*member,
                             const Value& key) {
    for (const Setting& setting : settings) {
        if (setting.*member == key) {
            return &setting;
        }
    }
    return nullptr;
}

// What a text box does with a typed character code.
enum class KeyAction {
    Accept,    // inserted as KeyResult::character
    Discard,   // swallowed
    NextField, // Enter: the focus moves on as Tab does
    Pass,      // a control character (Backspace) the box handles itself
};

struct KeyResult {
    KeyAction action = KeyAction::Discard;
    char character = 0;
    bool operator==(const KeyResult&) const = default;
};

// The power-on text cells: digits and the letters A-Z, a-z only.
KeyResult PowerOnCellKey(int code);
// The DTMF code boxes: 0-9, * and #; a-d and A-D as the capital letter.
KeyResult DtmfCodeKey(int code);
// The embedded message lines: any character up to code 127.
KeyResult EmbMsgKey(int code);

} // namespace krv
