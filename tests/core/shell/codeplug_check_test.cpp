/*
 * Tests CheckCodeplug, which lists findings for stored values that the editor windows would
 * change, and FixCodeplug, which applies those changes and returns whether anything changed. A
 * clean record is a three-channel record already passed through FixCodeplug; each damage case
 * breaks a copy of it and checks the finding texts, the repair, an empty second check and a second
 * fix that changes nothing. Random byte damage then shows one fix always settles a record, and a
 * further test ties GoesToRadio to whether the fix changes the image written to the radio.
 */
#include "core/features/feature_channels.h"
#include "core/features/feature_records.h"
#include "core/features/keys.h"
#include "core/link/radio_image.h"
#include "core/model/record_io.h"
#include "core/shell/codeplug_check.h"
#include "core/shell/new_codeplug.h"
#include "support/core_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace krv {
namespace {

// Texts come out in the order CheckCodeplug returns the findings, so the expected vectors check
// order as well as wording.
std::vector<std::string> Lines(const CodeplugRecord& record, const BandContext& band,
                               const MessageCatalog& messages) {
    std::vector<std::string> lines;
    for (const CheckFinding& finding : CheckCodeplug(record, band)) {
        lines.push_back(CheckFindingText(finding, messages));
    }
    return lines;
}

// Channels 1 to 3 of the 80-channel band, with every feature block as the
// editors leave it.
CodeplugRecord CleanRecord(const BandContext& band) {
    // Work, direct and FM channels are pointed at channel 1 so they name an existing channel;
    // FixCodeplug then settles everything else, leaving a record with no findings.
    CodeplugRecord record = test::RecordWithChannels({1, 2, 3});
    test::SetNewScanDefaults(record);
    record.Keys[kKeyTimeEntry] = 20;
    record.OptFeat.UhfWorkChannel = 1;
    record.OptFeat.DirectChannel1 = 1;
    record.OptFeat.DirectChannel2 = 1;
    record.OptFeat.FmWorkChannel = 1;
    FixCodeplug(record, band);
    return record;
}

// damage breaks a clean copy, lines are the expected finding texts in order, and fixed confirms
// the repaired values.
struct DamageCase {
    const char* name;
    std::function<void(CodeplugRecord&)> damage;
    std::vector<std::string> lines;
    std::function<bool(const CodeplugRecord&)> fixed;
};

// Each case yields only its own findings, since the clean record has none.
const DamageCase kDamageCases[] = {
    {"battery save past its list",
     [](CodeplugRecord& r) { r.OptFeat.BatterySave = 7; },
     {"OptFeat.BatterySave: 7 is not a choice; the editor stores 0 (Off)"},
     [](const CodeplugRecord& r) { return r.OptFeat.BatterySave == 0; }},
    {"negative backlight",
     [](CodeplugRecord& r) { r.OptFeat.Backlight = -3; },
     {"OptFeat.Backlight: -3 is not a choice; the editor stores 0 (Off)"},
     [](const CodeplugRecord& r) { return r.OptFeat.Backlight == 0; }},
    {"time-out timer off the 15 s raster",
     [](CodeplugRecord& r) { r.OptFeat.TotSeconds = 50; },
     {"OptFeat.TotSeconds: 50 is not a step of the list; the editor stores 45 (45)"},
     [](const CodeplugRecord& r) { return r.OptFeat.TotSeconds == 45; }},
    {"channel lock without channel numbers shown",
     [](CodeplugRecord& r) {
         // Display mode 2 is not numbered display in the finding's terms, so a lock of 1 is reset
         // to Unlocked.
         r.OptFeat.ChannelDisplayMode = 2;
         r.OptFeat.ChannelLock = 1;
     },
     {"OptFeat.ChannelLock: 1 counts only when channels are shown by number; the editor stores 0 "
      "(Unlocked)"},
     [](const CodeplugRecord& r) { return r.OptFeat.ChannelLock == 0; }},
    {"check box above 1",
     [](CodeplugRecord& r) { r.OptFeat.VoxTone = 2; },
     {"OptFeat.VoxTone: 2 is shown as 0 (Off); the correction stores 0"},
     [](const CodeplugRecord& r) { return r.OptFeat.VoxTone == 0; }},
    {"priority channel naming no channel",
     [](CodeplugRecord& r) { r.Scan[9] = 200; },
     {"Scan.Priority1Channel: 200 names no channel in the channel table; the editor stores 1"},
     [](const CodeplugRecord& r) { return r.Scan[9] == 1; }},
    {"look-back time of 0",
     [](CodeplugRecord& r) { r.Scan[3] = 0; },
     {"Scan.LookBackA: 0 is not a choice; the editor stores 5 (0.5)"},
     [](const CodeplugRecord& r) { return r.Scan[3] == 5; }},
    {"keys holding 11 and 5 with scanning off",
     [](CodeplugRecord& r) {
         r.Keys[2] = 11; // key 1, short press
         r.Keys[5] = 5;  // key 3, long press
     },
     {"Keys.Key1ShortPress: function 11 is not offered for this key; the editor stores 0 (None)",
      "Keys.Key3LongPress: the scan function (5) needs scanning switched on; the editor stores 0 "
      "(None)"},
     [](const CodeplugRecord& r) { return r.Keys[2] == 0 && r.Keys[5] == 0; }},
    {"long-press time of 30",
     [](CodeplugRecord& r) { r.Keys[0] = 30; },
     {"Keys.LongPressTime: 30 is not a choice; the editor stores 10 (1.0)"},
     [](const CodeplugRecord& r) { return r.Keys[0] == 10; }},
    {"negative DTMF length",
     [](CodeplugRecord& r) {
         // A negative length resets to 0, and the digits are left as they are.
         r.Dtmf.AutoDial[2].Length = -2;
         r.Dtmf.AutoDial[2].Digits = "123";
     },
     {"Dtmf.AutoDial[3]: length -2 \"123             \" is stored as length 0 "
      "\"123             \" when the editor opens"},
     [](const CodeplugRecord& r) { return r.Dtmf.AutoDial[2].Length == 0; }},
    {"DTMF rate of 0 and a side tone of 3",
     [](CodeplugRecord& r) {
         r.Dtmf.Settings[0] = 0;
         r.Dtmf.Settings[5] = 3;
     },
     {"Dtmf.DtmfRate: 0 is not a step of the list; the editor stores 1 (50)",
      "Dtmf.SideTone: 3 is shown as 0 (Off); the correction stores 0"},
     [](const CodeplugRecord& r) { return r.Dtmf.Settings[0] == 1 && r.Dtmf.Settings[5] == 0; }},
    {"alarm type past its list",
     [](CodeplugRecord& r) { r.Alert[0] = 9; },
     {"Alert.AlarmType: 9 is not a choice; the editor stores 0 (Local alarm)"},
     [](const CodeplugRecord& r) { return r.Alert[0] == 0; }},
    {"message line without its NUL",
     [](CodeplugRecord& r) { r.EmbMsg[1] = "HELLO"; },
     {"EmbMsg.Line2: \"HELLO           \" is stored as \"HELLO\\0          \" when the editor "
      "opens"},
     [](const CodeplugRecord& r) {
         // The fixed line is HELLO, a NUL, then blanks up to 16 bytes.
         return r.EmbMsg[1].Raw() == std::string_view("HELLO\0          ", 16);
     }},
    {"channel values the grid shows as its first item",
     [](CodeplugRecord& r) {
         // Values off a channel column's list read as its first item, and BusyLock 2 with no tone
         // falls back to 1.
         r.Channels[1].Duplex = 5;
         r.Channels[1].RxTone = 2000;
         r.Channels[1].BusyLock = 2;
         r.Channels[2].TxPower = -1;
     },
     {"Channels.CH2.Duplex: 5 is shown as 0 (Off); the correction stores 0",
      "Channels.CH2.RxTone: 2000 is shown as 0 (Off); the correction stores 0",
      "Channels.CH2.BusyLock: 2 needs the channel's tone; the editor stores 1 (Carrier)",
      "Channels.CH3.TxPower: -1 is shown as 0 (Low); the correction stores 0"},
     [](const CodeplugRecord& r) {
         return r.Channels[1].Duplex == 0 && r.Channels[1].RxTone == 0 &&
                r.Channels[1].BusyLock == 1 && r.Channels[2].TxPower == 0;
     }},
    {"busy lockout on the encode tone of a reversed channel",
     [](CodeplugRecord& r) {
         // An RxTone on a reversed channel is not enough for BusyLock 2, which falls back to 1.
         r.Channels[0].RxTone = 12;
         r.Channels[0].Reverse = 1;
         r.Channels[0].BusyLock = 2;
     },
     {"Channels.CH1.BusyLock: 2 needs the channel's tone; the editor stores 1 (Carrier)"},
     [](const CodeplugRecord& r) { return r.Channels[0].BusyLock == 1; }},
    {"a channel above the band's plan, named by the work channel",
     [](CodeplugRecord& r) {
         // A copy of entry 2 renumbered 95 lies outside the 80-channel plan; the fix drops it, so
         // the count returns to 3, and the work channel naming it becomes 3.
         r.Channels[3] = r.Channels[2];
         r.Channels[3].Number = 95;
         r.ChannelCount = 4;
         r.OptFeat.UhfWorkChannel = 95;
     },
     {"Channels.CH95: channel 95 lies outside the band's plan; the grid has no row for it and "
      "the correction removes it",
      "OptFeat.UhfWorkChannel: 95 names no channel in the channel table; the editor stores 3"},
     [](const CodeplugRecord& r) { return r.ChannelCount == 3 && r.OptFeat.UhfWorkChannel == 3; }},
};

// Every case starts from a fresh copy of clean; its first fix must report a change and its second
// must not.
TEST(CodeplugCheck, DamagedRecordsAreListedAndCorrected) {
    test::CoreContext context(false);
    const BandContext band = MakeBand(kFixedPlanBandText);
    const CodeplugRecord clean = CleanRecord(band);
    ASSERT_TRUE(CheckCodeplug(clean, band).empty());
    for (const DamageCase& c : kDamageCases) {
        CodeplugRecord record = clean;
        c.damage(record);
        EXPECT_EQ(Lines(record, band, context->messages), c.lines) << c.name;
        EXPECT_TRUE(FixCodeplug(record, band)) << c.name;
        EXPECT_TRUE(c.fixed(record)) << c.name;
        EXPECT_TRUE(CheckCodeplug(record, band).empty()) << c.name;
        EXPECT_FALSE(FixCodeplug(record, band)) << c.name;
    }
}

TEST(CodeplugCheck, ANewCodeplugListsWhatTheDtmfScanAndAlertWindowsStore) {
    test::CoreContext context;
    // A new codeplug leaves zeros in DTMF, scan and alert fields whose windows would store other
    // values.
    InitNewCodeplug(*context, nullptr);
    const CodeplugRecord& record = context->codeplug.Working;
    const std::vector<std::string> expected = {
        "Dtmf.DtmfRate: 0 is not a step of the list; the editor stores 1 (50)",
        "Dtmf.FirstDigitDelay: 0 is not a step of the list; the editor stores 2 (100)",
        "Scan.Priority1Channel: 0 names no channel in the channel table; the editor stores 1",
        "Scan.Priority2Channel: 0 names no channel in the channel table; the editor stores 1",
        "Alert.AlarmTime: 0 is not a choice; the editor stores 1 (1)",
        "Alert.AlarmTxTime: 0 is not a choice; the editor stores 1 (1)",
        "Alert.AlarmRxTime: 0 is not a choice; the editor stores 1 (1)",
        "Alert.AlarmChannel: 0 names no channel in the channel table; the editor stores 1",
    };
    EXPECT_EQ(Lines(record, context->state.Band, context->messages), expected);
    // Every line is what opening that window stores.
    CodeplugRecord fixed = record;
    FixCodeplug(fixed, context->state.Band);
    EXPECT_EQ(fixed.Dtmf.Settings[0], 1);
    EXPECT_EQ(fixed.Dtmf.Settings[2], 2);
    EXPECT_EQ(fixed.Scan[9], 1);
    EXPECT_EQ(fixed.Alert[3], 1);
    EXPECT_EQ(fixed.Alert[7], 1);
    // Putting the three blocks back from the original shows the fix touched nothing else.
    CodeplugRecord rest = fixed;
    rest.Dtmf = record.Dtmf;
    rest.Scan = record.Scan;
    rest.Alert = record.Alert;
    EXPECT_EQ(rest, record) << "only the DTMF, scan and alert blocks change";
}

// Whatever a file holds, one fix leaves nothing for the check to find and
// nothing for a second fix to change: the windows' rules agree with each
// other in the order the fix applies them.
TEST(CodeplugCheck, OneFixSettlesAnyDamage) {
    // A fixed seed makes any failing round repeat.
    std::mt19937 random(20261213);
    for (const std::string_view bandText : {kFixedPlanBandText, kWideBandText}) {
        const BandContext band = MakeBand(bandText);
        const std::vector<std::uint8_t> clean = SerialiseRecord(CleanRecord(band));
        for (int round = 0; round < 400; ++round) {
            std::vector<std::uint8_t> bytes = clean;
            // Offsets start at 4, past the four-byte VersionTag.
            std::uniform_int_distribution<std::size_t> offset(4, bytes.size() - 1);
            std::uniform_int_distribution<int> value(0, 255);
            // Mostly the feature blocks, where the rules are.
            std::uniform_int_distribution<std::size_t> feature(10375, bytes.size() - 1);
            for (int hit = 0; hit < 12; ++hit) {
                // Every third hit may land anywhere past the tag and the others land in the
                // feature range; odd hits write values below 32, which are more often near the
                // valid choices, and even hits write any byte.
                const std::size_t at = hit % 3 == 0 ? offset(random) : feature(random);
                bytes[at] = static_cast<std::uint8_t>(value(random) % (hit % 2 == 0 ? 256 : 32));
            }
            CodeplugRecord record;
            // Sizes are unchanged, so parsing cannot fail.
            ASSERT_TRUE(ParseRecord(bytes, record));
            FixCodeplug(record, band);
            const std::vector<CheckFinding> left = CheckCodeplug(record, band);
            // Names the first finding left, with its stored value and the value the editor would
            // store.
            ASSERT_TRUE(left.empty()) << bandText << " round " << round << ": "
                                      << left.front().block << "." << left.front().field << " "
                                      << left.front().stored << " -> " << left.front().editor;
            ASSERT_FALSE(FixCodeplug(record, band)) << bandText << " round " << round;
        }
    }
}

// A code whose NUL sits before a trailing blank loses the blank first and its
// leading blanks only when its window opens again: one fix does both.
TEST(CodeplugCheck, ACodeCutAtANulSettlesInOneFix) {
    const BandContext band = MakeBand(kFixedPlanBandText);
    CodeplugRecord record = CleanRecord(band);
    DtmfCode& code = record.Dtmf.AutoDial[14];
    // All blanks with a NUL at index 14 and a length of 16.
    code.Digits.bytes.fill(' ');
    code.Digits.bytes[14] = '\0';
    code.Length = 16;
    EXPECT_TRUE(FixCodeplug(record, band));
    EXPECT_EQ(code.Length, 0);
    EXPECT_TRUE(CheckCodeplug(record, band).empty());
    EXPECT_FALSE(FixCodeplug(record, band));
}

// A write asks about a finding only when it is in what goes to the radio:
// exactly when the correction changes the bytes the radio would get, or the
// stored value does not fit the radio's bits at all.
TEST(CodeplugCheck, AFindingGoesToTheRadioWhenTheCorrectionChangesWhatIsWritten) {
    const BandContext band = MakeBand(kFixedPlanBandText);
    // Builds the bytes the radio would receive: fill the memory, then lay the record over it.
    const auto image = [](const CodeplugRecord& record) {
        link::RadioMemory memory;
        link::FillImage(memory);
        link::BuildWriteImage(record, memory);
        return memory.RadioImage;
    };
    // Optional features that stay in the program, beside the table's damage.
    std::vector<std::pair<std::string, std::function<void(CodeplugRecord&)>>> damages = {
        {"scan mode past its list", [](CodeplugRecord& r) { r.OptFeat.ScanMode = 9; }},
        {"whisper above 1", [](CodeplugRecord& r) { r.OptFeat.Whisper = 3; }},
        {"wired clone above 1", [](CodeplugRecord& r) { r.OptFeat.WiredClone = 2; }},
        {"step past its list", [](CodeplugRecord& r) { r.OptFeat.Step = 12; }},
    };
    for (const DamageCase& c : kDamageCases) {
        damages.emplace_back(c.name, c.damage);
    }
    for (const auto& [name, damage] : damages) {
        CodeplugRecord record = CleanRecord(band);
        damage(record);
        ASSERT_FALSE(CheckCodeplug(record, band).empty()) << name;
        CodeplugRecord fixed = record;
        FixCodeplug(fixed, band);
        // A record reaches the radio when fixing it changes the image or when a stored value does
        // not fit a radio field.
        const bool reachesRadio =
            image(record) != image(fixed) || !link::OutOfRangeWriteFields(record).empty();
        bool anyGoes = false;
        for (const CheckFinding& finding : CheckCodeplug(record, band)) {
            // One finding that goes to the radio is enough.
            anyGoes = anyGoes || GoesToRadio(finding);
        }
        EXPECT_EQ(anyGoes, reachesRadio) << name;
    }
    // A new codeplug's findings are all in blocks the radio never takes.
    test::CoreContext context;
    InitNewCodeplug(*context, nullptr);
    for (const CheckFinding& finding :
         CheckCodeplug(context->codeplug.Working, context->state.Band)) {
        EXPECT_FALSE(GoesToRadio(finding)) << finding.block << "." << finding.field;
    }
}

TEST(CodeplugCheck, TheCheckLeavesTheRecordAlone) {
    const BandContext band = MakeBand(kFixedPlanBandText);
    // Channel 95 and battery save 9 both give findings, and the whole record is then compared
    // against the copy taken before the check.
    CodeplugRecord record = test::RecordWithChannels({1, 95});
    record.OptFeat.BatterySave = 9;
    const CodeplugRecord before = record;
    EXPECT_FALSE(CheckCodeplug(record, band).empty());
    EXPECT_EQ(record, before);
}

} // namespace
} // namespace krv
