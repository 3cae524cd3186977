/*
 * Checks the codeplug record at byte level and its helpers. LayoutCollector is passed to
 * layout::VisitRecord, which calls it once per field with offset, name and value, so one test can
 * prove the fields tile the record exactly and another can pin where known blocks begin.
 * Serialisation is checked by round trips and by reading single bytes, and the rest covers channel
 * lookups, FixedText trimming and padding, the DTMF ID-code limit and Latin-1 conversion.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/model/record.h"
#include "core/model/record_io.h"
#include "core/model/record_layout.h"

namespace krv {
namespace {

// Collects every visited field's offset and size, to check the layout as a
// whole: no gaps, no overlaps, and the exact record size.
struct LayoutCollector {
    // Keyed by offset, so iterating the map walks the fields in byte order.
    std::map<std::size_t, std::size_t> sizes;
    // emplace keeps the first offset seen for a name, so a name repeated in every entry, such as
    // Number, reports the first entry's offset.
    std::map<std::string, std::size_t> firstOffset;
    void Note(std::size_t at, const char* name, std::size_t size) {
        sizes[at] = size;
        firstOffset.emplace(name, at);
    }
    // Each overload records its field's width: 2 bytes for int16, 1 for uint8, N for FixedText<N>.
    void operator()(std::size_t at, const char* name, const std::int16_t&) { Note(at, name, 2); }
    void operator()(std::size_t at, const char* name, const std::uint8_t&) { Note(at, name, 1); }
    template <std::size_t N>
    void operator()(std::size_t at, const char* name, const FixedText<N>&) {
        Note(at, name, N);
    }
};

TEST(RecordLayout, FieldsTileTheWholeRecordWithoutGaps) {
    CodeplugRecord record;
    LayoutCollector collector;
    layout::VisitRecord(record, collector);
    std::size_t next = 0;
    for (auto [at, size] : collector.sizes) {
        // Starting from 0, every field must begin exactly where the previous one ended, and the
        // last must end at kRecordSize.
        ASSERT_EQ(at, next) << "gap or overlap at offset " << at;
        next = at + size;
    }
    EXPECT_EQ(next, kRecordSize);
}

TEST(RecordLayout, BlocksStartWhereFilesHaveThem) {
    CodeplugRecord record;
    LayoutCollector collector;
    layout::VisitRecord(record, collector);
    // First offsets only; the first auto-dial Length sits 24 bytes after Settings begins.
    const std::map<std::string, std::size_t> expected = {
        {"VersionTag", 0},   {"ChannelCount", 4},    {"Number", 6},
        {"RxFreq", 10},      {"Duplex", 18},         {"Offset", 19},
        {"Name", 64},        {"IdCode", 70},         {"SignalRelation", 82},
        {"Empty", 9990},     {"ModelName", 10366},   {"Band", 10373},
        {"Step", 10375},     {"PowerOnText", 10443}, {"DirectChannel2", 10461},
        {"Settings", 10463}, {"Length", 10463 + 24}, {"EmbMsg", 10847},
        {"Keys", 10911},     {"Alert", 10937},       {"Scan", 10946}};
    for (const auto& [name, offset] : expected) {
        EXPECT_EQ(collector.firstOffset.at(name), offset) << name;
    }
}

// Touches almost every block, including a slot beyond ChannelCount, a name with an embedded NUL
// and a negative tone, so the round trip covers them all.
CodeplugRecord SampleRecord() {
    CodeplugRecord record;
    record.VersionTag = "Z100";
    record.ChannelCount = 2;
    record.Channels[0].Number = 7;
    record.Channels[0].RxFreq = "43510000";
    record.Channels[0].TxTone = -2; // signed values survive the round trip
    record.Channels[1].Number = 3;
    record.Channels[1].Name = std::string("AB\0CD", 5);
    record.Channels[5].Number = 99; // beyond ChannelCount: kept as it is
    record.FmPresets[19].Freq = "10800000";
    record.Model.ModelName = "KRV26T";
    record.Model.Band = 1;
    record.OptFeat.DirectChannel2 = 0x1234;
    record.Dtmf.AutoDial[15].Length = 16;
    record.EmbMsg[3] = "LINE FOUR";
    record.Keys[12] = 300;
    record.Alert[8] = 0xFE;
    record.Scan[11] = 0xAB;
    return record;
}

TEST(RecordIo, RoundTripKeepsEveryByte) {
    CodeplugRecord record = SampleRecord();
    auto bytes = SerialiseRecord(record);
    ASSERT_EQ(bytes.size(), kRecordSize);
    CodeplugRecord parsed;
    ASSERT_TRUE(ParseRecord(bytes, parsed));
    // Equal records plus byte-identical reserialisation show parsing drops nothing, not even the
    // unused slot 5.
    EXPECT_EQ(parsed, record);
    EXPECT_EQ(SerialiseRecord(parsed), bytes);
}

TEST(RecordIo, IntegersAreLittleEndianAtTheirOffsets) {
    auto bytes = SerialiseRecord(SampleRecord());
    // ChannelCount 2 is stored low byte first, and DirectChannel2 0x1234 becomes 0x34 then 0x12.
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[10461], 0x34);
    EXPECT_EQ(bytes[10462], 0x12);
    // TxTone is 22 bytes into the entry that starts at 6; -2 as a 16-bit value is 0xFFFE, low byte
    // first.
    EXPECT_EQ(bytes[6 + 22], 0xFE); // TxTone -2 of entry 0
    EXPECT_EQ(bytes[6 + 23], 0xFF);
    // Scan starts at 10946, so Scan[11] lands at 10957.
    EXPECT_EQ(bytes[10957], 0xAB); // the last byte is the last scan entry
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "Z100");
}

TEST(RecordIo, ShortInputIsRefusedAndLeavesRecord) {
    CodeplugRecord record = SampleRecord();
    // One byte short of kRecordSize is refused, and the record keeps its earlier content.
    std::vector<std::uint8_t> bytes(kRecordSize - 1, 0);
    EXPECT_FALSE(ParseRecord(bytes, record));
    EXPECT_EQ(record, SampleRecord());
}

TEST(Record, LookupsTakeTheFirstEntryInUse) {
    CodeplugRecord record;
    record.ChannelCount = 3;
    record.Channels[0].Number = 5;
    record.Channels[1].Number = 9;
    record.Channels[2].Number = 9;
    record.Channels[3].Number = 12; // unused slot
    // The duplicate 9 resolves to the earlier index 1; slot 3 lies beyond ChannelCount, so 12 is
    // not found.
    EXPECT_EQ(FindChannel(record, 9), 1);
    EXPECT_EQ(FindChannel(record, 12), -1);
    EXPECT_EQ(FindChannel(record, 1), -1);
    record.ChannelCount = 500; // a damaged count never leaves the table
    // With a count of 500 the search stops at the table's end, reaching slot 4, whose default
    // number is 0.
    EXPECT_EQ(FindChannel(record, 0), 4);
}

TEST(Record, ChannelExistsNeedsValidEntryWithFrequency) {
    CodeplugRecord record;
    record.ChannelCount = 3;
    auto entry = [](int number, int invalid, std::string_view rx) {
        ChannelEntry e;
        e.Number = static_cast<std::int16_t>(number);
        e.Invalid = static_cast<std::int16_t>(invalid);
        e.RxFreq = rx;
        return e;
    };
    record.Channels[0] = entry(1, 0, "43510000");
    record.Channels[1] = entry(2, 1, "43510000");
    record.Channels[2] = entry(3, 0, "FFFFFFFF");
    // Only an entry with Invalid 0 and a real RxFreq exists; Invalid 1, an all-F frequency and an
    // absent number all give false.
    EXPECT_TRUE(ChannelExists(record, 1));
    EXPECT_FALSE(ChannelExists(record, 2));
    EXPECT_FALSE(ChannelExists(record, 3));
    EXPECT_FALSE(ChannelExists(record, 4));
}

TEST(FixedText, TrimmedValueEndsAtFirstNulAfterTrailingBlanks) {
    struct Case {
        std::string stored;
        std::string trimmed;
    } cases[] = {{"AB    ", "AB"},
                 {std::string("AB\0CD ", 6), "AB"},
                 {"  A ", "  A"},
                 {std::string("\0    ", 5), ""},
                 {"", ""}};
    for (const Case& c : cases) {
        // Trailing blanks go first, then everything from the first NUL: "AB\0CD " becomes
        // "AB\0CD", then "AB". Leading blanks stay.
        EXPECT_EQ(TrimField(c.stored), c.trimmed);
    }
    // Longer text is cut to N bytes; shorter text is padded with blanks.
    FixedText<4> text("ABCDEF");
    EXPECT_EQ(text.Raw(), "ABCD");
    text = "A";
    EXPECT_EQ(text.Raw(), "A   ");
}

TEST(IdCodeLimit, LoadAppliesTheDtmfSettingToEveryEntryInUse) {
    CodeplugRecord record;
    record.ChannelCount = 2;
    // Setting 1 limits every entry in use to 3 digits: "123456" does not fit and becomes "000",
    // while "12" is kept. A second call changes nothing and returns false.
    record.Dtmf.Settings[6] = 1;
    record.Channels[0].IdCodeMax = 10;
    record.Channels[0].IdCode = "123456";
    record.Channels[1].IdCodeMax = 10;
    record.Channels[1].IdCode = "12";
    record.Channels[2].IdCodeMax = 10; // unused slot stays
    EXPECT_TRUE(ApplyIdCodeLimit(record));
    EXPECT_EQ(record.Channels[0].IdCodeMax, 3);
    EXPECT_EQ(record.Channels[0].IdCode.Trimmed(), "000");
    EXPECT_EQ(record.Channels[1].IdCode.Trimmed(), "12");
    EXPECT_EQ(record.Channels[2].IdCodeMax, 10);
    EXPECT_FALSE(ApplyIdCodeLimit(record));

    // Setting 0 restores IdCodeMax 10 and leaves a 3-digit code as it is.
    record.Dtmf.Settings[6] = 0; // widening never cuts a code
    record.Channels[1].IdCode = "123";
    EXPECT_TRUE(ApplyIdCodeLimit(record));
    EXPECT_EQ(record.Channels[1].IdCodeMax, 10);
    EXPECT_EQ(record.Channels[1].IdCode.Trimmed(), "123");
}

TEST(FixedText, Latin1RoundTripsThroughUtf8) {
    std::string bytes;
    // All 256 byte values survive the trip through UTF-8; text outside Latin-1 makes the
    // conversion fail.
    for (int c = 0; c < 256; ++c) {
        bytes.push_back(static_cast<char>(c));
    }
    std::string back;
    ASSERT_TRUE(Utf8ToLatin1(Latin1ToUtf8(bytes), back));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(Utf8ToLatin1("信道", back));
}

} // namespace
} // namespace krv
