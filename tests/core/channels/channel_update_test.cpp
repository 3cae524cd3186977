/*
 * Tests the single-field edit path. ApplyChannelValue takes a ChannelEditContext holding the
 * record, the band, the offset-display flag and a notifier. Through it, edits create, change and
 * remove channels and keep dependent fields consistent, and band-edge clamps are reported as
 * FrequencyOutOfBand notices. The fixture rebuilds the context on every Apply, so a test can
 * switch band or display between calls. CheckEditorValue is tested as the gate for values from
 * outside the program, and RefreshFeatureChannels as the pass that repoints feature references
 * after the table changes.
 */
#include <gtest/gtest.h>

#include "core/channels/channel_update.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"

namespace krv {
namespace {

// A channel table on a band, edited as the channel editors do.
class ChannelEdits : public ::testing::Test {
  protected:
    CodeplugRecord record;
    BandContext band = MakeBand(kWideBandText);
    CollectingNotifier notifier;
    // When true, FieldOffset takes an amount in the channel's direction. When false, it takes a
    // whole transmit frequency.
    bool useOffset = false;

    // The context is built fresh on each call, so changes to band or useOffset apply to the next
    // edit.
    void Apply(int number, int field, std::string_view value) {
        ChannelEditContext context{record, band, useOffset, &notifier, nullptr};
        ApplyChannelValue(context, number, field, value);
    }
    const ChannelEntry& Channel(int number) {
        int index = FindChannel(record, number);
        EXPECT_GE(index, 0) << "channel " << number;
        // The index is clamped to 0 after a failed expectation, so a missing channel fails the
        // test without reading outside the table.
        return record.Channels[static_cast<std::size_t>(std::max(index, 0))];
    }
    std::string Rx(int number) { return DigitsToFreq(Channel(number).RxFreq.Raw(), band, nullptr); }
    std::string Offset(int number) { return OffsetToText(Channel(number).Offset.Raw(), 0); }
    // Only the newest notice counts, so tests clear the list between cases.
    bool Warned() const {
        return !notifier.notices.empty() &&
               notifier.notices.back().messageId == msg::FrequencyOutOfBand;
    }
};

TEST_F(ChannelEdits, ReceiveFrequenciesAreBandCheckedAndSnapped) {
    struct Case {
        const char* typed;
        const char* stored;
        bool warned;
        int rxStep625;
    } cases[] = {{"490", "480.00000", true, 0},
                 {"1.2.3", "400.00000", true, 0},
                 {"446.12600", "446.12500", false, 0},
                 {"446.13125", "446.13125", false, 1},
                 {"399", "400.00000", true, 0}};
    for (const Case& c : cases) {
        // Each case starts from an empty table, so channel 5 is created anew.
        record = CodeplugRecord{};
        notifier.notices.clear();
        Apply(5, FieldRxFreq, c.typed);
        EXPECT_EQ(Rx(5), c.stored) << c.typed;
        EXPECT_EQ(Warned(), c.warned) << c.typed;
        EXPECT_EQ(Channel(5).RxStep625, c.rxStep625) << c.typed;
    }
}

TEST_F(ChannelEdits, ANewChannelGetsTheBandsDefaults) {
    // Slot 0 is the one the new channel takes. Its reserved value must survive the defaults being
    // written.
    record.Channels[0].Reserved38 = 77; // what the slot held stays
    Apply(3, FieldRxFreq, "446.125");
    const ChannelEntry& entry = Channel(3);
    EXPECT_EQ(record.ChannelCount, 1);
    EXPECT_EQ(entry.TxPower, 2);
    EXPECT_EQ(entry.Bandwidth, 0);
    EXPECT_EQ(entry.Offset.Raw(), "0000000");
    // A new name is six blanks. A new ID code has three zeros, a NUL and six blanks, with a limit
    // of 10.
    EXPECT_EQ(entry.Name.Raw(), "      ");
    EXPECT_EQ(entry.IdCode.Raw(), std::string("000\0      ", 10));
    EXPECT_EQ(entry.IdCodeMax, 10);
    EXPECT_EQ(entry.Reserved38, 77);

    record = CodeplugRecord{};
    band = MakeBand(kFixedPlanBandText);
    // On the fixed-plan band, with this DTMF setting, a new channel gets power 0, bandwidth 2 and
    // an ID code limit of 3.
    record.Dtmf.Settings[6] = 1;
    Apply(3, FieldRxFreq, "476.5");
    EXPECT_EQ(Channel(3).TxPower, 0);
    EXPECT_EQ(Channel(3).Bandwidth, 2);
    EXPECT_EQ(Channel(3).IdCodeMax, 3);
}

TEST_F(ChannelEdits, OtherFieldsOfAMissingChannelAreDropped) {
    // The name is dropped because channel 9 does not exist. An empty receive frequency then
    // creates nothing.
    Apply(9, FieldName, "ABC");
    Apply(9, FieldRxFreq, "");
    EXPECT_EQ(record.ChannelCount, 0);
}

TEST_F(ChannelEdits, TransmitFrequencyWithAbsoluteDisplay) {
    Apply(1, FieldRxFreq, "446.12500");
    // With absolute display the value is a transmit frequency. 446.725 is 0.6 MHz above 446.125,
    // so the direction is plus (2).
    Apply(1, FieldOffset, "446.72500");
    EXPECT_EQ(Channel(1).Duplex, 2);
    EXPECT_EQ(Offset(1), "0.60000");

    Apply(1, FieldOffset, "446.12500"); // simplex, the magnitude stays
    EXPECT_EQ(Channel(1).Duplex, 0);
    EXPECT_EQ(Offset(1), "0.60000");

    Apply(1, FieldOffset, "446.72500");
    // The transmit frequency is held at 446.725, so the new receive frequency makes the offset
    // 0.725.
    Apply(1, FieldRxFreq, "446.00000"); // the transmit frequency stays where it was
    EXPECT_EQ(Channel(1).Duplex, 2);
    EXPECT_EQ(Offset(1), "0.72500");

    Apply(1, FieldDuplex, "Off"); // simplex, the magnitude stays
    EXPECT_EQ(Channel(1).Duplex, 0);
    EXPECT_EQ(Offset(1), "0.72500");

    // 481 is above the 480 MHz edge, so the transmit frequency is clamped to it and a warning is
    // raised.
    Apply(1, FieldOffset, "481"); // out of band: clamped with a warning
    EXPECT_TRUE(Warned());
    EXPECT_EQ(TxColumnText(Channel(1).RxFreq.Raw(), Channel(1).Offset.Raw(), Channel(1).Duplex,
                           false, band, nullptr),
              "480.00000");
}

TEST_F(ChannelEdits, TransmitFrequencyWithOffsetDisplay) {
    Apply(1, FieldRxFreq, "446.12500");
    Apply(1, FieldOffset, "446.72500");
    useOffset = true;
    // The direction is switched to minus (1) while the 0.6 magnitude is kept, so transmit is
    // 446.125 - 0.6 = 445.525.
    Apply(1, FieldDuplex, "-");
    EXPECT_EQ(Channel(1).Duplex, 1);
    EXPECT_EQ(Offset(1), "0.60000");
    EXPECT_EQ(
        TxColumnText(Channel(1).RxFreq.Raw(), Channel(1).Offset.Raw(), 1, false, band, nullptr),
        "445.52500");

    Apply(1, FieldOffset, "0.75"); // an amount in the channel's direction
    EXPECT_EQ(Channel(1).Duplex, 1);
    EXPECT_EQ(Offset(1), "0.75000");

    // With offset display a receive change keeps the magnitude but clears the direction. With
    // absolute display the transmit frequency is held instead.
    Apply(1, FieldRxFreq, "446.00000"); // the direction is lost, the magnitude kept
    EXPECT_EQ(Channel(1).Duplex, 0);
    EXPECT_EQ(Offset(1), "0.75000");

    Apply(2, FieldRxFreq, "400.2");
    Apply(2, FieldDuplex, "+");
    Apply(2, FieldOffset, "0.5");
    // Minus 0.5 from 400.2 would be 399.7, so the offset shrinks to 0.2 to keep transmit on 400.0,
    // with a warning.
    Apply(2, FieldDuplex, "-"); // 399.7 is below the band: the transmit stops at its edge
    EXPECT_TRUE(Warned());
    EXPECT_EQ(Channel(2).Duplex, 1);
    EXPECT_EQ(Offset(2), "0.20000");
}

// Choosing a direction applies it with the stored offset whether transmit
// frequencies are shown as offsets or not; the transmit frequency stays
// inside the band.
TEST_F(ChannelEdits, ADuplexChoiceAppliesTheStoredOffsetUnderEitherDisplay) {
    struct Case {
        const char* rx;
        const char* chosen;
        int duplex;
        const char* offset;
        const char* tx;
        bool warned;
    } cases[] = {
        {"446.125", "-", 1, "0.50000", "445.62500", false},
        {"446.125", "+", 2, "0.50000", "446.62500", false},
        {"446.125", "Off", 0, "0.50000", "446.12500", false},
        {"400.2", "-", 1, "0.20000", "400.00000", true}, // stops at the band's lower edge
        {"479.9", "+", 2, "0.10000", "480.00000", true},
    };
    for (bool offsetShown : {false, true}) {
        for (const Case& c : cases) {
            record = CodeplugRecord{};
            notifier.notices.clear();
            useOffset = offsetShown;
            Apply(1, FieldRxFreq, c.rx);
            // Written straight into the entry so that the channel is simplex with a 0.5 MHz
            // magnitude stored.
            record.Channels[0].Offset = "0050000"; // a simplex channel with 0.5 MHz stored
            Apply(1, FieldDuplex, c.chosen);
            const std::string label =
                std::string(c.rx) + " " + c.chosen + (offsetShown ? " offset" : "");
            EXPECT_EQ(Channel(1).Duplex, c.duplex) << label;
            EXPECT_EQ(Offset(1), c.offset) << label;
            EXPECT_EQ(TxColumnText(Channel(1).RxFreq.Raw(), Channel(1).Offset.Raw(),
                                   Channel(1).Duplex, false, band, nullptr),
                      c.tx)
                << label;
            EXPECT_EQ(Warned(), c.warned) << label;
        }
    }
}

TEST_F(ChannelEdits, TonesAndBusyLockKeepEachOtherConsistent) {
    Apply(1, FieldRxFreq, "446.125");
    // Both tones were off, so setting the encode tone also sets the decode tone. Once an encode
    // tone exists, a new decode tone leaves it alone.
    Apply(1, FieldTxTone, "12"); // both were off: decode follows
    EXPECT_EQ(Channel(1).RxTone, 12);
    Apply(1, FieldRxTone, "30"); // encode already set: stays
    EXPECT_EQ(Channel(1).TxTone, 12);
    Apply(1, FieldBusyLock, "2");
    // Busy lockout on a tone needs the counting tone. With the decode tone cleared, 2 drops to 1.
    Apply(1, FieldRxTone, "0");
    EXPECT_EQ(Channel(1).BusyLock, 1);
    Apply(1, FieldBusyLock, "2");
    // Busy lockout is at 1 after this option edit; the decode tone is still off.
    Apply(1, FieldOptSignal, "1");
    EXPECT_EQ(Channel(1).BusyLock, 1);

    Apply(1, FieldBusyLock, "2");
    // A reversed channel counts its encode tone, which is still 12. So an explicit CheckBusyLock
    // keeps 2, and undoing the reverse brings it back to 1.
    Apply(1, FieldReverse, "1"); // reversed: the encode tone counts
    ChannelEditContext context{record, band, false, nullptr, nullptr};
    CheckBusyLock(context, 1);
    EXPECT_EQ(Channel(1).BusyLock, 2);
    Apply(1, FieldReverse, "0");
    CheckBusyLock(context, 1);
    EXPECT_EQ(Channel(1).BusyLock, 1);
}

TEST_F(ChannelEdits, TextsAreCutAndPadded) {
    Apply(1, FieldRxFreq, "446.125");
    Apply(1, FieldName, "LONGNAME");
    EXPECT_EQ(Channel(1).Name.Raw(), "LONGNA");
    // The ID code is cut at the embedded NUL and padded with blanks to ten characters.
    Apply(1, FieldIdCode, std::string_view("12345\0xyz", 9));
    EXPECT_EQ(Channel(1).IdCode.Raw(), "12345     ");
}

TEST_F(ChannelEdits, ClearingAFrequencyRemovesTheChannelButNeverTheLast) {
    for (int number : {4, 2, 9}) {
        Apply(number, FieldRxFreq, "446.125");
    }
    // Removing channel 2 closes the gap while keeping the others in number order.
    Apply(2, FieldRxFreq, "");
    ASSERT_EQ(record.ChannelCount, 2);
    EXPECT_EQ(record.Channels[0].Number, 4);
    EXPECT_EQ(record.Channels[1].Number, 9);
    Apply(4, FieldRxFreq, "");
    Apply(9, FieldRxFreq, "");
    // Clearing the last remaining channel's frequency is ignored, so the table never becomes
    // empty.
    EXPECT_EQ(record.ChannelCount, 1) << "the only channel stays";
}

TEST_F(ChannelEdits, TheFixedPlanBandRefusesChangesToItsPlan) {
    band = MakeBand(kFixedPlanBandText);
    Apply(1, FieldRxFreq, "476.425");
    Apply(12, FieldRxFreq, "476.7");
    // On the fixed plan a new receive frequency for channel 1 is refused, and the plan's 476.425
    // stays. The bandwidth stays 2 for the same reason.
    Apply(1, FieldRxFreq, "477.0");
    EXPECT_EQ(Rx(1), "476.42500");
    Apply(1, FieldBandwidth, "0");
    EXPECT_EQ(Channel(1).Bandwidth, 2);
    // Channel 12 takes no offset, while channel 1 takes a plus offset of 0.75 MHz.
    Apply(12, FieldOffset, "477.5"); // not a repeater channel
    EXPECT_EQ(Channel(12).Duplex, 0);
    Apply(1, FieldOffset, "477.175"); // a repeater channel takes an offset
    EXPECT_EQ(Channel(1).Duplex, 2);
    EXPECT_EQ(Offset(1), "0.75000");
    // Clearing channel 12's frequency does not remove it from the fixed plan.
    Apply(12, FieldRxFreq, "");
    EXPECT_EQ(record.ChannelCount, 2);
}

TEST_F(ChannelEdits, AFullTableTakesNoMoreChannels) {
    for (int number = 1; number <= 128; ++number) {
        Apply(number, FieldRxFreq, "446.125");
    }
    ASSERT_EQ(record.ChannelCount, 128);
    ChannelEditContext context{record, band, false, nullptr, nullptr};
    // With all 128 slots used, adding another channel fails and leaves the count as it was.
    EXPECT_FALSE(AddChannelEntry(context, 200, "446.125"));
    EXPECT_EQ(record.ChannelCount, 128);
}

TEST_F(ChannelEdits, RemovalByNumberWorksOnEveryBand) {
    band = MakeBand(kFixedPlanBandText);
    Apply(1, FieldRxFreq, "476.425");
    Apply(2, FieldRxFreq, "476.45");
    ChannelEditContext context{record, band, false, nullptr, nullptr};
    // On the fixed plan, removal by index 0 leaves both channels. Removal by number takes channel
    // 1, and an absent number changes nothing.
    RemoveChannelEntry(context, 0);
    EXPECT_EQ(record.ChannelCount, 2);
    RemoveChannelByNumber(context, 1);
    ASSERT_EQ(record.ChannelCount, 1);
    EXPECT_EQ(record.Channels[0].Number, 2);
    RemoveChannelByNumber(context, 7);
    EXPECT_EQ(record.ChannelCount, 1);
}

// What a value from outside the program may be: only what the grid or the
// edit window could have passed for that field of that channel.
TEST_F(ChannelEdits, OnlyValuesAnEditorOffersPassTheEditorCheck) {
    const BandContext wide = MakeBand(kWideBandText);
    const BandContext fixed = MakeBand(kFixedPlanBandText);
    struct Case {
        const BandContext* band;
        int number;
        ChannelField field;
        const char* value;
        const char* passed;  // the value handed on, or nullptr when refused
        int refusal;         // the message of a refusal
        // A value that passes comes back in stored form, such as "Off" or upper-case text. A
        // refusal's first argument is the channel number, and its last argument names what the
        // editors offer when the message says so.
        const char* offered; // what the refusal says the editors offer, if it says
    } cases[] = {
        {&wide, 1, FieldRxTone, "0", "0", 0, nullptr},
        {&wide, 1, FieldRxTone, "1074", "1074", 0, nullptr},
        {&wide, 1, FieldRxTone, "1075", nullptr, msg::ChannelValueNotOffered, "0-1074"},
        {&wide, 1, FieldTxTone, "99999", nullptr, msg::ChannelValueNotOffered, "0-1074"},
        {&wide, 1, FieldTxTone, "-1", nullptr, msg::ChannelValueNotOffered, "0-1074"},
        {&wide, 1, FieldRxTone, "abc", nullptr, msg::ChannelValueNotOffered, "0-1074"},
        {&wide, 1, FieldRxTone, "1.5", nullptr, msg::ChannelValueNotOffered, "0-1074"},
        {&wide, 1, FieldTxPower, "2", "2", 0, nullptr},
        {&wide, 1, FieldTxPower, "99", nullptr, msg::ChannelValueNotOffered, "0-2"},
        {&wide, 1, FieldBandwidth, "5", nullptr, msg::ChannelValueNotOffered, "0-2"},
        {&wide, 1, FieldScanSkip, "7", nullptr, msg::ChannelValueNotOffered, "0-1"},
        {&wide, 1, FieldPttId, "3", "3", 0, nullptr},
        {&wide, 1, FieldAutoDialMemory, "17", nullptr, msg::ChannelValueNotOffered, "0-16"},
        {&wide, 1, FieldCompander, "", nullptr, msg::ChannelValueNotOffered, "0-1"},
        // Busy lockout on a tone only for a channel that has the tone.
        {&wide, 1, FieldBusyLock, "2", nullptr, msg::ChannelValueNotOffered, "0-1"},
        {&wide, 2, FieldBusyLock, "2", "2", 0, nullptr},
        {&wide, 1, FieldDuplex, "off", "Off", 0, nullptr},
        {&wide, 1, FieldDuplex, "-", "-", 0, nullptr},
        {&wide, 1, FieldDuplex, "up", nullptr, msg::ChannelValueNotOffered, "Off, -, +"},
        {&wide, 1, FieldName, "ab 1", "AB 1", 0, nullptr},
        {&wide, 1, FieldName, "", "", 0, nullptr},
        {&wide, 1, FieldName, "A-B", nullptr, msg::ChannelNameNotOffered, nullptr},
        {&wide, 1, FieldName, "TOOLONG", nullptr, msg::ChannelNameNotOffered, nullptr},
        {&wide, 1, FieldIdCode, "12a#", "12A#", 0, nullptr},
        {&wide, 1, FieldIdCode, "12E", nullptr, msg::ChannelIdCodeNotOffered, nullptr},
        {&wide, 1, FieldIdCode, "12345678901", nullptr, msg::ChannelIdCodeNotOffered, nullptr},
        // Frequencies are band-checked later; a text that is no number is not one.
        {&wide, 1, FieldRxFreq, "490", "490", 0, nullptr},
        {&wide, 1, FieldRxFreq, "", "", 0, nullptr},
        {&wide, 1, FieldRxFreq, "abc", nullptr, msg::ChannelValueNotAFrequency, nullptr},
        {&wide, 1, FieldRxFreq, "1e3", nullptr, msg::ChannelValueNotAFrequency, nullptr},
        {&wide, 1, FieldOffset, "446.725", "446.725", 0, nullptr},
        {&wide, 1, FieldOffset, "-0.6", nullptr, msg::ChannelValueNotAFrequency, nullptr},
        {&wide, 1, FieldOffset, "", nullptr, msg::ChannelValueNotAFrequency, nullptr},
        {&wide, 9, FieldRxFreq, "446.5", "446.5", 0, nullptr},
        {&wide, 9, FieldRxTone, "1", nullptr, msg::ChannelValueWithoutChannel, nullptr},
        // The fixed plan keeps what its editors do not offer.
        {&fixed, 1, FieldDuplex, "+", "+", 0, nullptr},
        {&fixed, 1, FieldDuplex, "-", nullptr, msg::ChannelValueNotOffered, "Off, +"},
        {&fixed, 12, FieldDuplex, "+", nullptr, msg::ChannelFieldOfFixedPlan, nullptr},
        {&fixed, 1, FieldBandwidth, "0", nullptr, msg::ChannelFieldOfFixedPlan, nullptr},
        {&fixed, 1, FieldRxFreq, "476.5", nullptr, msg::ChannelFieldOfFixedPlan, nullptr},
        {&fixed, 5, FieldRxTone, "1", nullptr, msg::ChannelFieldOfFixedPlan, nullptr},
        {&fixed, 22, FieldTxInhibit, "1", nullptr, msg::ChannelFieldOfFixedPlan, nullptr},
        {&fixed, 21, FieldTxInhibit, "1", "1", 0, nullptr},
    };
    for (const Case& c : cases) {
        record = CodeplugRecord{};
        band = *c.band;
        // The same six channels are created on either band, so each case refers to existing
        // channels except channel 9.
        for (int number : {1, 2, 5, 12, 21, 22}) {
            Apply(number, FieldRxFreq, band.IsFixedPlan() ? "476.5" : "446.125");
        }
        if (FindChannel(record, 2) >= 0) {
            // Only channel 2 gets a decode tone.
            record.Channels[static_cast<std::size_t>(FindChannel(record, 2))].RxTone = 13;
        }
        ChannelEditContext context{record, band, false, nullptr, nullptr};
        const ChannelValueCheck check = CheckEditorValue(context, c.number, c.field, c.value);
        const std::string what = std::string(ChannelFieldOf(c.field).name) + " \"" + c.value + "\"";
        if (c.passed != nullptr) {
            EXPECT_TRUE(check.Ok()) << what;
            EXPECT_EQ(check.value, c.passed) << what;
            continue;
        }
        ASSERT_FALSE(check.Ok()) << what;
        EXPECT_EQ(check.refusal->messageId, c.refusal) << what;
        // The notAFrequency flag must be set exactly when the refusal is the not-a-frequency
        // message.
        EXPECT_EQ(check.notAFrequency, c.refusal == msg::ChannelValueNotAFrequency) << what;
        ASSERT_GE(check.refusal->arguments.size(), 2u) << what;
        EXPECT_EQ(check.refusal->arguments[0], std::to_string(c.number)) << what;
        if (c.offered != nullptr) {
            EXPECT_EQ(check.refusal->arguments.back(), c.offered) << what;
        }
    }
    // With offsets shown, the transmit box takes a sign as well.
    band = wide;
    ChannelEditContext offsets{record, band, true, nullptr, nullptr};
    // With offsets shown, a signed amount passes for the transmit field but not for the receive
    // field.
    EXPECT_TRUE(CheckEditorValue(offsets, 1, FieldOffset, "-0.6").Ok());
    EXPECT_FALSE(CheckEditorValue(offsets, 1, FieldRxFreq, "-0.6").Ok());
}

TEST(FeatureChannels, ReferencesFollowTheChannelTable) {
    CodeplugRecord record;
    // This adds entries directly, bypassing the edit path, so the table order 3, 7, 5 stays as
    // written.
    auto add = [&](int number, std::string_view rx, int scanSkip) {
        ChannelEntry& e = record.Channels[static_cast<std::size_t>(record.ChannelCount++)];
        e.Number = static_cast<std::int16_t>(number);
        e.RxFreq = rx;
        e.ScanSkip = static_cast<std::int16_t>(scanSkip);
    };
    add(3, "44612500", 0);
    add(7, "44612500", 1);
    add(5, "44612500", 0);
    // All FM presets are empty except the one at index 4.
    for (auto& preset : record.FmPresets) {
        preset.Empty = 1;
    }
    record.FmPresets[4].Empty = 0;
    OptFeatBlock& opt = record.OptFeat;
    opt.PriorityChannel = 7; // skipped: cannot be the priority channel
    opt.UhfWorkChannel = 9;
    opt.DirectChannel1 = 3;
    opt.DirectChannel2 = 40;
    opt.FmWorkChannel = 99; // out of range: as a preset not in use
    opt.FmWorkMode = 1;
    // The skipped channel 7 cannot be the priority channel, so that reference becomes 0.
    // References to absent channels 9 and 40 become 5. DirectChannel1's 3 exists and is kept. The
    // out-of-range FM reference becomes 5.
    RefreshFeatureChannels(record);
    EXPECT_EQ(opt.PriorityChannel, 0);
    EXPECT_EQ(opt.UhfWorkChannel, 5);
    EXPECT_EQ(opt.DirectChannel1, 3);
    EXPECT_EQ(opt.DirectChannel2, 5);
    EXPECT_EQ(opt.FmWorkChannel, 5);
    EXPECT_EQ(opt.FmWorkMode, 1);

    // With no channels and no preset in use, both work modes are cleared to 0. DirectChannel1
    // becomes 0, while both work-channel references keep 5.
    record.ChannelCount = 0;
    record.FmPresets[4].Empty = 1;
    opt.UhfWorkMode = 1;
    RefreshFeatureChannels(record);
    EXPECT_EQ(opt.UhfWorkMode, 0);
    EXPECT_EQ(opt.UhfWorkChannel, 5);
    EXPECT_EQ(opt.DirectChannel1, 0);
    EXPECT_EQ(opt.FmWorkMode, 0);
    EXPECT_EQ(opt.FmWorkChannel, 5);
}

} // namespace
} // namespace krv
