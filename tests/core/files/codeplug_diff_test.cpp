/*
 * Checks the diff between two codeplug records and the text it formats to. Each case copies the
 * fixed-plan template, makes one edit and expects exactly one CodeplugChange naming the block, the
 * field, and the before and after values as shown to the user. Where a case also gives a line, the
 * formatted text is checked too. The second test shows that channels are paired by their number,
 * not by their slot in the table; bookkeeping fields are ignored, and new channels are reported as
 * created.
 */
#include "core/channels/channel_update.h"
#include "core/channels/fixed_plan.h"
#include "core/files/codeplug_diff.h"

#include <functional>
#include <gtest/gtest.h>

namespace krv {
namespace {

using Kind = CodeplugChange::Kind;

// One case per block of the record, so a block the diff forgets to visit shows up here by the
// case's name.
TEST(CodeplugDiff, OneFieldOfEachBlockIsReportedByName) {
    const CodeplugRecord base = BuildFixedPlanTemplate();
    // An empty line skips the formatting check. Cases whose formatting depends on template values
    // only check the change itself.
    struct Case {
        const char* name;
        std::function<void(CodeplugRecord&)> change;
        CodeplugChange expected;
        const char* line;
    } cases[] = {
        {"channel frequency",
         [](CodeplugRecord& r) { r.Channels[4].RxFreq = "47655000"; },
         {Kind::Changed, "Channel 5", "RxFreq", "476.52500", "476.55000"},
         "Channel 5: RxFreq 476.52500 -> 476.55000\n"},
        {"channel tone",
         [](CodeplugRecord& r) { r.Channels[9].TxTone = 51 + 19; },
         {Kind::Changed, "Channel 10", "TxTone", "Off", "D023N"},
         "Channel 10: TxTone Off -> D023N\n"},
        {"channel name",
         [](CodeplugRecord& r) { r.Channels[0].Name = "HOME"; },
         {Kind::Changed, "Channel 1", "Name", "\"\"", "\"HOME\""},
         "Channel 1: Name \"\" -> \"HOME\"\n"},
        {"channel duplex",
         [](CodeplugRecord& r) { r.Channels[0].Duplex = 0; },
         {Kind::Changed, "Channel 1", "Duplex", "+", "Off"},
         "Channel 1: Duplex + -> Off\n"},
        {"optional feature",
         [](CodeplugRecord& r) { r.OptFeat.SquelchLevel = 9; },
         {Kind::Changed, "OptFeat", "SquelchLevel", std::to_string(base.OptFeat.SquelchLevel), "9"},
         ""},
        {"power-on text",
         [](CodeplugRecord& r) { r.OptFeat.PowerOnText = "HELLO"; },
         {Kind::Changed, "OptFeat", "PowerOnText",
          "\"" + TrimField(base.OptFeat.PowerOnText.Raw()) + "\"", "\"HELLO\""},
         ""},
        {"DTMF auto-dial",
         [](CodeplugRecord& r) { r.Dtmf.AutoDial[1].Digits = "123"; },
         {Kind::Changed, "Dtmf", "AutoDial[2].Digits", "\"\"", "\"123\""},
         "Dtmf.AutoDial[2].Digits: \"\" -> \"123\"\n"},
        {"DTMF setting",
         [](CodeplugRecord& r) { r.Dtmf.Settings[6] = 1; },
         {Kind::Changed, "Dtmf", "Settings[6]", "0", "1"},
         ""},
        {"embedded message",
         [](CodeplugRecord& r) { r.EmbMsg[3] = "LINE"; },
         {Kind::Changed, "EmbMsg", "[3]", "\"\"", "\"LINE\""},
         "EmbMsg[3]: \"\" -> \"LINE\"\n"},
        {"key",
         [](CodeplugRecord& r) { r.Keys[12] = static_cast<std::int16_t>(r.Keys[12] + 1); },
         {Kind::Changed, "Keys", "[12]", std::to_string(base.Keys[12]),
          std::to_string(base.Keys[12] + 1)},
         ""},
        {"alert",
         [](CodeplugRecord& r) { r.Alert[8] = static_cast<std::uint8_t>(r.Alert[8] + 1); },
         {Kind::Changed, "Alert", "[8]", std::to_string(base.Alert[8]),
          std::to_string(base.Alert[8] + 1)},
         ""},
        {"scan",
         [](CodeplugRecord& r) { r.Scan[0] = static_cast<std::uint8_t>(r.Scan[0] + 1); },
         {Kind::Changed, "Scan", "[0]", std::to_string(base.Scan[0]),
          std::to_string(base.Scan[0] + 1)},
         ""},
        {"test frequency",
         [](CodeplugRecord& r) { r.TestFreqs[10].TxFreq = "47700000"; },
         {Kind::Changed, "TestFreqs[10]", "TxFreq", "", "477.00000"},
         ""},
        {"FM preset",
         [](CodeplugRecord& r) {
             // Clearing the empty flag and setting the frequency make a single change. The preset
             // is reported as a whole, with an empty field name, going from "empty" to the
             // frequency: "09050000" reads as 90.50000, with five decimals and the leading zero
             // dropped.
             r.FmPresets[19].Empty = 0;
             r.FmPresets[19].Freq = "09050000";
         },
         {Kind::Changed, "FmPreset 20", "", "empty", "90.50000"},
         "FmPreset 20: empty -> 90.50000\n"},
        {"band",
         [](CodeplugRecord& r) { r.Model.Band = 0; },
         {Kind::Changed, "Model", "Band", "476 - 477.995 MHz", "400 - 480 MHz"},
         "Model.Band: 476 - 477.995 MHz -> 400 - 480 MHz\n"},
        {"channel removed",
         [](CodeplugRecord& r) { r.Channels[79].Invalid = 1; },
         {Kind::Removed, "Channel 80", "", "477.41250", ""},
         "Channel 80: removed (was 477.41250)\n"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's edit never leaks into the next.
        CodeplugRecord changed = base;
        c.change(changed);
        const std::vector<CodeplugChange> changes = DiffCodeplugs(base, changed);
        // A second change would mean the edit touched another field, or the diff reported one
        // field twice.
        ASSERT_EQ(changes.size(), 1u) << c.name;
        CodeplugChange expected = c.expected;
        // The template's test frequency is not pinned down, so only the block, the field and the
        // new value are compared here.
        if (std::string(c.name) == "test frequency") {
            expected.before = changes[0].before; // whatever the template holds
        }
        EXPECT_EQ(changes[0], expected) << c.name;
        // Lines show "Channel n: field before -> after" for channels, "Block.Field" for other
        // blocks, and "removed (was frequency)" for a channel marked invalid.
        if (*c.line != '\0') {
            EXPECT_EQ(FormatCodeplugChanges(changes), c.line) << c.name;
        }
    }
}

// Swapping two channel slots must produce no difference, because each channel is found by its
// number wherever it sits.
TEST(CodeplugDiff, ChannelsAreMatchedByNumberNotPosition) {
    CodeplugRecord a;
    const BandContext band = MakeBand(kWideBandText);
    // Values go in through ApplyChannelValue, as an edit would, so channels 1 and 2 land in the
    // first two slots with their numbers set.
    ChannelEditContext edit{a, band, false, nullptr, nullptr};
    ApplyChannelValue(edit, 1, FieldRxFreq, "446.1");
    ApplyChannelValue(edit, 2, FieldRxFreq, "446.2");
    CodeplugRecord b = a;
    std::swap(b.Channels[0], b.Channels[1]);
    // IdCodeMax is bookkeeping, so changing it must not count as a difference.
    b.Channels[0].IdCodeMax = 3; // bookkeeping, not a difference
    EXPECT_TRUE(DiffCodeplugs(a, b).empty());

    // A new context is needed because the first one is bound to record a, not to the copy b.
    ChannelEditContext editB{b, band, false, nullptr, nullptr};
    ApplyChannelValue(editB, 9, FieldRxFreq, "447");
    // After the swap, channel 1 sits in the second slot. The output still lists changes by channel
    // number, with channel 9 reported as created.
    b.Channels[1].RxFreq = "44613125"; // channel 1, now second in the table
    EXPECT_EQ(FormatCodeplugChanges(DiffCodeplugs(a, b)),
              "Channel 1: RxFreq 446.10000 -> 446.13125\n"
              "Channel 9: created (447.00000)\n");
}

} // namespace
} // namespace krv
