// The rules the feature windows show and store by, on records built here.

#include <gtest/gtest.h>

#include "ui/features/feature_rules.h"

namespace krv::features {
namespace {

// Channels 1..count in use, each with a frequency.
CodeplugRecord WithChannels(int count) {
    // Builds a record with ChannelCount set to count, entries numbered 1 to count with one shared
    // receive frequency, and every other field at its default.
    CodeplugRecord record;
    record.ChannelCount = static_cast<std::int16_t>(count);
    for (int i = 0; i < count; ++i) {
        ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
        entry.Number = static_cast<std::int16_t>(i + 1);
        entry.RxFreq = "44000000";
    }
    return record;
}

TEST(OptFeatRules, OpeningCorrectsWhatTheListsCannotShow) {
    // Each case damages one OptFeat field, normalises the record, and checks that field: for
    // example a timer of 50 comes back as 45 but 195 becomes 0; a channel lock stays only when
    // ChannelDisplayMode is 1; a work channel of 99 among 5 channels becomes 1; a power-on text is
    // cut at its NUL and padded with spaces to 12, unless the NUL comes first.
    const struct {
        const char* what;
        void (*damage)(OptFeatBlock&);
        void (*expect)(const OptFeatBlock&);
    } cases[] = {
        {"battery save past its list", [](OptFeatBlock& o) { o.BatterySave = 7; },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.BatterySave, 0); }},
        {"negative squelch", [](OptFeatBlock& o) { o.SquelchLevel = -1; },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.SquelchLevel, 0); }},
        {"timer off its raster", [](OptFeatBlock& o) { o.TotSeconds = 50; },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.TotSeconds, 45); }},
        {"timer past the list", [](OptFeatBlock& o) { o.TotSeconds = 195; },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.TotSeconds, 0); }},
        {"lock with frequency display",
         [](OptFeatBlock& o) { o.ChannelDisplayMode = 0; o.ChannelLock = 1; },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.ChannelLock, 0); }},
        {"lock with channel numbers",
         [](OptFeatBlock& o) { o.ChannelDisplayMode = 1; o.ChannelLock = 1; },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.ChannelLock, 1); }},
        {"hidden step past its list", [](OptFeatBlock& o) { o.Step = 9; },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.Step, 0); }},
        {"check box above 1 kept", [](OptFeatBlock& o) { o.VoxTone = 2; },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.VoxTone, 2); }},
        {"work channel not in use", [](OptFeatBlock& o) { o.UhfWorkChannel = 99; },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.UhfWorkChannel, 1); }},
        {"power-on text cut at its NUL",
         [](OptFeatBlock& o) { o.PowerOnText = std::string("ABC\0DEFGHIJK", 12); },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.PowerOnText.Raw(), "ABC         "); }},
        {"empty power-on text kept",
         [](OptFeatBlock& o) { o.PowerOnText = std::string("\0           ", 12); },
         [](const OptFeatBlock& o) { EXPECT_EQ(o.PowerOnText.Raw(), std::string("\0           ", 12)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Five channels in use and the work and direct channels set to 1 keep every other field
        // valid, so only the damaged field is corrected.
        CodeplugRecord record = WithChannels(5);
        record.OptFeat.UhfWorkChannel = 1;
        record.OptFeat.DirectChannel1 = 1;
        record.OptFeat.DirectChannel2 = 1;
        c.damage(record.OptFeat);
        NormaliseOptFeat(record);
        c.expect(record.OptFeat);
    }
}

TEST(OptFeatRules, EmptyTablesSwitchTheWorkModesOffAndKeepTheNumbers) {
    // No channels are in use and every FM preset is marked Empty, so both work modes are turned
    // off while channel numbers 7 and 3 are kept.
    CodeplugRecord record = WithChannels(0);
    for (FmPreset& preset : record.FmPresets) preset.Empty = 1;
    record.OptFeat.UhfWorkMode = 1;
    record.OptFeat.FmWorkMode = 1;
    record.OptFeat.UhfWorkChannel = 7;
    record.OptFeat.FmWorkChannel = 3;
    NormaliseOptFeat(record);
    EXPECT_EQ(record.OptFeat.UhfWorkMode, 0);
    EXPECT_EQ(record.OptFeat.FmWorkMode, 0);
    EXPECT_EQ(record.OptFeat.UhfWorkChannel, 7);
    EXPECT_EQ(record.OptFeat.FmWorkChannel, 3);
}

TEST(OptFeatRules, StoringChoices) {
    CodeplugRecord record = WithChannels(3);
    // The argument is a list position and the stored value is what that position stands for:
    // position 12 stores 180 seconds, position 0 stores 0.
    StoreOptList(record, kOptTotId, 12);
    EXPECT_EQ(record.OptFeat.TotSeconds, 180);
    StoreOptList(record, kOptTotId, 0);
    EXPECT_EQ(record.OptFeat.TotSeconds, 0);
    StoreOptList(record, 6, -1); // nothing selected: nothing stored
    StoreOptList(record, 6, 2);
    EXPECT_EQ(record.OptFeat.BatterySave, 2);
    const CodeplugRecord before = record;
    // Field 2 has no list, so storing to it leaves the record equal.
    StoreOptList(record, 2, 1); // the priority channel has no list here
    EXPECT_EQ(record, before);
    StoreOptCheck(record, 106, true);
    EXPECT_EQ(record.OptFeat.ProhibitReset, 1);
    // The text is padded with spaces to 12 characters, and its leading space is kept.
    StorePowerOnText(record, " B");
    EXPECT_EQ(record.OptFeat.PowerOnText.Raw(), " B          ");
}

TEST(DtmfRules, ANewCodeplugTakesTheFirstTimingsWhenOpened) {
    CodeplugRecord record;
    // On a default record, normalising sets Settings[0] to 1 and Settings[2] to 2.
    NormaliseDtmf(record);
    EXPECT_EQ(record.Dtmf.Settings[0], 1); // 50 ms
    EXPECT_EQ(record.Dtmf.Settings[1], 0);
    EXPECT_EQ(record.Dtmf.Settings[2], 2); // 100 ms
    EXPECT_EQ(record.Dtmf.Settings[3], 0);
    // Position 10 of the timing list is stored as the value 20.
    StoreDtmfTiming(record, 1, 10); // "1000"
    EXPECT_EQ(record.Dtmf.Settings[1], 20);
}

TEST(DtmfRules, CodesAreShownAndStoredWithTheirLength) {
    const struct {
        int length;
        const char* digits;
        const char* shown;
        int storedLength;
    } cases[] = {
        {4, "123456", "1234", 4},
        {0, "123456", "", 0},
        {-3, "123", "", 0},   // a negative length counts as none
        {17, "1234", "", 0},  // so does one past the box
        {16, "0123456789ABCD*#", "0123456789ABCD*#", 16},
    };
    for (const auto& c : cases) {
        CodeplugRecord record;
        // DtmfCodeText shows the first Length digits. A length below 0 or above 16 shows nothing,
        // and normalising stores 0 for it.
        record.Dtmf.AutoDial[4].Length = static_cast<std::int16_t>(c.length);
        record.Dtmf.AutoDial[4].Digits = c.digits;
        EXPECT_EQ(DtmfCodeText(record.Dtmf.AutoDial[4]), c.shown) << c.length;
        NormaliseDtmf(record);
        EXPECT_EQ(record.Dtmf.AutoDial[4].Length, c.storedLength) << c.length;
        if (c.storedLength > 0) {
            EXPECT_EQ(record.Dtmf.AutoDial[4].Digits.Trimmed(), c.shown);
        }
    }
    // 0, 9, a, D, * and # are accepted; e, E, a space and ! are refused.
    for (char32_t c : {U'e', U' ', U'!', U'E'}) EXPECT_FALSE(DtmfCharacter(c));
    for (char32_t c : {U'0', U'9', U'a', U'D', U'*', U'#'}) EXPECT_TRUE(DtmfCharacter(c));
}

TEST(DtmfRules, SignalModeSetsEveryChannelsIdCodeLength) {
    CodeplugRecord record = WithChannels(2);
    record.Channels[0].IdCode = "12345";
    record.Channels[0].IdCodeMax = 10;
    record.Channels[1].IdCode = "123";
    record.Channels[1].IdCodeMax = 10;
    // Signal mode 1 sets IdCodeMax to 3 on every channel in use; the five-digit code becomes "000"
    // and the three-digit code is kept.
    StoreDtmfSetting(record, kDtmfSignalMode, 1);
    EXPECT_EQ(record.Channels[0].IdCode.Trimmed(), "000");
    EXPECT_EQ(record.Channels[1].IdCode.Trimmed(), "123");
    EXPECT_EQ(record.Channels[0].IdCodeMax, 3);
    EXPECT_EQ(record.Channels[1].IdCodeMax, 3);
}

TEST(ScanRules, OpeningCorrectsAndTheReturnChannelFollowsTheMode) {
    CodeplugRecord record = WithChannels(10);
    record.Scan[kPriority1Channel] = 200;
    record.Scan[kScanExitTone] = 4;
    record.Scan[kLookBackA] = 0;
    // With 10 channels, a priority channel of 200 becomes 1, an exit tone of 4 becomes 0, and a
    // look-back of 0 becomes 5.
    NormaliseScan(record);
    EXPECT_EQ(record.Scan[kPriority1Channel], 1);
    EXPECT_EQ(record.Scan[kScanExitTone], 0);
    EXPECT_EQ(record.Scan[kLookBackA], 5);

    const struct {
        int mode;
        int returnChannel;
        int newMode;
        int kept;
    } cases[] = {{3, 6, 2, 0}, {2, 7, 3, 7}, {1, 2, 0, 0}, {0, 5, 1, 5}};
    // The cases share one record and set its mode and return channel first: going from 3 to 2 or
    // from 1 to 0 clears the return channel, while going from 2 to 3 or from 0 to 1 keeps it.
    for (const auto& c : cases) {
        record.Scan[kPriorityMode] = static_cast<std::uint8_t>(c.mode);
        record.Scan[kReturnChannel] = static_cast<std::uint8_t>(c.returnChannel);
        StorePriorityMode(record, c.newMode);
        EXPECT_EQ(record.Scan[kReturnChannel], c.kept) << c.mode << " to " << c.newMode;
    }
}

TEST(ScanRules, ScanningOffTakesTheScanFunctionOffTheKeys) {
    CodeplugRecord record;
    record.Scan[kScanEnable] = 1;
    record.Keys[5] = kScanFunction;
    record.Keys[9] = kScanFunction;
    record.Keys[0] = kScanFunction; // the long-press time, not a function
    // Turning scanning off clears kScanFunction from key entries 5 and 9 only; entry 0 keeps its
    // value.
    StoreScanEnable(record, 0);
    EXPECT_EQ(record.Keys[5], 0);
    EXPECT_EQ(record.Keys[9], 0);
    EXPECT_EQ(record.Keys[0], kScanFunction);
}

TEST(AlertRules, OpeningCorrectsTimesMemoryAndChannel) {
    CodeplugRecord record = WithChannels(4);
    record.Alert[kAlarmType] = 9;
    record.Alert[kAlarmChannel] = 77;
    record.Alert[kAlarmIdType] = 1;
    record.Alert[kAlarmIdMemory] = 7;
    record.Dtmf.AutoDial[1].Length = 3; // M2
    record.Dtmf.AutoDial[4].Length = 1; // M5
    // With 4 channels, an alarm type of 9 becomes 0, the times become 1, channel 77 becomes 1, and
    // the ID memory 7, which is not defined, becomes 2, the lowest defined memory.
    NormaliseAlert(record);
    EXPECT_EQ(record.Alert[kAlarmType], 0);
    EXPECT_EQ(record.Alert[kAlarmTime], 1);
    EXPECT_EQ(record.Alert[kAlarmTxTime], 1);
    EXPECT_EQ(record.Alert[kAlarmRxTime], 1);
    EXPECT_EQ(record.Alert[kAlarmChannel], 1);
    EXPECT_EQ(record.Alert[kAlarmIdMemory], 2);
    // Memories are numbered from 1: AutoDial entries 1 and 4, which have nonzero length, are
    // memories 2 and 5.
    EXPECT_EQ(DefinedAutoDialMemories(record), (std::vector<int>{2, 5}));

    record.Dtmf.AutoDial[1].Length = 0;
    record.Dtmf.AutoDial[4].Length = 0;
    NormaliseAlert(record);
    // With no memory defined, the ID memory is stored as 0.
    EXPECT_EQ(record.Alert[kAlarmIdMemory], 0);
}

TEST(KeyRules, OpeningKeepsOnlyWhatEachListOffers) {
    const struct {
        int entry;
        int code;
        int scanEnable;
        int kept;
    } cases[] = {
        {2, 11, 1, 0},  // short press cannot hold 11
        {1, 11, 1, 11}, // long press can
        {3, 5, 0, 0},   // scan with scanning off
        {3, 5, 1, 5},
        {4, 13, 1, 0},  // never offered
        {6, 27, 1, 0},  // past the table
        {12, -1, 1, 0},
    };
    for (const auto& c : cases) {
        CodeplugRecord record;
        record.Scan[kScanEnable] = static_cast<std::uint8_t>(c.scanEnable);
        // Entry 0 starts at 30 in every case and always comes out as 10.
        record.Keys[0] = 30;
        record.Keys[static_cast<std::size_t>(c.entry)] = static_cast<std::int16_t>(c.code);
        NormaliseKeys(record);
        EXPECT_EQ(record.Keys[static_cast<std::size_t>(c.entry)], c.kept) << c.entry << ":" << c.code;
        EXPECT_EQ(record.Keys[0], 10);
    }
}

// Normalising EmbMsg works on 16-character lines: text followed by spaces gets a NUL in place of
// the first trailing space; a line of spaces, a line starting with NUL, a line that already has a
// NUL, and a full line of 16 characters all stay as they are.
TEST(EmbMsgRules, LinesTakeTheirStoredForm) {
    const struct {
        std::string stored;
        std::string after;
    } cases[] = {
        {std::string("\0               ", 16), std::string("\0               ", 16)},
        {"                ", "                "},
        {"ABCD            ", std::string("ABCD\0           ", 16)},
        {std::string("AB  \0           ", 16), std::string("AB  \0           ", 16)},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
    };
    for (const auto& c : cases) {
        CodeplugRecord record;
        record.EmbMsg[2] = c.stored;
        NormaliseEmbMsg(record);
        EXPECT_EQ(record.EmbMsg[2].Raw(), c.after);
    }
}

} // namespace
} // namespace krv::features
