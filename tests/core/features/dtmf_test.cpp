/*
 * Tests the DTMF feature rules. They cover the timing items a new codeplug gets, how each stored
 * setting maps to a shown list position, and what OpenDtmf normalises it to. They also cover how a
 * chosen position is stored, how typed codes are filtered and stored with a length, and how the
 * signal mode, call alert and auto-dial memories affect other fields. Times are stored in 50 ms
 * units, so an item's list position and its stored value differ, and the case tables give both.
 */
#include "core/features/dtmf.h"
#include "core/features/feature_records.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(Dtmf, ANewCodeplugStoresTheFirstTimingItemsWhenOpened) {
    CodeplugRecord record = test::RecordWithChannels({1});
    OpenDtmf(record);
    EXPECT_EQ(record.Dtmf.Settings[kDtmfRate], 1); // 50 ms
    EXPECT_EQ(record.Dtmf.Settings[kFirstDigitTime], 0);
    EXPECT_EQ(record.Dtmf.Settings[kFirstDigitDelay], 2); // 100 ms
    EXPECT_EQ(record.Dtmf.Settings[kStarHashTime], 0);
    // On a fresh record, every entry from the D key setting through the auto-reset time is
    // expected to stay 0.
    for (int entry = kDKeySetting; entry <= kAutoResetTime; ++entry) {
        EXPECT_EQ(record.Dtmf.Settings[static_cast<std::size_t>(entry)], 0) << entry;
    }
}

// One row per stored value: the setting entry, the raw value, the list position it shows as, and
// what opening stores.
struct SettingCase {
    int entry;
    int stored;
    int shownPosition;
    int afterOpen;
};

// Worked example: first digit time 20 is 20 × 50 = 1000 ms, shown at position 10. A time the list
// lacks, such as 3 (150 ms), shows position 0, and opening stores the value of that first item.
const SettingCase kSettingCases[] = {
    {kDtmfRate, 10, 9, 10}, // 500 ms
    {kDtmfRate, 11, 0, 1},          {kDtmfRate, -1, 0, 1},
    {kFirstDigitTime, 20, 10, 20},  // 1000 ms
    {kFirstDigitTime, 3, 0, 0},     // 150 ms is not listed
    {kFirstDigitDelay, 50, 24, 50}, // 2500 ms
    {kStarHashTime, 10, 2, 10},     // 500 ms
    {kStarHashTime, 4, 0, 0},       {kDKeySetting, 16, 16, 16},
    {kDKeySetting, 17, 0, 0},       {kGroupCode, 7, 0, 0},
    {kMiddleCode, 15, 15, 15},      {kAutoAnswer, 3, 0, 0}, // the hidden list is normalised too
    {kSideTone, 2, 0, 2},                                   // shown clear, kept until clicked
};

TEST(Dtmf, SettingsAreShownByTheirListAndNormalisedOnOpening) {
    for (const SettingCase& c : kSettingCases) {
        CodeplugRecord record = test::RecordWithChannels({1});
        // Settings are int16, so a row can store a negative value such as -1.
        record.Dtmf.Settings[static_cast<std::size_t>(c.entry)] =
            static_cast<std::int16_t>(c.stored);
        EXPECT_EQ(DtmfShownPosition(record, c.entry), c.shownPosition)
            << c.entry << " " << c.stored;
        OpenDtmf(record);
        EXPECT_EQ(record.Dtmf.Settings[static_cast<std::size_t>(c.entry)], c.afterOpen)
            << c.entry << " " << c.stored;
    }
}

TEST(Dtmf, ChoosingATimeStoresItInFiftyMillisecondUnits) {
    CodeplugRecord record = test::RecordWithChannels({1});
    // Position 10 of the first digit time list and position 3 of the star/hash list both read 1000
    // ms and both store 20. The two lists hold different items.
    StoreDtmfSelection(record, kFirstDigitTime, 10); // "1000"
    EXPECT_EQ(record.Dtmf.Settings[kFirstDigitTime], 20);
    StoreDtmfSelection(record, kStarHashTime, 3); // "1000"
    EXPECT_EQ(record.Dtmf.Settings[kStarHashTime], 20);
}

TEST(Dtmf, TypedCodesAreStoredWithTheirLength) {
    std::string typed;
    // Each key goes through the DTMF key filter as a text box would. Lowercase a and b come back
    // as capitals, while e and the space are discarded, leaving six characters.
    for (char key : std::string("12ab*#e ")) {
        const KeyResult result = DtmfCodeKey(key);
        if (result.action == KeyAction::Accept) {
            typed += result.character;
        }
    }
    DtmfCode code;
    StoreDtmfCode(code, typed);
    EXPECT_EQ(DtmfCodeShown(code), "12AB*#");
    EXPECT_EQ(code.Length, 6);
    // Digits is a 16-character fixed field. StoreDtmfCode pads it with spaces and keeps the digit
    // count in Length.
    EXPECT_EQ(code.Digits.Raw(), "12AB*#          ");
}

struct CodeCase {
    int length;
    const char* digits;
    const char* shown;
    int lengthAfterOpen;
    const char* digitsAfterOpen;
};

// A length outside 1..16 shows as no code. Length 0 is left alone, while -3 and 17 are stored back
// as length 0 with their digits untouched. Trailing blanks within the length are not counted, so
// length 4 over "12  " becomes 2 and the digits after it are blanked.
const CodeCase kCodeCases[] = {
    {4, "123456          ", "1234", 4, "1234            "},
    {0, "123456          ", "", 0, "123456          "},  // no code: left alone
    {-3, "123             ", "", 0, "123             "}, // shown and stored as no code
    {17, "1234567890123456", "", 0, "1234567890123456"},
    {4, "12  56          ", "12  ", 2, "12              "}, // trailing blanks are not digits
};

TEST(Dtmf, CodesShowTheirFirstLengthDigitsAndAreRewrittenOnOpening) {
    for (const CodeCase& c : kCodeCases) {
        CodeplugRecord record = test::RecordWithChannels({1});
        DtmfCode& code = record.Dtmf.AutoDial[3];
        code.Length = static_cast<std::int16_t>(c.length);
        code.Digits = c.digits;
        EXPECT_EQ(DtmfCodeShown(code), c.shown) << c.length << " " << c.digits;
        OpenDtmf(record);
        EXPECT_EQ(code.Length, c.lengthAfterOpen) << c.length << " " << c.digits;
        EXPECT_EQ(code.Digits.Raw(), c.digitsAfterOpen) << c.length << " " << c.digits;
    }
}

TEST(Dtmf, SignalModeSetsEveryChannelsIdCodeLength) {
    CodeplugRecord record = test::RecordWithChannels({1, 2});
    // Channel 0 holds a five-digit ID code and channel 1 a three-digit one, and both allow up to
    // ten digits.
    record.Channels[0].IdCode = "12345";
    record.Channels[0].IdCodeMax = 10;
    record.Channels[1].IdCode = "123";
    record.Channels[1].IdCodeMax = 10;
    // Signal mode 1 cuts every channel's maximum to 3. The five-digit code is expected to become
    // 000 rather than be cut to 123, while the three-digit code is kept as it is.
    EXPECT_TRUE(StoreDtmfSelection(record, kSignalMode, 1));
    EXPECT_EQ(record.Channels[0].IdCode.Trimmed(), "000");
    EXPECT_EQ(record.Channels[1].IdCode.Trimmed(), "123");
    EXPECT_EQ(record.Channels[0].IdCodeMax, 3);
    EXPECT_EQ(record.Channels[1].IdCodeMax, 3);
    EXPECT_TRUE(DtmfEnabledLists(record).middleCode);
    EXPECT_FALSE(StoreDtmfSelection(record, kSignalMode, 1)); // nothing left to change
    EXPECT_TRUE(StoreDtmfSelection(record, kSignalMode, 0));
    EXPECT_EQ(record.Channels[1].IdCodeMax, 10);
    EXPECT_FALSE(DtmfEnabledLists(record).middleCode);
}

TEST(Dtmf, AutoAnswerNeedsCallAlertTwo) {
    CodeplugRecord record = test::RecordWithChannels({1});
    for (int alert : {0, 1, 2}) {
        StoreDtmfSelection(record, kCallAlert, alert);
        // Only call alert 2 enables the auto-answer list. The same record is reused, so storing 0
        // and 1 after 2 must also turn the list back off.
        EXPECT_EQ(DtmfEnabledLists(record).autoAnswer, alert == 2);
    }
}

TEST(Dtmf, ClearingAMemoryTakesItOutOfTheCallMemories) {
    CodeplugRecord record = test::RecordWithChannels({1});
    StoreDtmfCode(record.Dtmf.AutoDial[1], "12");
    StoreDtmfCode(record.Dtmf.AutoDial[4], "55");
    EXPECT_EQ(DefinedAutoDialMemories(record), (std::vector<int>{2, 5}));
    // A memory that is still defined is shown again as itself.
    EXPECT_EQ(CallMemoryToReshow(record, 5), 5);
    StoreDtmfCode(record.Dtmf.AutoDial[4], "");
    EXPECT_EQ(DefinedAutoDialMemories(record), (std::vector<int>{2}));
    EXPECT_EQ(CallMemoryToReshow(record, 5), 0); // the first item, "off"
    EXPECT_EQ(CallMemoryToReshow(record, 2), 2);
}

} // namespace
} // namespace krv
