#pragma once
// Drop-down list helpers over a plain list of texts. A stored list value is
// the position of the chosen item, so a damaged position must still show
// something sensible rather than fail. The ui wraps QComboBox around these.

#include <string>
#include <string_view>
#include <vector>

#include "core/model/record.h"

namespace krv {

using ListItems = std::vector<std::string>;

// The item at a position; the first item when the position is out of range;
// "" for an empty list.
std::string ListTextAt(const ListItems& list, int position);

// The item equal to the text; the first item when none is; "" when empty.
std::string FindListText(const ListItems& list, std::string_view text);

// The position of the item equal to the text; 0 when none is; the fallback
// when the list is empty or the text is "".
int ListPositionOf(const ListItems& list, std::string_view text, int fallback);

// The position a list should select for a stored position: the item
// ListTextAt returns; -1 (nothing) for an empty list.
int SelectListPosition(const ListItems& list, int position);

// The position a list should select for a text: the item FindListText
// returns; -1 (no change) when that is "".
int SelectListText(const ListItems& list, std::string_view text);

// A check box value: anything above 1 (or below 0) is taken as unchecked.
int CheckValue(int value);

// The position a list of numbers selects for a stored number, as
// SelectListText does on their texts: its first occurrence, else the first
// item; -1 for an empty list.
int SelectListNumber(const std::vector<int>& numbers, int value);

// The number at a position; the fallback when the position is outside.
int ListNumberAt(const std::vector<int>& numbers, int position, int fallback);

// The numbers of the channels in use (at most 128), ascending.
std::vector<int> ChannelNumbersInUse(const CodeplugRecord& record);
ListItems FillChannelNumberList(const CodeplugRecord& record);

// The numbers 1..20 of the FM presets in use, ascending.
std::vector<int> FmPresetNumbersInUse(const CodeplugRecord& record);
ListItems FillFmPresetList(const CodeplugRecord& record);

// The numbers as the list shows them.
ListItems NumberTexts(const std::vector<int>& numbers);

} // namespace krv
