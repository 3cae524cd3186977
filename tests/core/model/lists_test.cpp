/*
 * Checks the list helpers that turn stored values into list texts and positions, and the builders
 * that list a record's channel numbers and FM presets; every out-of-range or unmatched lookup
 * falls back to the first item or to a given default.
 */
#include <gtest/gtest.h>

#include "core/model/lists.h"

namespace krv {
namespace {

TEST(Lists, PositionsAndTextsFallBackToTheFirstItem) {
    const ListItems list = {"Off", "Low", "High"};
    const ListItems empty;
    EXPECT_EQ(ListTextAt(list, 2), "High");
    // A position below zero or past the end falls back to item 0, and an empty list gives an empty
    // text.
    EXPECT_EQ(ListTextAt(list, -1), "Off");
    EXPECT_EQ(ListTextAt(list, 3), "Off");
    EXPECT_EQ(ListTextAt(empty, 0), "");
    EXPECT_EQ(FindListText(list, "Low"), "Low");
    EXPECT_EQ(FindListText(list, "Mid"), "Off");
    EXPECT_EQ(FindListText(empty, "Low"), "");
    EXPECT_EQ(ListPositionOf(list, "High", 9), 2);
    EXPECT_EQ(ListPositionOf(list, "Mid", 9), 0);
    // An empty text, like an empty list, returns the caller's default 9, while an unknown
    // non-empty text gives position 0.
    EXPECT_EQ(ListPositionOf(list, "", 9), 9);
    EXPECT_EQ(ListPositionOf(empty, "High", 9), 9);
    EXPECT_EQ(SelectListPosition(list, 1), 1);
    // A negative position clamps to the first item; an empty list has nothing to select and gives
    // -1.
    EXPECT_EQ(SelectListPosition(list, -4), 0);
    EXPECT_EQ(SelectListPosition(empty, 0), -1);
    EXPECT_EQ(SelectListText(list, "High"), 2);
    EXPECT_EQ(SelectListText(empty, "High"), -1);
    // Only 1 reads as checked: 2 and -1 both read as 0.
    EXPECT_EQ(CheckValue(1), 1);
    EXPECT_EQ(CheckValue(2), 0);
    EXPECT_EQ(CheckValue(-1), 0);
}

TEST(Lists, ChannelAndPresetListsFromTheRecord) {
    CodeplugRecord record;
    record.ChannelCount = 4;
    record.Channels[0].Number = 12;
    record.Channels[1].Number = 3;
    record.Channels[2].Number = 200; // out of range: not listed
    record.Channels[3].Number = 100;
    record.Channels[4].Number = 1; // unused slot
    // Only the first ChannelCount slots are listed, sorted by number, and the entry numbered 200
    // is left out.
    EXPECT_EQ(FillChannelNumberList(record), (ListItems{"3", "12", "100"}));

    for (auto& preset : record.FmPresets) {
        preset.Empty = 1;
    }
    record.FmPresets[0].Empty = 0;
    record.FmPresets[19].Empty = 0;
    // Preset labels are one-based slot positions, so slots 0 and 19 become "1" and "20".
    EXPECT_EQ(FillFmPresetList(record), (ListItems{"1", "20"}));
}

} // namespace
} // namespace krv
