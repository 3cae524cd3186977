/*
 * Checks the alert rules on small codeplug records built by the test helper. The tests cover which
 * lists a record enables, which list position a stored byte shows as, what OpenAlert writes back,
 * and how StoreAlertSelection changes the record. Each test builds its own record, so no state is
 * shared between cases.
 */
#include "core/features/alert.h"
#include "core/features/dtmf.h"
#include "core/features/feature_records.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(Alert, ANewCodeplugStoresTheFirstTimesAndTheLowestChannel) {
    // The channels are in table order 4, 2, 9, so the channel 2 expected after opening is the
    // lowest number, not the first entry.
    CodeplugRecord record = test::RecordWithChannels({4, 2, 9});
    AlertEnables enables = AlertEnabledLists(record);
    EXPECT_TRUE(enables.alarmTime);
    EXPECT_FALSE(enables.idAndCycleTimes);
    EXPECT_TRUE(enables.channel);
    EXPECT_EQ(AlertShownPosition(record, kAlarmTime), 0);   // "1"
    EXPECT_EQ(AlertShownPosition(record, kAlarmCycles), 0); // continuous
    // OpenAlert returning true means it rewrote the record: the times and the channel are stored
    // from what their lists show.
    EXPECT_TRUE(OpenAlert(record));
    EXPECT_EQ(record.Alert[kAlarmTime], 1);
    EXPECT_EQ(record.Alert[kAlarmTxTime], 1);
    EXPECT_EQ(record.Alert[kAlarmRxTime], 1);
    EXPECT_EQ(record.Alert[kAlarmChannel], 2);
    EXPECT_EQ(record.Alert[kAlarmCycles], 0);
}

TEST(Alert, TheTypeAndTheChannelModeEnableTheirLists) {
    CodeplugRecord record = test::RecordWithChannels({1, 2});
    // Channel 2 is set before the channel mode is switched, so the last expectation can show that
    // disabling the channel list leaves the stored channel as it was.
    record.Alert[kAlarmChannel] = 2;
    // Type 2 swaps the enabled lists: the alarm time list is disabled and the ID and cycle time
    // lists are enabled.
    StoreAlertSelection(record, kAlarmType, 2);
    AlertEnables enables = AlertEnabledLists(record);
    EXPECT_FALSE(enables.alarmTime);
    EXPECT_TRUE(enables.idAndCycleTimes);
    StoreAlertSelection(record, kAlarmChannelMode, 1);
    EXPECT_FALSE(AlertEnabledLists(record).channel);
    EXPECT_EQ(record.Alert[kAlarmChannel], 2);
}

TEST(Alert, TheIdMemoryIsChosenAmongTheDefinedMemories) {
    struct Case {
        int idType;
        std::vector<int> defined;
        int storedMemory;
        ListItems items;
        int memoryAfterOpen;
    };
    // Each row holds the ID type, the defined auto-dial memories, the stored memory, the expected
    // list items and the memory stored after opening. An undefined memory (7) falls back to the
    // first defined one (2). With no memories defined, or with ID type 0, the list is empty and 0
    // is stored.
    const Case cases[] = {
        {1, {2, 5}, 7, {"M2", "M5"}, 2},
        {1, {2, 5}, 5, {"M2", "M5"}, 5},
        {1, {}, 3, {}, 0},
        {0, {2, 5}, 5, {}, 0},
    };
    for (const Case& c : cases) {
        CodeplugRecord record = test::RecordWithChannels({1});
        for (int memory : c.defined) {
            // Memories are numbered from 1 but AutoDial is indexed from 0, hence memory - 1.
            StoreDtmfCode(record.Dtmf.AutoDial[static_cast<std::size_t>(memory - 1)], "123");
        }
        record.Alert[kAlarmIdType] = static_cast<std::uint8_t>(c.idType);
        record.Alert[kAlarmIdMemory] = static_cast<std::uint8_t>(c.storedMemory);
        EXPECT_EQ(AlarmMemoryItems(record), c.items) << c.storedMemory;
        OpenAlert(record);
        EXPECT_EQ(record.Alert[kAlarmIdMemory], c.memoryAfterOpen) << c.storedMemory;
    }
}

TEST(Alert, OutOfRangeValuesAndMissingChannels) {
    CodeplugRecord record = test::RecordWithChannels({3, 6, 8});
    record.Alert[kAlarmType] = 9;
    record.Alert[kAlarmIdType] = 2;
    record.Alert[kAlarmChannelMode] = 2;
    record.Alert[kAlarmTime] = 255;
    record.Alert[kAlarmChannel] = 3;
    // With no channels, the channel list shows nothing selected (-1).
    record.ChannelCount = 0;
    EXPECT_EQ(AlertShownPosition(record, kAlarmChannel), -1);
    record.ChannelCount = 3;
    // The count is restored, but number 3 is replaced by 5. The stored channel 3 is then no longer
    // in the table, and opening moves it to the lowest remaining number, 5, of 5, 6, 8.
    record.Channels[0].Number = 5; // channel 3 deleted, 5 added
    OpenAlert(record);
    EXPECT_EQ(record.Alert[kAlarmType], 0);
    EXPECT_EQ(record.Alert[kAlarmIdType], 0);
    EXPECT_EQ(record.Alert[kAlarmChannelMode], 0);
    // 255 is reset in the type and mode bytes above, but the time byte is expected to keep it
    // through opening.
    EXPECT_EQ(record.Alert[kAlarmTime], 255);
    EXPECT_EQ(record.Alert[kAlarmChannel], 5);
}

} // namespace
} // namespace krv
