/*
 * Tests the scan settings, which are stored as a byte array indexed by named constants. The tests
 * cover each byte's shown position, the controls that scanning and the priority mode enable, what
 * OpenScan stores back, and what StoreScanSelection changes elsewhere. Turning scanning off
 * reaches into the key assignments and clears each key that holds the scan function. It asks a
 * KeyListsView to refresh only when that view is open. The return channel list's rows depend on
 * the priority mode, so a list position and the stored row number differ.
 */
#include "core/features/feature_records.h"
#include "core/features/scan.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

// A key window whose open state is fixed at construction and which counts its RefreshKeyLists
// calls.
class FakeKeyWindow final : public KeyListsView {
  public:
    explicit FakeKeyWindow(bool open) : open_(open) {}
    bool IsOpen() const override { return open_; }
    void RefreshKeyLists() override { ++refreshes; }
    int refreshes = 0;

  private:
    bool open_;
};

TEST(Scan, ANewCodeplugShowsScanningOffWithItsDefaultTimes) {
    CodeplugRecord record = test::RecordWithChannels({4, 2, 9});
    // Look-back values of 20 and 30 tenths show at positions 15 and 25, so that list starts at 0.5
    // s in 0.1 s steps. Resume delays of 30 show at position 29, a list that starts at 0.1 s.
    test::SetNewScanDefaults(record);
    EXPECT_EQ(ScanShownPosition(record, kScanEnable), 0);
    EXPECT_EQ(ScanShownPosition(record, kLookBackA), 15);     // "2.0"
    EXPECT_EQ(ScanShownPosition(record, kLookBackB), 25);     // "3.0"
    EXPECT_EQ(ScanShownPosition(record, kRxResumeDelay), 29); // "3.0"
    EXPECT_EQ(ScanShownPosition(record, kTxResumeDelay), 29);
    const ScanEnables enables = ScanEnabledControls(record);
    EXPECT_FALSE(enables.settings);
    EXPECT_FALSE(enables.priority1);
    OpenScan(record);
    // The priority channels name no channel: the lowest number is stored.
    EXPECT_EQ(record.Scan[kPriority1Channel], 2);
    EXPECT_EQ(record.Scan[kPriority2Channel], 2);
    EXPECT_EQ(record.Scan[kLookBackA], 20);
    EXPECT_EQ(record.Scan[kScanWaitTime], 6);
}

struct ShowCase {
    int byte;
    int stored;
    int afterOpen;
};

// Rows: scan byte, stored value, and the value after OpenScan. An invalid time goes to the first
// item's value: 5 (0.5 s) for a look-back, 1 for a resume delay, 4 for the wait time. An unknown
// priority channel goes to the lowest channel, 1.
const ShowCase kShowCases[] = {
    {kLookBackA, 0, 5},     {kLookBackA, 50, 50},        {kLookBackB, 51, 5},
    {kRxResumeDelay, 0, 1}, {kScanWaitTime, 3, 4},       {kScanWaitTime, 255, 255},
    {kScanExitTone, 4, 0}, // shown clear and stored back
    {kScanEnterTone, 1, 1}, {kScanEnable, 2, 0},         {kPriorityMode, 4, 0},
    {kReturnChannel, 9, 0}, {kPriority1Channel, 200, 1}, {kPriority2Channel, 10, 10},
};

TEST(Scan, OpeningNormalisesEveryStoredByte) {
    for (const ShowCase& c : kShowCases) {
        CodeplugRecord record = test::RecordWithChannels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        test::SetNewScanDefaults(record);
        // Both priority channels start valid, so each row changes only its own byte.
        record.Scan[kPriority1Channel] = 1;
        record.Scan[kPriority2Channel] = 1;
        record.Scan[static_cast<std::size_t>(c.byte)] = static_cast<std::uint8_t>(c.stored);
        OpenScan(record);
        EXPECT_EQ(record.Scan[static_cast<std::size_t>(c.byte)], c.afterOpen)
            << c.byte << " " << c.stored;
    }
}

TEST(Scan, SwitchingScanningOffTakesTheScanFunctionOffTheKeys) {
    for (bool windowOpen : {false, true}) {
        CodeplugRecord record = test::RecordWithChannels({1});
        record.Scan[kScanEnable] = 1;
        record.Keys[5] = 5;  // key 3, long press
        record.Keys[12] = 5; // key 6, short press
        record.Keys[6] = 4;
        FakeKeyWindow keys(windowOpen);
        // Entry 6 holds 4, not the scan function, and must survive. The refresh is expected only
        // when the window is open.
        EXPECT_TRUE(StoreScanSelection(record, kScanEnable, 0, &keys));
        EXPECT_EQ(record.Keys[5], 0);
        EXPECT_EQ(record.Keys[12], 0);
        EXPECT_EQ(record.Keys[6], 4);
        EXPECT_EQ(keys.refreshes, windowOpen ? 1 : 0);
    }
    // Opening the window with scanning off stores "off" and so clears them too.
    CodeplugRecord record = test::RecordWithChannels({1});
    record.Keys[1] = 5;
    // A fresh record's key holds 5 while scanning is off, so opening clears it and reports a
    // change.
    EXPECT_TRUE(OpenScan(record));
    EXPECT_EQ(record.Keys[1], 0);
}

TEST(Scan, ThePriorityModeKeepsTheReturnChannelOnlyWhereItIsOffered) {
    struct Case {
        int mode;
        int returnChannel;
        int newMode;
        int returnAfter;
    };
    // Rows: old mode, return channel, new mode, and the expected return channel. A return channel
    // missing from the new mode's rows is reset to 0. For example, 6 is reset under mode 2, whose
    // rows are 0, 1, 3, 4, 5, 7.
    const Case cases[] = {{3, 6, 2, 0}, {2, 7, 3, 7}, {1, 2, 3, 2}, {3, 3, 1, 0}, {0, 5, 1, 5}};
    for (const Case& c : cases) {
        CodeplugRecord record = test::RecordWithChannels({1});
        record.Scan[kScanEnable] = 1;
        record.Scan[kPriorityMode] = static_cast<std::uint8_t>(c.mode);
        record.Scan[kReturnChannel] = static_cast<std::uint8_t>(c.returnChannel);
        StoreScanSelection(record, kPriorityMode, c.newMode);
        EXPECT_EQ(record.Scan[kPriorityMode], c.newMode);
        EXPECT_EQ(record.Scan[kReturnChannel], c.returnAfter) << c.mode << " -> " << c.newMode;
    }
}

TEST(Scan, TheReturnListShowsTheRowsOfItsModeAndStoresTableRows) {
    EXPECT_EQ(ReturnChannelRows(0), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(ReturnChannelRows(2), (std::vector<int>{0, 1, 3, 4, 5, 7}));
    EXPECT_TRUE(ReturnChannelRows(4).empty());
    CodeplugRecord record = test::RecordWithChannels({1});
    record.Scan[kPriorityMode] = 2;
    record.Scan[kReturnChannel] = 7;
    // Row 7 is the sixth of mode 2's rows, hence position 5. Storing position 2 writes that mode's
    // third row, 3.
    EXPECT_EQ(ScanShownPosition(record, kReturnChannel), 5);
    StoreScanSelection(record, kReturnChannel, 2); // third row of mode 2
    EXPECT_EQ(record.Scan[kReturnChannel], 3);
}

TEST(Scan, TheEnableRuleFollowsScanningAndThePriorityMode) {
    struct Case {
        int enable;
        int mode;
        ScanEnables expected;
    };
    // With scanning off, every control is disabled. With scanning on, priority modes 1 and 3
    // enable priority channel 1, and modes 2 and 3 enable priority channel 2.
    const Case cases[] = {
        {0, 3, {false, false, false}}, {1, 0, {true, false, false}}, {1, 1, {true, true, false}},
        {1, 2, {true, false, true}},   {1, 3, {true, true, true}},
    };
    for (const Case& c : cases) {
        CodeplugRecord record = test::RecordWithChannels({1});
        record.Scan[kScanEnable] = static_cast<std::uint8_t>(c.enable);
        record.Scan[kPriorityMode] = static_cast<std::uint8_t>(c.mode);
        const ScanEnables enables = ScanEnabledControls(record);
        EXPECT_EQ(enables.settings, c.expected.settings) << c.enable << c.mode;
        EXPECT_EQ(enables.priority1, c.expected.priority1) << c.enable << c.mode;
        EXPECT_EQ(enables.priority2, c.expected.priority2) << c.enable << c.mode;
    }
}

TEST(Scan, AnEmptyChannelTableSelectsNoPriorityChannel) {
    CodeplugRecord record = test::RecordWithChannels({});
    record.Scan[kPriority1Channel] = 7;
    // With no channels, nothing is selected, and opening leaves the stored 7 as it is.
    EXPECT_EQ(ScanShownPosition(record, kPriority1Channel), -1);
    OpenScan(record);
    EXPECT_EQ(record.Scan[kPriority1Channel], 7);
}

} // namespace
} // namespace krv
