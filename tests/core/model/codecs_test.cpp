/*
 * Checks the frequency codecs against fixed expectations. Decimal text becomes integer units with
 * five fractional digits; a stored frequency is an eight-digit string of those units, and an
 * offset is a seven-digit string paired with a duplex code. Duplex 2 puts the transmit frequency
 * above the receive one and 1 puts it below. Two band contexts, built once, supply the range
 * edges. Tests that inspect warnings pass a CollectingNotifier and count its notices; the others
 * pass nullptr.
 */
#include <gtest/gtest.h>

#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/decimal.h"

namespace krv {
namespace {

// These are built during static initialization; as the Bands test checks, kWide spans 400 to 480
// MHz and kFixed spans 476 to 477.995 MHz.
const BandContext kWide = MakeBand(kWideBandText);
const BandContext kFixed = MakeBand(kFixedPlanBandText);

// With five fractional digits "446.13125" gives 44613125. Ties go to even: "476.000005" sits
// halfway and stays at 47600000, while "476.000015" rounds to 47600002. Any digit past the tie, as
// in "476.0000051", rounds upward. Input too large to hold clamps to kDecimalLimit instead of
// failing.
TEST(Decimal, ParsesExactlyWithTiesToEven) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> units;
    } cases[] = {{"446.13125", 44613125},
                 {"435", 43500000},
                 {" 435.1 ", 43510000},
                 {"-0.6", -60000},
                 {"+.5", 50000},
                 {"1e2", 10000000},
                 {"476.000005", 47600000},
                 {"476.000015", 47600002},
                 {"476.0000051", 47600001},
                 {"", std::nullopt},
                 {"1.2.3", std::nullopt},
                 {"abc", std::nullopt},
                 {".", std::nullopt},
                 {"4e", std::nullopt},
                 {"99999999999999999999999", kDecimalLimit}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseScaled(c.text, 5), c.units) << c.text;
    }
    // FormatScaled pads the fraction to the given width, while FormatShortest drops trailing zeros
    // and a bare point, so 40000000 prints as "400".
    EXPECT_EQ(FormatScaled(47642500, 5, 5), "476.42500");
    EXPECT_EQ(FormatScaled(-60000, 5, 5), "-0.60000");
    EXPECT_EQ(FormatShortest(47799500, 5), "477.995");
    EXPECT_EQ(FormatShortest(40000000, 5), "400");
    // A fractional part makes ParseInt fail rather than truncate.
    EXPECT_EQ(ParseInt("12"), 12);
    EXPECT_EQ(ParseInt("12.5"), std::nullopt);
    EXPECT_EQ(ParseInt("x"), std::nullopt);
}

// A sixth fractional digit is dropped, not rounded: "446.131256" gives 44613125. Empty text stays
// empty, and unreadable text falls back to the band's low edge, which is 40000000 in kWide and
// 47600000 in kFixed.
TEST(Codecs, FreqToDigits) {
    struct Case {
        const char* text;
        const char* digits;
    } cases[] = {
        {"435", "43500000"},          {"435.1", "43510000"},      {"", ""},
        {"not a number", "40000000"}, {"446.131256", "44613125"}, {"476.98750", "47698750"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FreqToDigits(c.text, kWide), c.digits) << c.text;
    }
    EXPECT_EQ(FreqToDigits("x", kFixed), "47600000");
}

// All-F or all-blank digits read as an empty channel and raise no notice; a non-digit among digits
// yields "400" together with exactly one notice.
TEST(Codecs, DigitsToFreqReportsUnreadableDigits) {
    CollectingNotifier notifier;
    EXPECT_EQ(DigitsToFreq("43510000", kWide, &notifier), "435.10000");
    EXPECT_EQ(DigitsToFreq("FFFFFFFF", kWide, &notifier), "");
    EXPECT_EQ(DigitsToFreq("        ", kWide, &notifier), "");
    EXPECT_TRUE(notifier.notices.empty());
    EXPECT_EQ(DigitsToFreq("4X510000", kWide, &notifier), "400");
    ASSERT_EQ(notifier.notices.size(), 1u);
    EXPECT_EQ(notifier.notices[0].fixedText, "Not IsNumeric");
}

// Values beyond the band are clamped to the nearer edge, even by one unit as with 480.00001, and
// unparsable text goes to the low edge. Each case runs twice: with warnings on, exactly one
// FrequencyOutOfBand warning appears whenever the value moved; with warnings off, the result is
// the same and no notice appears.
TEST(Codecs, BandCheckClampsAndWarns) {
    struct Case {
        const char* value;
        const BandContext* band;
        const char* result;
        bool warned;
    } cases[] = {{"480", &kWide, "480.00000", false},      {"480.00001", &kWide, "480.00000", true},
                 {"400", &kWide, "400.00000", false},      {"399.99999", &kWide, "400.00000", true},
                 {"490", &kWide, "480.00000", true},       {"1.2.3", &kWide, "400.00000", true},
                 {"477.995", &kFixed, "477.99500", false}, {"478", &kFixed, "477.99500", true}};
    for (const Case& c : cases) {
        CollectingNotifier notifier;
        EXPECT_EQ(BandCheck(c.value, true, *c.band, &notifier), c.result) << c.value;
        ASSERT_EQ(notifier.notices.size(), c.warned ? 1u : 0u) << c.value;
        if (c.warned) {
            EXPECT_EQ(notifier.notices[0].messageId, msg::FrequencyOutOfBand);
            EXPECT_EQ(notifier.notices[0].icon, NoticeIcon::Warning);
        }
        CollectingNotifier silent;
        EXPECT_EQ(BandCheck(c.value, false, *c.band, &silent), c.result);
        EXPECT_TRUE(silent.notices.empty());
    }
}

// Unreadable offset digits read as zero but keep their sign. In the transmit column, 476.425 with
// offset 0.75 gives 477.175 for duplex 2 and 475.675 for duplex 1. The unknown code 7 shows the
// receive frequency, as duplex 0 does, and showOffset shows the unsigned offset instead.
TEST(Codecs, OffsetAndTransmitColumn) {
    EXPECT_EQ(OffsetToText("0075000", 2), "+0.75000");
    EXPECT_EQ(OffsetToText("0075000", 1), "-0.75000");
    EXPECT_EQ(OffsetToText("0075000", 0), "0.75000");
    EXPECT_EQ(OffsetToText("       ", 2), "+0.00000");
    EXPECT_EQ(OffsetToText("xx", 1), "-0.00000");

    struct Case {
        const char* rx;
        const char* offset;
        int duplex;
        bool showOffset;
        const char* text;
    } cases[] = {{"47642500", "0075000", 2, false, "477.17500"},
                 {"47642500", "0075000", 2, true, "0.75000"},
                 {"47642500", "0075000", 1, true, "0.75000"},
                 {"47642500", "0075000", 1, false, "475.67500"},
                 {"47642500", "0075000", 0, false, "476.42500"},
                 {"47642500", "0075000", 7, false, "476.42500"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TxColumnText(c.rx, c.offset, c.duplex, c.showOffset, kFixed, nullptr), c.text);
    }
}

// A transmit frequency of 446.725 against a receive of 446.125 gives offset 0060000 with duplex 2.
// An unsigned offset entry stores its magnitude but leaves the channel simplex. Unusable input
// keeps the current offset and sets duplex 0. An offset of 150 MHz becomes 9999999 and simplex.
TEST(Codecs, DeriveOffset) {
    struct Case {
        const char* rx;
        const char* entered;
        bool showOffset;
        const char* currentOffset;
        int duplexBefore;
        const char* offset;
        int duplexAfter;
    } cases[] = {
        // A transmit frequency above, below and equal to the receive one.
        {"44612500", "446.72500", false, "0000000", 0, "0060000", 2},
        {"44612500", "445.52500", false, "0000000", 0, "0060000", 1},
        {"44612500", "446.12500", false, "0060000", 2, "0060000", 0},
        // Entered as an offset, signed or not.
        {"44612500", "-0.6", true, "0000000", 0, "0060000", 1},
        {"44612500", "+0.75", true, "0000000", 0, "0075000", 2},
        {"44612500", "0.75", true, "0060000", 2, "0075000", 0},
        // Nothing usable: simplex, magnitude kept.
        {"44612500", "", false, "0060000", 2, "0060000", 0},
        {"", "446.0", false, "0060000", 2, "0060000", 0},
        {"44612500", "abc", false, "0060000", 1, "0060000", 0},
        // An offset of 100 MHz or more cannot be stored in two digits.
        {"44612500", "150", true, "0000000", 0, "9999999", 0},
    };
    for (const Case& c : cases) {
        // Held in a variable because DeriveOffset writes the new direction into it, which the next
        // check reads.
        std::uint8_t duplex = static_cast<std::uint8_t>(c.duplexBefore);
        EXPECT_EQ(
            DeriveOffset(c.rx, c.entered, c.showOffset, c.currentOffset, duplex, kWide, nullptr),
            c.offset)
            << c.entered;
        EXPECT_EQ(duplex, c.duplexAfter) << c.entered;
    }
}

// A value on the 6.25 kHz step, 625 units, is kept and flagged with RxStep625 or TxStep625.
// 47600700 is moved to 47600500 with the flag cleared, and an offset of 0000750 becomes 0000500.
TEST(Codecs, SnapToRaster) {
    struct Case {
        const BandContext* band;
        const char* rx;
        const char* offset;
        std::uint8_t duplex;
        const char* rxAfter;
        int rxStep625;
        const char* offsetAfter;
        int txStep625;
    } cases[] = {
        {&kFixed, "47600625", "0000000", 0, "47600625", 1, "0000000", 0},
        {&kFixed, "47600700", "0000000", 0, "47600500", 0, "0000000", 0},
        {&kWide, "44612600", "0000000", 0, "44612500", 0, "0000000", 0},
        {&kWide, "44613125", "0000000", 0, "44613125", 1, "0000000", 0},
        {&kFixed, "47642500", "0000625", 2, "47642500", 0, "0000625", 1},
        {&kFixed, "47642500", "0000750", 2, "47642500", 0, "0000500", 0},
        {&kFixed, "47642500", "0075000", 1, "47642500", 0, "0075000", 0},
    };
    for (const Case& c : cases) {
        ChannelEntry entry;
        entry.RxFreq = c.rx;
        entry.Offset = c.offset;
        entry.Duplex = c.duplex;
        SnapToRaster(entry, *c.band, nullptr);
        EXPECT_EQ(entry.RxFreq.Raw(), c.rxAfter) << c.rx;
        EXPECT_EQ(entry.RxStep625, c.rxStep625) << c.rx;
        EXPECT_EQ(entry.Offset.Raw(), c.offsetAfter) << c.offset;
        EXPECT_EQ(entry.TxStep625, c.txStep625) << c.offset;
        EXPECT_EQ(entry.Duplex, c.duplex) << "the direction survives the snap";
    }
    // A channel whose receive frequency is all F is left untouched, so its 0000750 offset is not
    // moved as it is in the sixth case.
    ChannelEntry empty;
    empty.RxFreq = "FFFFFFFF";
    empty.Offset = "0000750";
    SnapToRaster(empty, kWide, nullptr);
    EXPECT_EQ(empty.Offset.Raw(), "0000750");
}

// Duplex code 1 reads "-" in the wide band but "Off" in the fixed band, while parsing the text
// back needs no band.
TEST(Codecs, DuplexTextsFollowTheBand) {
    EXPECT_EQ(DuplexToText(1, kWide), "-");
    EXPECT_EQ(DuplexToText(1, kFixed), "Off");
    EXPECT_EQ(DuplexToText(2, kFixed), "+");
    EXPECT_EQ(DuplexToText(0, kWide), "Off");
    EXPECT_EQ(DuplexFromText("-"), 1);
    EXPECT_EQ(DuplexFromText("+"), 2);
    EXPECT_EQ(DuplexFromText("Off"), 0);
    EXPECT_EQ(ParseIntOr("12", 5), 12);
    EXPECT_EQ(ParseIntOr("", 5), 5);
    EXPECT_EQ(ParseIntOr("x", 5), 5);
}

// 1075 entries = "Off", 50 tones from 67.0 to 254.1, then 512 codes D000N to D777N and 512 codes
// D000I to D777I. The codes count in octal, so position 59 is D010N. An index outside the list
// gives empty text.
TEST(Codecs, ToneList) {
    auto list = ToneList("Off");
    ASSERT_EQ(list.size(), 1075u);
    struct Case {
        int position;
        const char* text;
    } cases[] = {{0, "Off"},    {1, "67.0"},   {13, "100.0"},  {50, "254.1"},  {51, "D000N"},
                 {52, "D001N"}, {59, "D010N"}, {562, "D777N"}, {563, "D000I"}, {1074, "D777I"}};
    for (const Case& c : cases) {
        EXPECT_EQ(list[static_cast<std::size_t>(c.position)], c.text);
    }
    EXPECT_EQ(ToneText(1075, "Off"), "");
    EXPECT_EQ(ToneText(-1, "Off"), "");
}

// Edges come from the band text, so 477.995 gives 47799500. Unknown text maps to index 0, and an
// unknown index gives empty text.
TEST(Bands, ParseBandAndIndex) {
    EXPECT_EQ(kFixed.Low, 47600000);
    EXPECT_EQ(kFixed.High, 47799500);
    EXPECT_EQ(kWide.Low, 40000000);
    EXPECT_EQ(kWide.High, 48000000);
    EXPECT_EQ(MakeBand("430 - 440").High, 44000000); // without "MHz": three characters
    EXPECT_EQ(BandIndexOf("476 - 477.995 MHz"), 1);
    EXPECT_EQ(BandIndexOf("anything"), 0);
    EXPECT_EQ(BandTextOf(0), "400 - 480 MHz");
    EXPECT_EQ(BandTextOf(2), "");
}

} // namespace
} // namespace krv
