/*
 * Checks the channel batch logic in two layers. First come the functions that turn text left in a
 * batch box into its normalised form, and the key filters and lengths of those boxes. Then
 * ApplyBatch runs over a wide-band record through the BatchRun fixture. Each test edits the
 * fixture's settings before calling Run, which hands ApplyBatch a generator fed from a queue of
 * fixed numbers; Channel and Rx read results back by channel number. Runs in one test share the
 * record, so later steps see what earlier runs wrote.
 */
#include "core/channels/batch.h"
#include "core/model/codecs.h"

#include <deque>
#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(BatchInputs, LeavingABoxNormalisesItsText) {
    // Frequencies count 10 Hz units, so the shifted band below runs from 40000250, which is
    // 400.00250 MHz, to 48000000, which is 480.00000 MHz.
    const BandContext wide = MakeBand(kWideBandText);
    // A band whose lower edge is off the 5 kHz grid of whole MHz: the rasters
    // are counted from that edge.
    const BandContext shifted{"shifted", 40000250, 48000000};
    using Rule = std::function<std::string(std::string_view)>;
    // The start cases expect the value to be held in the band, then snapped down to the higher of
    // its floors on the 5 kHz and 6.25 kHz rasters. For example, 446.13124 falls to 446.13000, not
    // to 446.12500. On the shifted band, 400.00625 is 375 units above the edge, on neither raster,
    // so it falls to the edge 400.00250.
    const Rule start = [&](std::string_view t) { return NormaliseStartFrequency(t, wide); };
    const Rule startShifted = [&](std::string_view t) {
        return NormaliseStartFrequency(t, shifted);
    };
    const Rule channel = NormaliseChannelNumber;
    const Rule offset = StepDataFree;
    const Rule step = StepData;
    const Rule startId = NormaliseStartId;
    struct Case {
        const char* rule;
        // The cases hold references to these named Rules, which therefore must be declared before
        // the array and outlive it.
        const Rule& apply;
        const char* typed;
        const char* left;
    } cases[] = {
        {"start", start, "490", "480.00000"},
        {"start", start, "399.99", "400.00000"},
        {"start", start, "abc", "400.00000"},
        {"start", start, "400.003", "400.00000"},
        {"start", start, "400.00625", "400.00625"},
        {"start", start, "446.12600", "446.12500"},
        {"start", start, "446.13125", "446.13125"},
        {"start", start, "446.13124", "446.13000"},
        // 40000624.5 units: halves go to even (624, snapped down), not up
        // to 625, which would stay on the 6.25 kHz raster.
        {"start", start, "400.006245", "400.00500"},
        {"start", start, "400.006255", "400.00500"},
        {"start shifted", startShifted, "400.0075", "400.00750"},
        {"start shifted", startShifted, "400.00875", "400.00875"},
        {"start shifted", startShifted, "400.00625", "400.00250"},
        {"step", step, "7", "5"},
        {"step", step, "12.5", "12.5"},
        {"step", step, "6.25", "6.25"},
        {"step", step, "2.5", "0"},
        {"step", step, "1500", "1000"},
        {"step", step, "1000", "1000"},
        {"step", step, "", "0"},
        {"step", step, "12.505", "12.5"}, // 1250.5 rounds to even 1250
        {"step", step, "18.75", "18.75"},
        {"offset", offset, "5", "5.00000"},
        {"offset", offset, "0.6", "0.60000"},
        {"offset", offset, "0.00625", "0.00625"},
        {"offset", offset, "12.34567", "12.34500"},
        {"offset", offset, "x", "0.00000"},
        {"channel", channel, "200", "128"},
        {"channel", channel, "128.5", "128"},
        {"channel", channel, "12.7", "12"},
        {"channel", channel, "0", "1"},
        {"channel", channel, "0.5", "1"},
        {"channel", channel, "", "1"},
        {"start ID", startId, "12", "000"},
        {"start ID", startId, "x12", "000"},
        {"start ID", startId, "012", "012"},
        {"start ID", startId, "1234", "1234"},
    };
    // More worked cases: a step of 7 falls to 5, not 6.25. An offset of 12.34567 falls to
    // 12.34500, the 5 kHz floor above the 6.25 kHz floor 12.34375. Channel numbers drop their
    // fraction and are held in 1 to 128. Text that is no number falls back to the lowest value.
    for (const Case& c : cases) {
        EXPECT_EQ(c.apply(c.typed), c.left) << c.rule << " '" << c.typed << "'";
    }
    EXPECT_EQ(NormaliseNumberStep("123", "05"), "12");
    EXPECT_EQ(NormaliseNumberStep("x", "0001"), "0");
    EXPECT_EQ(DefaultData("1a", "0"), "0");
    EXPECT_EQ(LimitStep("1000.5"), "1000");
    EXPECT_EQ(LimitStep("999"), "999");
}

TEST(BatchInputs, KeyFiltersAndLengths) {
    // A frequency box takes at most five decimals, a step box no minus sign, and a name box only
    // letters and digits.
    EXPECT_TRUE(FitsInput(kFrequencyRule, "446.12500"));
    EXPECT_FALSE(FitsInput(kFrequencyRule, "446.125000"));
    EXPECT_FALSE(FitsInput(kStepRule, "-5"));
    EXPECT_TRUE(FitsInput(kNameTextRule, "Ab12"));
    EXPECT_FALSE(FitsInput(kNameTextRule, "A-1"));
    EXPECT_FALSE(FitsInput(kIntervalRule, "100"));
    CodeplugRecord record;
    // The start ID's length depends on the record: 10 by default, 3 once Dtmf.Settings[6] is 1.
    EXPECT_EQ(StartIdRule(record).MaxLength, 10);
    record.Dtmf.Settings[6] = 1;
    EXPECT_EQ(StartIdRule(record).MaxLength, 3);
}

// A wide-band channel table and one batch run over it, with a random
// generator that returns a fixed sequence.
class BatchRun : public ::testing::Test {
  protected:
    CodeplugRecord record;
    BandContext band = MakeBand(kWideBandText);
    BatchSettings settings = DefaultBatchSettings(band, {});
    // Run's generator takes values from the front without checking the queue. Any run with a
    // random item switched on needs at least one queued value per draw.
    std::deque<double> randoms;

    void Add(int number, const char* rx) {
        ChannelEditContext context{record, band, false, nullptr, nullptr};
        ASSERT_TRUE(AddChannelEntry(context, number, rx));
    }
    // Choosing a range turns AllChannels off. The texts go in as typed, so "4" to "1" is a
    // reversed range.
    void Range(const char* first, const char* last) {
        settings.AllChannels = false;
        settings.FirstChannel = first;
        settings.LastChannel = last;
    }
    // Switches an item on by storing 1 in its slot of Items.
    void On(int item) { settings.Items[static_cast<std::size_t>(item)] = 1; }
    BatchReport Run() {
        ChannelEditContext context{record, band, false, nullptr, nullptr};
        // Each Run builds a fresh context over the same record, so changes pile up across runs.
        return ApplyBatch(context, settings, [this] {
            const double u = randoms.front();
            randoms.pop_front();
            return u;
        });
    }
    const ChannelEntry& Channel(int number) {
        const int index = FindChannel(record, number);
        EXPECT_GE(index, 0) << "channel " << number;
        // After a failed lookup, EXPECT_GE records the failure and std::max keeps the index at 0,
        // so the call still returns an entry of the table.
        return record.Channels[static_cast<std::size_t>(std::max(index, 0))];
    }
    // Formats the stored digits as the band's frequency text, such as 400.01250.
    std::string Rx(int number) { return DigitsToFreq(Channel(number).RxFreq.Raw(), band, nullptr); }
};

TEST_F(BatchRun, ReceiveFrequenciesCreateTheMissingChannelsOfAReversedRange) {
    On(BatchItemRxFreq);
    settings.RxStart = "400";
    settings.RxStep = "12.5";
    Range("4", "1");
    BatchReport report = Run();
    // The reversed range 4 to 1 still creates channels in rising order, with channel n at 400 + (n
    // - 1) × 12.5 kHz.
    EXPECT_EQ(report.Created, (std::vector<int>{1, 2, 3, 4}));
    const char* expected[] = {"400.00000", "400.01250", "400.02500", "400.03750"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Rx(n), expected[n - 1]);
        // Channels 2 and 4 sit at 400.01250 and 400.03750, off the 5 kHz raster, so only they
        // carry the flag.
        EXPECT_EQ(Channel(n).RxStep625, n % 2 == 0 ? 1 : 0)
            << "12.5 kHz steps are on the 6.25 kHz raster";
        EXPECT_EQ(Channel(n).TxPower, 2) << "a created channel takes the band's defaults";
    }
    EXPECT_EQ(record.ChannelCount, 4);

    settings.RxStart = "479.975";
    settings.RxStep = "6.25";
    Range("10", "5");
    // From 479.975 in 6.25 kHz steps, channel 9 reaches 480.00000; channel 10 would be 480.00625.
    report = Run();
    EXPECT_EQ(report.Created, (std::vector<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Rx(5), "479.97500");
    EXPECT_EQ(Rx(6), "479.98125");
    EXPECT_EQ(Channel(6).RxStep625, 1);
    EXPECT_EQ(Rx(10), "480.00000") << "stepped beyond the band, held at its edge";

    settings.RxStart = "446";
    settings.RxStep = "5";
    settings.RxDown = true;
    Range("2", "3");
    // Channels 2 and 3 already exist, so they are changed, not created. RxDown counts down from
    // the start: 446.000, then 445.995.
    report = Run();
    EXPECT_TRUE(report.Created.empty());
    EXPECT_EQ(report.Changed, (std::vector<int>{2, 3}));
    EXPECT_EQ(Rx(2), "446.00000");
    EXPECT_EQ(Rx(3), "445.99500");
}

TEST_F(BatchRun, WithoutReceiveFrequenciesOnlyExistingChannelsChange) {
    Add(4, "446.125");
    Add(9, "446.2");
    On(BatchItemTxPower);
    settings.List(BatchItemTxPower) = 0;
    Range("3", "5");
    // Channel 4 is the only entry inside 3 to 5. Channel 9 lies outside, and nothing is created
    // because the receive item is off.
    BatchReport report = Run();
    EXPECT_TRUE(report.Created.empty());
    EXPECT_EQ(report.Changed, std::vector<int>{4});
    EXPECT_EQ(record.ChannelCount, 2);
    EXPECT_EQ(Channel(4).TxPower, 0);
    EXPECT_EQ(Channel(9).TxPower, 2);
    // A second run finds nothing left to change.
    EXPECT_TRUE(Run().Changed.empty());
}

TEST_F(BatchRun, NumbersCountFromTheRangeStart) {
    Add(7, "446.125");
    On(BatchItemName);
    settings.NameMode = BatchNameMode::Number;
    settings.NameText = "CH";
    settings.NameStart = "1";
    settings.NameStep = "1";
    Range("5", "9");
    Run();
    // Channel 7 is the third channel of the range 5 to 9, so counting from start 1 in steps of 1
    // gives it 3. Names are padded with spaces to six characters.
    EXPECT_EQ(Channel(7).Name.Raw(), "CH3   ");
}

TEST_F(BatchRun, NamesAndIdCodesAreReducedIntoTheirWidth) {
    for (int n = 1; n <= 3; ++n) {
        Add(n, "446");
    }
    On(BatchItemName);
    On(BatchItemIdCode);
    Range("1", "3");
    struct Case {
        const char* text;
        const char* start;
        const char* step;
        bool down;
        const char* idStart;
        const char* idStep;
        bool idDown;
        // The expected names are six characters wide, as Name.Raw returns them.
        std::array<const char*, 3> names;
        std::array<const char*, 3> ids;
    } cases[] = {
        {"CH",
         "98",
         "1",
         false,
         "998",
         "1",
         false,
         {"CH98  ", "CH99  ", "CH00  "},
         {"998", "999", "000"}},
        {"ABCDE",
         "0001",
         "1",
         false,
         "12",
         "5",
         false,
         {"AB0001", "AB0002", "AB0003"},
         {"000", "005", "010"}},
        {"X",
         "00",
         "1",
         true,
         "0001",
         "2",
         true,
         {"X00   ", "X99   ", "X98   "},
         {"0001", "9999", "9997"}},
        {"ABC",
         "000000",
         "25",
         false,
         "100",
         "1500",
         false,
         {"000000", "000025", "000050"},
         {"100", "250", "400"}},
    };
    // The digits keep the width of the start text and wrap within it: 98, 99, 00, or down from 00
    // to 99, 98. The text is cut to make room, so ABCDE with 0001 gives AB0001, and ABC with
    // 000000 leaves no text. ID start 12 becomes 000 as in the rule table, 0001 counts down to
    // 9999, and the interval 1500 is used as 150, giving 100, 250, 400.
    for (const Case& c : cases) {
        settings.NameMode = BatchNameMode::Number;
        settings.NameText = c.text;
        settings.NameStart = c.start;
        settings.NameStep = c.step;
        settings.NameDown = c.down;
        settings.IdStart = c.idStart;
        settings.IdInterval = c.idStep;
        settings.IdDown = c.idDown;
        Run();
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(Channel(n).Name.Raw(), c.names[static_cast<std::size_t>(n - 1)]) << c.text;
            EXPECT_EQ(Channel(n).IdCode.Trimmed(), c.ids[static_cast<std::size_t>(n - 1)])
                << c.idStart;
        }
    }
    // The run shows the start ID and interval as it used them.
    EXPECT_EQ(settings.IdInterval, "150");
    // Fixed mode writes the text as given, keeping its case, padded to six characters.
    settings.NameMode = BatchNameMode::Fixed;
    settings.NameText = "Gate";
    Run();
    EXPECT_EQ(Channel(2).Name.Raw(), "Gate  ");
}

TEST_F(BatchRun, TonesWrapAroundTheListOrComeFromTheGenerator) {
    for (int n = 1; n <= 3; ++n) {
        Add(n, "446");
    }
    On(BatchItemRxTone);
    On(BatchItemTxTone);
    Range("1", "3");
    // Tone numbers run 0 to 1074 and step modulo 1075. 1070 + 2 × 3 = 1076 gives 1, and counting
    // down from 1 by 2 gives 1074, then 1072.
    settings.RxToneStart = 1070;
    settings.RxToneInterval = "3";
    Run();
    EXPECT_EQ(Channel(1).RxTone, 1070);
    EXPECT_EQ(Channel(2).RxTone, 1073);
    EXPECT_EQ(Channel(3).RxTone, 1) << "1076 wraps to 1";
    EXPECT_EQ(Channel(3).TxTone, 1) << "the default encode tone follows the decode tone";

    settings.TxToneDefault = false;
    settings.TxToneStart = 1;
    settings.TxToneInterval = "2";
    settings.TxToneDown = true;
    settings.RxToneRandom = true;
    // A random tone is the draw times 1075 with the fraction dropped: 0.5 gives 537 and 0.9999999
    // gives 1074. Here only the decode tone draws, one value per channel in channel order.
    randoms = {0.0, 0.5, 0.9999999};
    Run();
    EXPECT_EQ(Channel(1).RxTone, 0);
    EXPECT_EQ(Channel(2).RxTone, 537);
    EXPECT_EQ(Channel(3).RxTone, 1074);
    EXPECT_EQ(Channel(1).TxTone, 1);
    EXPECT_EQ(Channel(2).TxTone, 1074);
    EXPECT_EQ(Channel(3).TxTone, 1072);

    settings.TxToneRandom = true;
    settings.RxToneRandom = false;
    // An interval that is no number is written back into the settings as 0, so channel 2's decode
    // tone stays at the start 1070.
    settings.RxToneInterval = "x";
    // Only the encode tone draws now: 0.25, 0.75 and 0.1 give 268, 806 and 107.
    randoms = {0.25, 0.75, 0.1};
    Run();
    EXPECT_EQ(settings.RxToneInterval, "0");
    EXPECT_EQ(Channel(2).RxTone, 1070);
    EXPECT_EQ(Channel(1).TxTone, 268);
    EXPECT_EQ(Channel(2).TxTone, 806);
    EXPECT_EQ(Channel(3).TxTone, 107);
    EXPECT_TRUE(randoms.empty()) << "one draw per channel and random item";
}

TEST_F(BatchRun, TransmitFrequenciesStayInsideTheBand) {
    Add(1, "478");
    Add(2, "446.125");
    Add(3, "401");
    On(BatchItemTxFreq);
    Range("1", "3");
    settings.TxMode = BatchTxMode::Offset;
    // Offsets are seven digits in 10 Hz units. Duplex 2 puts the transmitter above the receiver
    // and 1 below it, as these runs show. Channel 1 can only gain 2 MHz, so its offset is 0200000.
    settings.Offset = "5";
    Run();
    EXPECT_EQ(Channel(1).Duplex, 2);
    EXPECT_EQ(Channel(1).Offset.Raw(), "0200000") << "478 + 5 is held at 480";
    EXPECT_EQ(Channel(2).Offset.Raw(), "0500000");

    settings.OffsetMinus = true;
    settings.Offset = "0.6";
    Run();
    EXPECT_EQ(Channel(2).Duplex, 1);
    EXPECT_EQ(Channel(2).Offset.Raw(), "0060000");

    settings.TxMode = BatchTxMode::Start;
    settings.TxStart = "446.125";
    settings.TxStep = "12.5";
    // With TxDown, transmit frequencies count down from 446.125 in 12.5 kHz steps: 446.12500,
    // 446.11250 and 446.10000 for channels 1 to 3. Each offset is the gap to the receive
    // frequency, and its sign sets Duplex.
    settings.TxDown = true;
    Run();
    EXPECT_EQ(Channel(1).Duplex, 1);
    EXPECT_EQ(Channel(1).Offset.Raw(), "3187500"); // 478 - 446.125
    EXPECT_EQ(Channel(2).Duplex, 1);
    EXPECT_EQ(Channel(2).Offset.Raw(), "0001250");
    // 446.11250 is off the 5 kHz raster, so the transmit 6.25 flag is set.
    EXPECT_EQ(Channel(2).TxStep625, 1);
    EXPECT_EQ(Channel(3).Duplex, 2);
    EXPECT_EQ(Channel(3).Offset.Raw(), "4510000"); // 446.1 - 401

    // Default mode clears the duplex and zeroes the seven offset digits.
    settings.TxMode = BatchTxMode::Default;
    Run();
    EXPECT_EQ(Channel(1).Duplex, 0);
    EXPECT_EQ(Channel(1).Offset.Raw(), "0000000");

    // A damaged entry without receive digits counts from the band's lower
    // edge: its offset must still fit the seven stored digits.
    record.Channels[2].RxFreq = "        ";
    settings.TxMode = BatchTxMode::Offset;
    settings.OffsetMinus = false;
    settings.Offset = "5";
    Run();
    EXPECT_EQ(Channel(3).Duplex, 2);
    EXPECT_EQ(Channel(3).Offset.Raw(), "0500000");
}

TEST_F(BatchRun, ListsSwitchesAndBusyLockoutOnATone) {
    Add(1, "446");
    Add(2, "446.1");
    Add(3, "446.2");
    // Channels[1] and Channels[2] are channels 2 and 3, in the order they were added.
    record.Channels[1].RxTone = 5;
    record.Channels[2].RxTone = 5;
    record.Channels[2].Reverse = 1; // listens with its encode tone, which is off
    On(BatchItemBusyLock);
    On(BatchItemBandwidth);
    On(BatchItemCall);
    On(BatchItemScanSkip);
    // Compander is switched on, but its list value is left at the settings' default, and each
    // channel ends with 0.
    On(BatchItemCompander);
    settings.List(BatchItemBusyLock) = 2;
    settings.List(BatchItemBandwidth) = 1;
    settings.List(BatchItemCall) = 7;
    settings.Check(BatchItemScanSkip) = true;
    Range("1", "3");
    Run();
    EXPECT_EQ(Channel(1).BusyLock, 1) << "no decode tone";
    EXPECT_EQ(Channel(2).BusyLock, 2);
    EXPECT_EQ(Channel(3).BusyLock, 1) << "reversed, and no encode tone";
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Channel(n).Bandwidth, 1);
        EXPECT_EQ(Channel(n).AutoDialMemory, 7);
        EXPECT_EQ(Channel(n).ScanSkip, 1);
        EXPECT_EQ(Channel(n).Compander, 0);
        EXPECT_EQ(Channel(n).TxPower, 2) << "an item that is off is left alone";
    }
}

TEST_F(BatchRun, ClearingOutsideTheRangeKeepsTheOrderOfTheRest) {
    for (int n : {9, 2, 1, 3}) {
        Add(n, "446");
    }
    // Channels[3] is the entry added for channel 3, now renumbered 200.
    record.Channels[3].Number = 200; // an entry beyond the plan is no channel to clear
    settings.ClearOutside = true;
    Range("2", "3");
    BatchReport report = Run();
    // Removed lists channel numbers in rising order, not table order, even though 9 was added
    // first.
    EXPECT_EQ(report.Removed, (std::vector<int>{1, 9}));
    ASSERT_EQ(record.ChannelCount, 2);
    EXPECT_EQ(record.Channels[0].Number, 2);
    // The kept entries stay in table order: 2 came before the renumbered entry.
    EXPECT_EQ(record.Channels[1].Number, 200);
    // With all channels chosen the box is not in use.
    settings.AllChannels = true;
    EXPECT_TRUE(Run().Removed.empty());
}

TEST_F(BatchRun, AFullTableOrTheFixedPlanIsLeftAlone) {
    for (int i = 0; i < kMaxChannels; ++i) {
        // From entry 101 on, every entry repeats channel 5, filling the table to kMaxChannels
        // entries.
        Add(i < 100 ? i + 1 : 5, "446"); // a damaged table: channel 5 many times over
    }
    On(BatchItemRxFreq);
    settings.RxStart = "400";
    Range("120", "128");
    BatchReport report = Run();
    // A full table has no room, so nothing in 120 to 128 is created.
    EXPECT_TRUE(report.Created.empty());
    EXPECT_EQ(record.ChannelCount, kMaxChannels);

    CodeplugRecord before = record;
    // The band becomes the fixed plan while the receive item is still on. The run must leave the
    // whole record equal to the copy.
    band = MakeBand(kFixedPlanBandText);
    Range("1", "3");
    report = Run();
    EXPECT_TRUE(report.Changed.empty());
    EXPECT_TRUE(record == before);
}

TEST(BatchCall, OnlyMemoriesHoldingDigitsCanBeCalled) {
    CodeplugRecord record;
    record.Dtmf.AutoDial[2].Length = 3;
    record.Dtmf.AutoDial[15].Length = 1;
    // 0 comes first; each memory whose Length is not zero adds its number counted from 1, so
    // AutoDial[2] gives 3 and AutoDial[15] gives 16.
    EXPECT_EQ(CallChoices(record), (std::vector<int>{0, 3, 16}));
}

} // namespace
} // namespace krv
