/*
 * Tests the channel table's round trip through CSV text. ExportChannelsCsv writes either the
 * program's own columns or the interchange columns, and ImportChannelsCsv reads either back. The
 * import replaces the table in a CodeplugRecord and reports the format found, the channel count,
 * warnings for moved values or skipped rows, and at most one error. FullVariedCodeplug builds a
 * 128-channel table through ApplyChannelValue, so round trips can be compared byte for byte with
 * SerialiseRecord. The refusal tests check two things: a failed import leaves the record equal to
 * what it was, and each message carries its line, column, column name and cell as arguments. The
 * fixed-plan band is exercised with its own template and band text.
 */
#include "core/channels/channel_csv.h"
#include "core/channels/channel_update.h"
#include "core/channels/fixed_plan.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/record_io.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

const BandContext kWide = MakeBand(kWideBandText);

// A full table of 128 channels where every field a user sets takes many
// values: frequencies on both rasters, both directions and a simplex
// channel that keeps an offset, names with commas and quotes, every kind
// of tone, every list position and the ID codes.
CodeplugRecord FullVariedCodeplug() {
    CodeplugRecord record;
    // The third argument is false, so FieldOffset values are whole transmit frequencies rather
    // than amounts. The notifier is null, so band warnings raised while building are not
    // collected.
    ChannelEditContext edit{record, kWide, false, nullptr, nullptr};
    // Picked by number % 6, these cover a comma, a double quote, an inner double blank, an empty
    // name, a full six characters and bytes above 127. All of them must survive quoting in the
    // export.
    const char* names[] = {"A,B", "Q\"T", "CH  1", "", "ZZZZZZ", "\xE9t\xE9"};
    for (int number = 1; number <= kMaxChannels; ++number) {
        // Frequencies are in 10 Hz units. Channel 1 gets 40900000 + 50000 = 40950000, which
        // exports as 409.50000. Every third channel adds 625 to sit on the 6.25 kHz raster, so
        // channel 3 is 41050625, or 410.50625.
        const std::int64_t rx = 40900000 + 50000 * number + (number % 3 == 0 ? 625 : 0);
        // This field has no CSV column. Setting it per channel lets the byte comparison show that
        // the import keeps what a slot already holds.
        record.Channels[static_cast<std::size_t>(number - 1)].Reserved38 =
            static_cast<std::int16_t>(number * 3);
        // The receive frequency comes first because it is what creates the channel. Other fields
        // sent to a missing channel are dropped.
        ApplyChannelValue(edit, number, FieldRxFreq, FormatFreq(rx));
        // Channels are added in number order, so channel n sits at index n - 1.
        ChannelEntry& e = record.Channels[static_cast<std::size_t>(number - 1)];
        // Four kinds of channel by number % 4: a 5 MHz plus offset, a 7.60625 MHz minus offset,
        // simplex with 10 MHz stored, and simplex with nothing stored. For channel 1 the minus
        // case gives 40950000 - 760625 = 40189375, which exports as 401.89375.
        switch (number % 4) {
        case 0:
            ApplyChannelValue(edit, number, FieldOffset, FormatFreq(rx + 500000));
            break;
        case 1:
            ApplyChannelValue(edit, number, FieldOffset, FormatFreq(rx - 760000 - 625));
            break;
        case 2: // simplex, keeping the distance a later "+" takes
            // The first call stores a plus direction with a 10 MHz magnitude. The second call,
            // equal to the receive frequency, clears the direction but keeps the magnitude, which
            // is why channel 2 exports 10.00000 in the Offset column.
            ApplyChannelValue(edit, number, FieldOffset, FormatFreq(rx + 1000000));
            ApplyChannelValue(edit, number, FieldOffset, FormatFreq(rx));
            break;
        default:
            break;
        }
        // Every channel with number % 5 == 4 keeps the blank name a new channel gets, as channel
        // 4's empty Name cell shows.
        if (number % 5 != 4) {
            ApplyChannelValue(edit, number, FieldName, names[number % 6]);
        }
        // Tones are written straight into the entry, bypassing the edit path, so neither tone
        // follows the other. Every seventh channel then loses its decode tone and keeps an encode
        // tone alone.
        e.RxTone = static_cast<std::int16_t>((number * 37) % kToneListSize);
        e.TxTone = static_cast<std::int16_t>((number * 91 + 5) % kToneListSize);
        if (number % 7 == 0) {
            e.RxTone = 0;
        }
        e.TxPower = static_cast<std::int16_t>(number % 3);
        // Even channels are scan-skipped except 77, so 77 can still be the priority channel set at
        // the end.
        e.ScanSkip = static_cast<std::int16_t>(number % 2 == 0 && number != 77);
        e.OptSignal = static_cast<std::int16_t>((number / 2) % 2);
        e.Bandwidth = static_cast<std::int16_t>((number / 3) % 3);
        e.PttId = static_cast<std::int16_t>(number % 4);
        e.Reverse = static_cast<std::int16_t>((number / 11) % 2);
        // Busy lockout on a tone (value 2) is given only where the counting tone is set, and a
        // reversed channel counts its encode tone. That way the import has nothing to move and the
        // round trip raises no warnings.
        const int countingTone = e.Reverse != 0 ? e.TxTone : e.RxTone;
        e.BusyLock = static_cast<std::int16_t>(countingTone != 0 ? number % 3 : number % 2);
        e.ReverseMode = static_cast<std::int16_t>((number / 4) % 2);
        // This stays within 0 to 16, the range the editors offer for this field.
        e.AutoDialMemory = static_cast<std::int16_t>(number % 17);
        e.Scramble = static_cast<std::int16_t>((number / 5) % 2);
        e.TxInhibit = static_cast<std::int16_t>((number / 6) % 2);
        e.Talkaround = static_cast<std::int16_t>((number / 7) % 2);
        e.Whisper = static_cast<std::int16_t>((number / 8) % 2);
        e.Compander = static_cast<std::int16_t>((number / 9) % 2);
        e.SignalRelation = static_cast<std::int16_t>((number / 10) % 2);
        // Every third channel keeps the default ID code. The largest code written, 128 * 7919 =
        // 1013632, has seven digits and fits the ten-character field.
        if (number % 3 != 0) {
            ApplyChannelValue(edit, number, FieldIdCode, std::to_string(number * 7919));
        }
    }
    // This reference must still point at channel 77 after a round trip, which needs 77 to be
    // present and not scan-skipped.
    record.OptFeat.PriorityChannel = 77; // a scanned channel
    return record;
}

// Defaults to the wide band so that most tests can leave the band out.
ChannelCsvImport Import(CodeplugRecord& record, const std::string& text,
                        const BandContext& band = kWide) {
    return ImportChannelsCsv(record, band, text);
}

TEST(ChannelCsv, ExportThenImportGivesTheSameTableByteForByte) {
    const CodeplugRecord original = FullVariedCodeplug();
    ASSERT_EQ(original.ChannelCount, 128);
    // Only the own format is round-tripped here. The interchange format cannot carry every field
    // of this table.
    for (ChannelCsvFormat format : {ChannelCsvFormat::Own}) {
        const std::string text = ExportChannelsCsv(original, kWide, format);
        // Into the same codeplug and into one whose table holds other channels.
        CodeplugRecord same = original;
        ChannelCsvImport result = Import(same, text);
        // When the import fails, the first error argument is the line number.
        ASSERT_TRUE(result.Ok()) << result.error->messageId << " line "
                                 << result.error->arguments[0];
        // An empty warning list proves the table held only values the import keeps as given.
        EXPECT_TRUE(result.warnings.empty()) << result.warnings.front().arguments[0];
        EXPECT_EQ(result.channels, 128);
        // The serialised bytes match, so fields without a column, and the feature references, come
        // back unchanged.
        EXPECT_TRUE(SerialiseRecord(same) == SerialiseRecord(original));
        EXPECT_EQ(ExportChannelsCsv(same, kWide, format), text);

        // The target holds only three channels, with two of them swapped. The import must replace
        // the whole table, so re-exporting gives the same text.
        CodeplugRecord other = original;
        other.ChannelCount = 3;
        std::swap(other.Channels[0], other.Channels[2]);
        ASSERT_TRUE(Import(other, text).Ok());
        EXPECT_EQ(ExportChannelsCsv(other, kWide, format), text);
    }
}

TEST(ChannelCsv, TheOwnColumnsLookLikeTheGrid) {
    CodeplugRecord record = FullVariedCodeplug();
    const std::string text = ExportChannelsCsv(record, kWide, ChannelCsvFormat::Own);
    // These are twenty-three columns in a fixed order, with CRLF line ends.
    EXPECT_TRUE(text.starts_with(
        "Number,RxFreq,TxFreq,Offset,Name,RxTone,TxTone,TxPower,ScanSkip,OptSignal,"
        "Bandwidth,PttId,BusyLock,ReverseMode,AutoDialMemory,Scramble,TxInhibit,"
        "Talkaround,Reverse,Whisper,Compander,IdCode,SignalRelation\r\n"));
    // Channel 1: minus 7.60625 MHz and a quoted name; channel 2: simplex
    // keeping 10 MHz; channel 4: plus 5 MHz.
    EXPECT_NE(
        text.find(
            "\r\n1,409.50000,401.89375,7.60625,\"Q\"\"T\",189.9,D055N,1,0,0,0,1,1,0,1,0,0,0,0,0,0,"
            "7919,0\r\n"),
        std::string::npos)
        << text.substr(0, 400);
    // A simplex channel leaves TxFreq empty but still shows its stored magnitude in Offset. A name
    // with only blanks around its characters is written unquoted.
    EXPECT_NE(text.find("\r\n2,410.00000,,10.00000,CH  1,D027N,D210N,"), std::string::npos);
    EXPECT_NE(text.find("\r\n4,411.00000,416.00000,5.00000,,D141N,D476N,"), std::string::npos);
}

TEST(ChannelCsv, RefusalsNameLineAndColumnAndChangeNothing) {
    const std::string header = "Number,RxFreq,TxFreq,Name,RxTone,TxPower\r\n";
    struct Case {
        const char* name;
        std::string text;
        int messageId;
        std::vector<std::string> arguments;
    } cases[] = {
        {"unknown tone",
         header + "1,446.1,,A,Off,2\r\n2,446.2,,B,67.1,2\r\n",
         msg::CsvValueRefused,
         {"3", "5", "RxTone", "67.1"}},
        {"DCS code with a digit 8",
         header + "1,446.1,,A,D080N,2\r\n",
         msg::CsvValueRefused,
         {"2", "5", "RxTone", "D080N"}},
        {"malformed frequency",
         header + "1,446.1.2,,A,Off,2\r\n",
         msg::CsvValueRefused,
         {"2", "2", "RxFreq", "446.1.2"}},
        {"malformed number",
         header + "x1,446.1,,A,Off,2\r\n",
         msg::CsvValueRefused,
         {"2", "1", "Number", "x1"}},
        {"list position beyond the list",
         header + "1,446.1,,A,Off,3\r\n",
         msg::CsvValueRefused,
         {"2", "6", "TxPower", "3"}},
        {"channel outside the table",
         header + "129,446.1,,A,Off,2\r\n",
         msg::CsvChannelNumberRefused,
         {"2", "1", "129", "128"}},
        {"channel 0",
         header + "0,446.1,,A,Off,2\r\n",
         msg::CsvChannelNumberRefused,
         {"2", "1", "0", "128"}},
        {"duplicate channel",
         header + "7,446.1,,A,Off,2\r\n8,446.2,,,,\r\n7,446.3,,,,\r\n",
         msg::CsvChannelNumberRefused,
         {"4", "1", "7", "128"}},
        {"unknown column",
         "Number,RxFreq,Colour\r\n1,446.1,red\r\n",
         msg::CsvHeaderRefused,
         {"1", "3", "Colour"}},
        {"repeated column",
         "Number,RxFreq,rxfreq\r\n",
         msg::CsvHeaderRefused,
         {"1", "3", "rxfreq"}},
        {"missing receive column",
         "Number,Name\r\n1,A\r\n",
         msg::CsvHeaderRefused,
         {"1", "3", "RxFreq"}},
        {"row longer than the header",
         header + "1,446.1,,A,Off,2,extra\r\n",
         msg::CsvValueRefused,
         {"2", "7", "", "extra"}},
        {"quote left open", header + "1,446.1,,\"A,Off,2\r\n", msg::CsvQuoteRefused, {"2", "4"}},
        {"no channel with a frequency", header + "1,,,A,Off,2\r\n", msg::CsvNoUsableChannel, {}},
        {"empty file", "", msg::CsvNoUsableChannel, {}},
        {"character the record cannot hold",
         header + "1,446.1,,\xE4\xB8\xAD,Off,2\r\n",
         msg::CsvValueRefused,
         {"2", "4", "Name", "\xE4\xB8\xAD"}},
    };
    // Each case starts from the full varied table, so the equality check below catches any partial
    // write.
    const CodeplugRecord original = FullVariedCodeplug();
    for (const Case& c : cases) {
        CodeplugRecord record = original;
        ChannelCsvImport result = Import(record, c.text);
        ASSERT_FALSE(result.Ok()) << c.name;
        EXPECT_EQ(result.error->messageId, c.messageId) << c.name;
        EXPECT_EQ(result.error->arguments, c.arguments) << c.name;
        EXPECT_TRUE(record == original) << c.name;
    }
}

// Each warning carries the line, column, column name, the text given and the text stored. The
// import still succeeds.
TEST(ChannelCsv, MovedValuesAreWarningsWithTheirLine) {
    CodeplugRecord record;
    ChannelCsvImport result =
        Import(record, "Number,RxFreq,TxFreq,RxTone,TxTone,BusyLock,Name\r\n"
                       "3,490,,67.0,Off,2,OK\r\n"               // band check
                       "1,446.12600,446.72600,,,0,LONGNAME\r\n" // raster, name cut
                       "2,446.13125,,Off,D023I,2,\r\n");        // busy lockout needs a tone
    ASSERT_TRUE(result.Ok());
    const std::vector<ChannelCsvIssue> expected = {
        {msg::CsvValueChanged, {"2", "2", "RxFreq", "490", "480.00000"}},
        {msg::CsvValueChanged, {"3", "2", "RxFreq", "446.12600", "446.12500"}},
        {msg::CsvValueChanged, {"3", "3", "TxFreq", "446.72600", "446.72500"}},
        {msg::CsvValueChanged, {"3", "7", "Name", "LONGNAME", "LONGNA"}},
        {msg::CsvValueChanged, {"4", "6", "BusyLock", "2", "1"}},
    };
    EXPECT_EQ(result.warnings, expected);
    ASSERT_EQ(record.ChannelCount, 3);
    // Rows in any order; the table is kept in number order.
    EXPECT_EQ(record.Channels[0].Number, 1);
    EXPECT_EQ(record.Channels[2].Number, 3);
    // A row states both tones: an encode tone on a channel without a decode
    // tone is not copied over.
    EXPECT_EQ(record.Channels[2].RxTone, 1);
    EXPECT_EQ(record.Channels[2].TxTone, 0);
    // 446.13125 lies on the 6.25 kHz raster, so the channel is flagged as stepping by 6.25 kHz.
    EXPECT_EQ(record.Channels[1].RxStep625, 1);
}

// A name holding a NUL, or cut where a blank or tab follows, is stored as the
// field shows it, so exporting it and reading it back changes nothing more.
TEST(ChannelCsv, CutNamesReadBackAsTheyWereStored) {
    struct Case {
        const char* name;
        std::string cell;
        std::string stored;
    };
    // The name field holds six characters. Cutting "HOME1\tX" to six leaves a trailing tab, and
    // "AB CD EF" leaves a trailing blank. Both are dropped on trimming, while a tab inside a name
    // is kept.
    const Case cases[] = {
        {"NUL after a tab", std::string("HO\t\0\0X", 6), "HO"},
        {"tab where the cut falls", "HOME1\tX", "HOME1"},
        {"blank where the cut falls", "AB CD EF", "AB CD"},
        {"tab inside is kept", "H\tO", "H\tO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeplugRecord record;
        // The receive frequency is on the 6.25 kHz raster so that nothing else in the row gets
        // moved.
        const std::string text = "Number,RxFreq,Name\r\n1,446.00625," + c.cell + "\r\n";
        ASSERT_TRUE(Import(record, text).Ok());
        EXPECT_EQ(record.Channels[0].Name.Trimmed(), c.stored);
        const std::string exported = ExportChannelsCsv(record, kWide, ChannelCsvFormat::Own);
        CodeplugRecord again = record;
        ASSERT_TRUE(Import(again, exported).Ok());
        // Comparing the second export with the first shows that a stored cut name reads back
        // without being cut again.
        EXPECT_EQ(ExportChannelsCsv(again, kWide, ChannelCsvFormat::Own), exported);
    }
}

// A transmit frequency that the raster brings onto the receive frequency
// makes a simplex channel, in both column sets, as one stated equal does.
TEST(ChannelCsv, ATransmitFrequencyRasteredOntoTheReceiveFrequencyIsSimplex) {
    // One row uses the own columns with a transmit frequency 3 units apart. The other uses the
    // interchange columns with a plus direction and a zero offset. Both come out as simplex on
    // 446.10000.
    const std::string rows[] = {
        "Number,RxFreq,TxFreq\r\n1,446.10004,446.10001\r\n",
        "Location,Name,Frequency,Duplex,Offset\r\n0,RPT,446.100040,+,0.000000\r\n",
    };
    for (const std::string& text : rows) {
        SCOPED_TRACE(text);
        CodeplugRecord record;
        ASSERT_TRUE(Import(record, text).Ok());
        const std::string exported = ExportChannelsCsv(record, kWide, ChannelCsvFormat::Own);
        // ",," right after the receive frequency means the TxFreq cell is empty, which marks the
        // channel as simplex.
        EXPECT_NE(exported.find("\r\n1,446.10000,,"), std::string::npos) << exported;
        CodeplugRecord again = record;
        ASSERT_TRUE(Import(again, exported).Ok());
        EXPECT_EQ(ExportChannelsCsv(again, kWide, ChannelCsvFormat::Own), exported);
    }
}

TEST(ChannelCsv, MissingColumnsTakeANewChannelsDefaults) {
    CodeplugRecord record = FullVariedCodeplug();
    // Columns may come in any order. Every column not given takes a new channel's default, and the
    // old 128 channels are gone.
    ASSERT_TRUE(Import(record, "RxFreq,Number\r\n446.5,9\r\n").Ok());
    ASSERT_EQ(record.ChannelCount, 1);
    const ChannelEntry& e = record.Channels[0];
    EXPECT_EQ(e.Number, 9);
    EXPECT_EQ(e.TxPower, 2);
    EXPECT_EQ(e.Duplex, 0);
    EXPECT_EQ(e.Offset.Raw(), "0000000");
    // A new channel's ID code has three zeros, a NUL and six blanks.
    EXPECT_EQ(e.IdCode.Raw(), std::string("000\0      ", 10));
    // The priority channel 77 went with the old table.
    EXPECT_EQ(record.OptFeat.PriorityChannel, 0);
}

TEST(ChannelCsv, FeatureChannelsAreCheckedAgainstTheWholeNewTable) {
    // Channel 77 comes last in the file: a check after each row would have
    // dropped it as the priority channel before it arrived.
    CodeplugRecord record = FullVariedCodeplug();
    // The reference to 77 is checked only after the whole new table is in place.
    ASSERT_TRUE(Import(record, "Number,RxFreq\r\n1,446\r\n77,447\r\n").Ok());
    EXPECT_EQ(record.OptFeat.PriorityChannel, 77);
}

// The fixed plan keeps all its 80 channels. An import changes only the rows it lists.
TEST(ChannelCsv, TheFixedPlanKeepsItsPlan) {
    const BandContext fixed = MakeBand(kFixedPlanBandText);
    CodeplugRecord record = BuildFixedPlanTemplate();
    const std::string text = ExportChannelsCsv(record, fixed, ChannelCsvFormat::Own);
    CodeplugRecord same = record;
    ASSERT_TRUE(Import(same, text, fixed).Ok());
    EXPECT_TRUE(SerialiseRecord(same) == SerialiseRecord(record));

    ChannelCsvImport result =
        Import(record, "Number,RxFreq,Name,Bandwidth\r\n10,476.9,TEN,0\r\n81,476.5,,\r\n", fixed);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error->arguments, (std::vector<std::string>{"3", "1", "81", "80"}));
    // The record is still the template here, because the refused import changed nothing.
    result = Import(record, "Number,RxFreq,Name,Bandwidth\r\n10,476.9,TEN,0\r\n", fixed);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(record.ChannelCount, 80); // channels without a row stay
    const ChannelEntry& ten = record.Channels[9];
    EXPECT_EQ(TrimField(ten.Name.Raw()), "TEN");
    // Channel 10's frequency and bandwidth come from the plan. Values that differ are replaced,
    // with a warning, while the name is taken as given.
    const std::vector<ChannelCsvIssue> expected = {
        {msg::CsvValueChanged, {"2", "2", "RxFreq", "476.9", "476.65000"}},
        {msg::CsvValueChanged, {"2", "4", "Bandwidth", "0", "2"}},
    };
    EXPECT_EQ(result.warnings, expected);
}

// ---- The interchange columns -------------------------------------------

const std::string kInterchangeHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// A fixed row on 446.1 MHz named "Rpt 1". It has rToneFreq 67.0, cToneFreq 88.5, DtcsCode 023,
// RxDtcsCode 754 and low power. The caller picks the duplex, offset, tone mode, polarity, cross
// mode and mode.
std::string InterchangeRow(const std::string& location, const std::string& duplex,
                           const std::string& offset, const std::string& tone,
                           const std::string& polarity, const std::string& cross,
                           const std::string& mode = "NFM") {
    return location + ",Rpt 1," + "446.100000," + duplex + "," + offset + "," + tone +
           ",67.0,88.5,023," + polarity + ",754," + cross + "," + mode + ",5.00,,low,,,,,\r\n";
}

TEST(ChannelCsv, InterchangeRowsMapToChannels) {
    // These are the tone list positions the cases expect: two CTCSS tones, plus the DCS codes 023
    // and 754 in their normal and inverted forms.
    const int ctcss67 = 1;
    const int ctcss88 = 9;
    const int dcs023N = 51 + 19;
    const int dcs023I = 563 + 19;
    const int dcs754N = 51 + 492;
    const int dcs754I = 563 + 492;
    struct Case {
        const char* name;
        std::string row;
        int rxTone;
        int txTone;
        std::string rx;
        std::string tx; // "" simplex
        int txInhibit;
    } cases[] = {
        {"no tones, simplex", InterchangeRow("1", "", "0.000000", "", "NN", "Tone->Tone"), 0, 0,
         "446.10000", "", 0},
        {"Tone", InterchangeRow("1", "+", "0.600000", "Tone", "NN", "Tone->Tone"), 0, ctcss67,
         "446.10000", "446.70000", 0},
        {"TSQL", InterchangeRow("1", "-", "0.500000", "TSQL", "NN", "Tone->Tone"), ctcss88, ctcss88,
         "446.10000", "445.60000", 0},
        {"DTCS NN", InterchangeRow("1", "", "0", "DTCS", "NN", ""), dcs023N, dcs023N, "446.10000",
         "", 0},
        {"DTCS NR", InterchangeRow("1", "", "0", "DTCS", "NR", ""), dcs023I, dcs023N, "446.10000",
         "", 0},
        {"DTCS RN", InterchangeRow("1", "", "0", "DTCS", "RN", ""), dcs023N, dcs023I, "446.10000",
         "", 0},
        {"DTCS RR", InterchangeRow("1", "", "0", "DTCS", "RR", ""), dcs023I, dcs023I, "446.10000",
         "", 0},
        {"TSQL-R", InterchangeRow("1", "", "0", "TSQL-R", "NN", ""), ctcss67, 0, "446.10000", "",
         0},
        {"DTCS-R", InterchangeRow("1", "", "0", "DTCS-R", "NR", ""), dcs023I, 0, "446.10000", "",
         0},
        {"Cross Tone->Tone", InterchangeRow("1", "", "0", "Cross", "NN", "Tone->Tone"), ctcss88,
         ctcss67, "446.10000", "", 0},
        {"Cross Tone->DTCS", InterchangeRow("1", "", "0", "Cross", "NR", "Tone->DTCS"), dcs754I,
         ctcss67, "446.10000", "", 0},
        {"Cross DTCS->Tone", InterchangeRow("1", "", "0", "Cross", "RN", "DTCS->Tone"), ctcss88,
         dcs023I, "446.10000", "", 0},
        {"Cross ->Tone", InterchangeRow("1", "", "0", "Cross", "NN", "->Tone"), ctcss88, 0,
         "446.10000", "", 0},
        {"Cross ->DTCS", InterchangeRow("1", "", "0", "Cross", "NN", "->DTCS"), dcs754N, 0,
         "446.10000", "", 0},
        {"Cross DTCS->", InterchangeRow("1", "", "0", "Cross", "RN", "DTCS->"), 0, dcs023I,
         "446.10000", "", 0},
        {"Cross DTCS->DTCS", InterchangeRow("1", "", "0", "Cross", "NR", "DTCS->DTCS"), dcs754I,
         dcs023N, "446.10000", "", 0},
        {"split", InterchangeRow("1", "split", "447.000000", "", "NN", ""), 0, 0, "446.10000",
         "447.00000", 0},
        {"off: transmit inhibit", InterchangeRow("1", "off", "0.6", "", "NN", ""), 0, 0,
         "446.10000", "", 1},
    };
    for (const Case& c : cases) {
        CodeplugRecord record;
        ChannelCsvImport result = Import(record, kInterchangeHeader + c.row);
        ASSERT_TRUE(result.Ok()) << c.name << ": " << result.error->messageId;
        EXPECT_EQ(result.format, ChannelCsvFormat::Interchange);
        ASSERT_EQ(record.ChannelCount, 1) << c.name;
        const ChannelEntry& e = record.Channels[0];
        EXPECT_EQ(e.RxTone, c.rxTone) << c.name;
        EXPECT_EQ(e.TxTone, c.txTone) << c.name;
        EXPECT_EQ(DigitsToFreq(e.RxFreq.Raw(), kWide, nullptr), c.rx) << c.name;
        // Simplex channels are given an empty transmit text, which matches the empty expected
        // value.
        std::string tx = e.Duplex == 0 ? ""
                                       : TxColumnText(e.RxFreq.Raw(), e.Offset.Raw(), e.Duplex,
                                                      false, kWide, nullptr);
        EXPECT_EQ(tx, c.tx) << c.name;
        EXPECT_EQ(e.TxInhibit, c.txInhibit) << c.name;
        // The NFM mode is stored as bandwidth 2 and "low" as power 0. The name loses its blank and
        // is upper-cased.
        EXPECT_EQ(e.Bandwidth, 2) << c.name;
        EXPECT_EQ(e.TxPower, 0) << c.name;
        EXPECT_EQ(TrimField(e.Name.Raw()), "RPT1") << c.name;
        // Exported again and read back, the channel keeps its tones.
        CodeplugRecord again;
        // Exporting with the interchange columns and importing again must keep the tones and the
        // inhibit, even though the tone mode chosen on export may differ from the one read.
        ASSERT_TRUE(
            Import(again, ExportChannelsCsv(record, kWide, ChannelCsvFormat::Interchange)).Ok())
            << c.name;
        EXPECT_EQ(again.Channels[0].RxTone, c.rxTone) << c.name;
        EXPECT_EQ(again.Channels[0].TxTone, c.txTone) << c.name;
        EXPECT_EQ(again.Channels[0].TxInhibit, c.txInhibit) << c.name;
    }
}

TEST(ChannelCsv, InterchangeLocationsSkipsAndRefusals) {
    CodeplugRecord record;
    // Locations from 0 are numbered from 1; the DV row and the 2 m row are
    // skipped with a warning; the name loses what the radio cannot show.
    ChannelCsvImport result =
        Import(record, kInterchangeHeader + InterchangeRow("0", "", "0", "", "NN", "", "FM") +
                           InterchangeRow("1", "", "0", "", "NN", "", "DV") +
                           "2,Calling,146.520000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                           "5.00,S,Medium,,,,,\r\n" +
                           InterchangeRow("3", "+", "40", "", "NN", "", "FM"));
    ASSERT_TRUE(result.Ok());
    ASSERT_EQ(record.ChannelCount, 1);
    EXPECT_EQ(record.Channels[0].Number, 1);
    // FM mode is stored as bandwidth 0, against 2 for NFM.
    EXPECT_EQ(record.Channels[0].Bandwidth, 0);
    const std::vector<ChannelCsvIssue> expected = {
        {msg::CsvValueChanged, {"2", "2", "Name", "Rpt 1", "RPT1"}},
        {msg::CsvRowSkipped, {"3", "13", "Mode", "DV"}},
        {msg::CsvRowSkipped, {"4", "3", "Frequency", "146.520000"}},
        {msg::CsvRowSkipped, {"5", "5", "Offset", "40"}},
    };
    EXPECT_EQ(result.warnings, expected);

    struct Refused {
        std::string rows;
        int messageId;
        std::vector<std::string> arguments;
    } refusals[] = {
        {InterchangeRow("1", "", "0", "Tone", "NN", "") +
             InterchangeRow("1", "", "0", "", "NN", ""),
         msg::CsvChannelNumberRefused,
         {"3", "1", "1", "128"}},
        {InterchangeRow("1", "", "0", "Banana", "NN", ""),
         msg::CsvValueRefused,
         {"2", "6", "Tone", "Banana"}},
        {InterchangeRow("1", "", "0", "DTCS", "NX", ""),
         msg::CsvValueRefused,
         {"2", "10", "DtcsPolarity", "NX"}},
        {InterchangeRow("1", "", "0", "Cross", "NN", "Tone=>Tone"),
         msg::CsvValueRefused,
         {"2", "12", "CrossMode", "Tone=>Tone"}},
        {InterchangeRow("1", "?", "0", "", "NN", ""),
         msg::CsvValueRefused,
         {"2", "4", "Duplex", "?"}},
        {InterchangeRow("1", "", "0", "", "NN", "", "AM"), msg::CsvNoUsableChannel, {}},
        {InterchangeRow("200", "", "0", "", "NN", ""),
         msg::CsvChannelNumberRefused,
         {"2", "1", "200", "128"}},
    };
    // Each refusal starts from an empty record, which must still hold no channel afterwards.
    for (const Refused& c : refusals) {
        CodeplugRecord untouched;
        ChannelCsvImport refused = Import(untouched, kInterchangeHeader + c.rows);
        ASSERT_FALSE(refused.Ok()) << c.rows;
        EXPECT_EQ(refused.error->messageId, c.messageId) << c.rows;
        EXPECT_EQ(refused.error->arguments, c.arguments) << c.rows;
        EXPECT_EQ(untouched.ChannelCount, 0);
    }
}

TEST(ChannelCsv, InterchangeExportWritesTheSmallestToneMode) {
    struct Case {
        int rxTone;
        int txTone;
        // These expectations show the export choosing the simplest tone mode. It writes no tone,
        // Tone, TSQL or DTCS where one fits, and Cross otherwise. Unused tone columns are filled
        // with 88.5, 023 and NN.
        const char* columns; // Tone .. CrossMode
    } cases[] = {
        {0, 0, ",88.5,88.5,023,NN,023,Tone->Tone"},
        {0, 1, "Tone,67.0,88.5,023,NN,023,Tone->Tone"},
        {9, 9, "TSQL,88.5,88.5,023,NN,023,Tone->Tone"},
        {51 + 19, 563 + 19, "DTCS,88.5,88.5,023,RN,023,Tone->Tone"},
        {9, 0, "Cross,88.5,88.5,023,NN,023,->Tone"},
        {563 + 492, 0, "Cross,88.5,88.5,023,NR,754,->DTCS"},
        {0, 51 + 19, "Cross,88.5,88.5,023,NN,023,DTCS->"},
        {2, 1, "Cross,67.0,69.3,023,NN,023,Tone->Tone"},
        {51 + 492, 51 + 19, "Cross,88.5,88.5,023,NN,754,DTCS->DTCS"},
        {51 + 19, 1, "Cross,67.0,88.5,023,NN,023,Tone->DTCS"},
    };
    for (const Case& c : cases) {
        CodeplugRecord record;
        ChannelEditContext edit{record, kWide, false, nullptr, nullptr};
        ApplyChannelValue(edit, 5, FieldRxFreq, "446.00625");
        // With absolute display, 441.00625 as transmit sets minus 5 MHz, which exports as
        // "-,5.000000".
        ApplyChannelValue(edit, 5, FieldOffset, "441.00625");
        ApplyChannelValue(edit, 5, FieldName, "Rx-1");
        record.Channels[0].RxTone = static_cast<std::int16_t>(c.rxTone);
        record.Channels[0].TxTone = static_cast<std::int16_t>(c.txTone);
        // A skipped channel exports S. The default power 2 exports High and the default bandwidth
        // 0 exports FM. The 6.25 kHz raster gives TStep 6.25.
        record.Channels[0].ScanSkip = 1;
        const std::string text = ExportChannelsCsv(record, kWide, ChannelCsvFormat::Interchange);
        EXPECT_EQ(text, kInterchangeHeader + "5,Rx-1,446.006250,-,5.000000," + c.columns +
                            ",FM,6.25,S,High,,,,,\r\n");
    }
}

} // namespace
} // namespace krv
