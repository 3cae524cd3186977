/*
 * Tests the shared list helpers. The key filters decide, for each kind of box, whether a typed
 * code is accepted, discarded, passed on, or moves to the next field. The item builders compose
 * display texts from message ids and fixed strings.
 */
#include "core/features/feature_lists.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

// Shorthand for an accepted key carrying the character the box will insert.
constexpr KeyResult Accept(char c) {
    return {KeyAction::Accept, c};
}
constexpr KeyResult kDiscard{KeyAction::Discard, 0};
constexpr KeyResult kNext{KeyAction::NextField, 0};
constexpr KeyResult kPass{KeyAction::Pass, 0};

struct KeyCase {
    int code;
    KeyResult powerOnCell;
    KeyResult dtmfCode;
    KeyResult embMsg;
};

// Columns: the key code, then the expected result in a power-on text cell, a DTMF code box and an
// embedded message box.
const KeyCase kKeyCases[] = {
    {'7', Accept('7'), Accept('7'), Accept('7')},
    {'a', Accept('a'), Accept('A'), Accept('a')}, // DTMF codes take the capital
    {'D', Accept('D'), Accept('D'), Accept('D')},
    {'e', Accept('e'), kDiscard, Accept('e')},
    {'Z', Accept('Z'), kDiscard, Accept('Z')},
    {'*', kDiscard, Accept('*'), Accept('*')},
    {'#', kDiscard, Accept('#'), Accept('#')},
    {'!', kDiscard, kDiscard, Accept('!')},
    {' ', kDiscard, kDiscard, Accept(' ')},
    {13, kNext, kNext, kNext},            // Enter moves on
    {3, kDiscard, kDiscard, kDiscard},    // Ctrl+C
    {22, kDiscard, kDiscard, kDiscard},   // Ctrl+V
    {24, kDiscard, kDiscard, kDiscard},   // Ctrl+X
    {8, kPass, kPass, kPass},             // Backspace
    {0xE9, kDiscard, kDiscard, kDiscard}, // above 127
};

TEST(FeatureKeys, EachBoxTakesTheCharactersItsFieldCanHold) {
    for (const KeyCase& c : kKeyCases) {
        EXPECT_EQ(PowerOnCellKey(c.code), c.powerOnCell) << c.code;
        EXPECT_EQ(DtmfCodeKey(c.code), c.dtmfCode) << c.code;
        EXPECT_EQ(EmbMsgKey(c.code), c.embMsg) << c.code;
    }
}

TEST(FeatureLists, ItemsComposeTheirTexts) {
    const MessageLookup lookup = [](int id) { return "m" + std::to_string(id); };
    // An item is a sequence of parts. A part with a nonzero id is looked up, and a part with id 0
    // adds its own text, so the stub lookup yields "m28002" + "1 + " + "m28033".
    const ListItem composed{{{28002, {}}, {0, "1 + "}, {28033, {}}}};
    EXPECT_EQ(ItemText(composed, lookup), "m280021 + m28033");
    // NumberItems(15, 45, 15) counts 15, 30, 45, and WithFirstItem puts the looked-up 16046 in
    // front. TenthsItems divides by ten, so 5, 10, 15 become 0.5, 1.0, 1.5.
    EXPECT_EQ(ItemTexts(WithFirstItem(16046, NumberItems(15, 45, 15)), lookup),
              (ListItems{"m16046", "15", "30", "45"}));
    EXPECT_EQ(ItemTexts(TenthsItems(5, 15, 5), lookup), (ListItems{"0.5", "1.0", "1.5"}));
}

} // namespace
} // namespace krv
