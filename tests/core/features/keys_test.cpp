/*
 * Tests the key assignment rules. Each key entry holds a function code, long-press and short-press
 * entries are offered different code lists, and one entry holds the long-press time in tenths of a
 * second. NormaliseKeys stores 0 for any code the entry's list doesn't offer and puts an
 * out-of-range time back to 10. StoreKeySelection turns a list position into a code, subject to
 * whether scanning is on.
 */
#include "core/features/feature_records.h"
#include "core/features/keys.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(Keys, ANewCodeplugShowsNoFunctionsAndTwoSeconds) {
    CodeplugRecord record = test::RecordWithChannels({1});
    // A stored time of 20 means 2.0 s, which the time list shows at position 10.
    record.Keys[kKeyTimeEntry] = 20;
    for (int entry = 1; entry <= 12; ++entry) {
        EXPECT_EQ(KeyShownPosition(record, entry), 0) << entry;
    }
    EXPECT_EQ(KeyTimeShownPosition(record), 10); // "2.0"
    EXPECT_EQ(KeyTimeItems()[10], ListItem::Fixed("2.0"));
    // Returning false means a fresh record with this time needs no rewriting.
    EXPECT_FALSE(NormaliseKeys(record));
}

TEST(Keys, LongAndShortPressesOfferTheirCodes) {
    // The long-press list offers one code more than the short-press list.
    EXPECT_EQ(KeyCodesOffered(1).size(), 24u);
    EXPECT_EQ(KeyCodesOffered(2).size(), 23u);
    EXPECT_TRUE(IsLongPressEntry(5));
    EXPECT_FALSE(IsLongPressEntry(9)); // key 3's short press
}

struct CodeCase {
    int entry;
    int stored;
    bool scanning;
    int afterOpen;
};

// Rows: key entry, stored code, whether scanning is on, and the code after NormaliseKeys. Code 11
// is kept only on a long press, and 5, the scan function, only while scanning is on.
const CodeCase kCodeCases[] = {
    {2, 11, true, 0},  // short press: 11 is not offered
    {1, 11, true, 11}, // long press keeps it
    {9, 11, true, 0},  {5, 26, true, 26}, {5, 27, true, 0}, {5, -1, true, 0}, {3, 1, true, 0},
    {4, 13, true, 0},  {7, 23, true, 0},  {6, 5, false, 0}, // the scan function needs scanning on
    {6, 5, true, 5},
};

TEST(Keys, OpeningStoresZeroForACodeTheListDoesNotOffer) {
    for (const CodeCase& c : kCodeCases) {
        CodeplugRecord record = test::RecordWithChannels({1});
        record.Keys[kKeyTimeEntry] = 20;
        // Scan byte 0 is the scanning switch that the scan function depends on.
        record.Scan[0] = c.scanning ? 1 : 0;
        record.Keys[static_cast<std::size_t>(c.entry)] = static_cast<std::int16_t>(c.stored);
        NormaliseKeys(record);
        EXPECT_EQ(record.Keys[static_cast<std::size_t>(c.entry)], c.afterOpen)
            << c.entry << " " << c.stored;
    }
}

TEST(Keys, ChoosingTheScanFunctionNeedsScanningOn) {
    CodeplugRecord record = test::RecordWithChannels({1});
    const int scanPosition = 4; // codes 0, 2, 3, 4, 5, ...
    ASSERT_EQ(KeyCodesOffered(1)[scanPosition], kScanFunction);
    // With scanning off, the scan code is refused: 0 is stored and position 0 is shown. The same
    // selection succeeds once Scan[0] is 1.
    StoreKeySelection(record, 1, scanPosition);
    EXPECT_EQ(record.Keys[1], 0);
    EXPECT_EQ(KeyShownPosition(record, 1), 0);
    record.Scan[0] = 1;
    StoreKeySelection(record, 1, scanPosition);
    EXPECT_EQ(record.Keys[1], 5);
}

TEST(Keys, TheLongPressTimeFallsBackToOneSecond) {
    for (const auto& [stored, after] : {std::pair{30, 10}, {9, 10}, {10, 10}, {25, 25}, {-4, 10}}) {
        CodeplugRecord record = test::RecordWithChannels({1});
        record.Keys[kKeyTimeEntry] = static_cast<std::int16_t>(stored);
        NormaliseKeys(record);
        EXPECT_EQ(record.Keys[kKeyTimeEntry], after) << stored;
    }
}

TEST(Keys, RefreshKeyListsReachesOnlyAnOpenWindow) {
    // A minimal view that counts refreshes. RefreshKeyLists must skip both a null pointer and a
    // closed window.
    struct Window final : KeyListsView {
        bool open = false;
        int refreshes = 0;
        bool IsOpen() const override { return open; }
        void RefreshKeyLists() override { ++refreshes; }
    } window;
    RefreshKeyLists(&window);
    RefreshKeyLists(nullptr);
    EXPECT_EQ(window.refreshes, 0);
    window.open = true;
    RefreshKeyLists(&window);
    EXPECT_EQ(window.refreshes, 1);
}

} // namespace
} // namespace krv
