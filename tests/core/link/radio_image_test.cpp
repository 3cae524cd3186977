// Where each codeplug value sits in the radio, and the way there and back.

#include "core/link/radio_image.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace krv::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

// All presets empty, every packed value 0 and the beep volume stored as 0,
// so that a single field shows alone in the image.
CodeplugRecord QuietCodeplug() {
    CodeplugRecord codeplug;
    for (FmPreset& preset : codeplug.FmPresets) {
        preset.Empty = 1;
    }
    // The image stores the beep volume plus one, so -1 leaves the volume bits at 0. Volume 6
    // therefore sets all of 0x07.
    codeplug.OptFeat.BeepVolume = -1;
    // An empty text is still written, as blanks (0x20) in both text ranges.
    codeplug.OptFeat.PowerOnText = "";
    return codeplug;
}

// Fill first, then build: the bytes BuildWriteImage never writes keep 0xFF, such as 0x1020 to
// 0x103F and 0x1340 to 0x13FF.
RadioMemory WriteImageOf(const CodeplugRecord& codeplug) {
    RadioMemory memory;
    // FillImage sets every byte of RadioImage to 0xFF and leaves InfoImage alone.
    FillImage(memory);
    BuildWriteImage(codeplug, memory);
    return memory;
}

// last is inclusive, hence the +1 on the end iterator.
Bytes ImageRange(const RadioMemory& memory, std::uint32_t first, std::uint32_t last) {
    return Bytes(memory.RadioImage.begin() + first, memory.RadioImage.begin() + last + 1);
}

// Addresses 0x0000 to 0x13FF map to RadioImage. Addresses 0x1400 to 0x15FF map to InfoImage at the
// address minus 0x1400, and anything higher is dropped.
TEST(RadioMemory, AddressesMapToTheImageOrTheInformationArea) {
    RadioMemory memory;
    const Bytes block(16, 0xAB);
    // 16 bytes from 0x13F8 cover 0x13F8 to 0x1407: eight land at the end of RadioImage and eight
    // at InfoImage offsets 0 to 7, so offset 8 stays 0.
    memory.Store(0x13F8, block); // half in the image, half in the information area
    EXPECT_EQ(memory.RadioImage[0x13FF], 0xAB);
    EXPECT_EQ(memory.InfoImage[0x0007], 0xAB);
    EXPECT_EQ(memory.InfoImage[0x0008], 0x00);

    // 0x15F8 to 0x1607: the first eight bytes land at InfoImage 0x1F8 to 0x1FF and the last eight
    // are discarded.
    memory.Store(0x15F8, block); // beyond 0x15FF nothing is stored
    EXPECT_EQ(memory.InfoImage[0x1FF], 0xAB);
    EXPECT_EQ(memory.At(0x15FF), 0xAB);
    // At returns no value for addresses that neither image holds.
    EXPECT_EQ(memory.At(0x1600), std::nullopt);
    EXPECT_EQ(memory.At(0x1FF0), std::nullopt);
    memory.Store(0x1FF0, block);
    // Offsets 0 to 7 of this block are held, but offset 8 is 0x1600, which is past the information
    // area and so reads as 0xFF.
    EXPECT_EQ(memory.BlockAt(0x15F8)[8], 0xFF); // not held: read as erased

    // Only the image is refilled, so the byte stored earlier at 0x1400 survives.
    FillImage(memory);
    EXPECT_EQ(memory.At(0x0000), 0xFF);
    EXPECT_EQ(memory.At(0x13FF), 0xFF);
    EXPECT_EQ(memory.At(0x1400), 0xAB); // the information area keeps what it had
}

// With a quiet codeplug, every fixed byte of the write image has a known value, given here as
// inclusive ranges.
TEST(RadioImage, WriteImageLayoutOfTheFixedBytes) {
    CodeplugRecord codeplug = QuietCodeplug();
    const RadioMemory memory = WriteImageOf(codeplug);
    struct Range {
        std::uint32_t first, last;
        std::uint8_t value;
    } ranges[] = {
        {0x0000, 0x101F, 0x00}, {0x1020, 0x103F, 0xFF}, {0x1040, 0x104F, 0xFF},
        {0x1054, 0x105F, 0x00}, {0x1060, 0x10AF, 0x00}, {0x10B0, 0x10BF, 0x00},
        {0x10C0, 0x123F, 0x00}, {0x1240, 0x1245, 0x20}, {0x1246, 0x1247, 0x00},
        {0x1248, 0x124D, 0x20}, {0x124E, 0x133F, 0x00}, {0x1340, 0x13FF, 0xFF},
    };
    // Tracing by the first address keeps a failing range identifiable.
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.first);
        EXPECT_EQ(ImageRange(memory, range.first, range.last),
                  Bytes(range.last - range.first + 1, range.value));
    }
    // The extra FM entry is always 90.50000 MHz.
    EXPECT_EQ(ImageRange(memory, 0x1050, 0x1053), (Bytes{0x09, 0x05, 0x00, 0x00}));
}

// Each field is set to its largest value on its own, and the image is compared with the quiet one.
// Only the listed bits at the listed address may differ, and fields listed with bits 0 must change
// nothing at all.
TEST(RadioImage, EveryPackedFieldSitsInItsBits) {
    using Setter = std::function<void(OptFeatBlock&)>;
    struct Case {
        const char* field;
        Setter set; // the field at its largest value
        std::uint32_t address;
        std::uint8_t bits;
    } cases[] = {
        {"SquelchLevel", [](OptFeatBlock& o) { o.SquelchLevel = 15; }, 0x10B0, 0xF0},
        {"ChannelDisplayMode", [](OptFeatBlock& o) { o.ChannelDisplayMode = 3; }, 0x10B1, 0xC0},
        {"ScreenColour", [](OptFeatBlock& o) { o.ScreenColour = 3; }, 0x10B1, 0x30},
        {"Backlight", [](OptFeatBlock& o) { o.Backlight = 3; }, 0x10B1, 0x0C},
        {"BatterySave", [](OptFeatBlock& o) { o.BatterySave = 3; }, 0x10B1, 0x03},
        {"ProhibitReset", [](OptFeatBlock& o) { o.ProhibitReset = 1; }, 0x10B2, 0x80},
        {"AlarmSwitch", [](OptFeatBlock& o) { o.AlarmSwitch = 1; }, 0x10B2, 0x40},
        {"VoicePrompt", [](OptFeatBlock& o) { o.VoicePrompt = 3; }, 0x10B2, 0x30},
        {"KeyBeep", [](OptFeatBlock& o) { o.KeyBeep = 1; }, 0x10B2, 0x08},
        {"BeepVolume", [](OptFeatBlock& o) { o.BeepVolume = 6; }, 0x10B2, 0x07},
        {"Reserved22", [](OptFeatBlock& o) { o.Reserved22 = 1; }, 0x10B3, 0x80},
        {"VoxTone", [](OptFeatBlock& o) { o.VoxTone = 1; }, 0x10B3, 0x40},
        {"PowerOnDisplay", [](OptFeatBlock& o) { o.PowerOnDisplay = 3; }, 0x10B3, 0x30},
        {"VoxEnable", [](OptFeatBlock& o) { o.VoxEnable = 1; }, 0x10B3, 0x08},
        {"NoSignalTailElim", [](OptFeatBlock& o) { o.NoSignalTailElim = 1; }, 0x10B3, 0x01},
        {"UhfWorkMode", [](OptFeatBlock& o) { o.UhfWorkMode = 1; }, 0x10B4, 0x80},
        {"FmWorkMode", [](OptFeatBlock& o) { o.FmWorkMode = 1; }, 0x10B4, 0x40},
        {"CtcssTailMode", [](OptFeatBlock& o) { o.CtcssTailMode = 3; }, 0x10B4, 0x30},
        {"FmRadio", [](OptFeatBlock& o) { o.FmRadio = 1; }, 0x10B4, 0x08},
        {"ChannelLock", [](OptFeatBlock& o) { o.ChannelLock = 1; }, 0x10B4, 0x04},
        {"ScramblerFreq", [](OptFeatBlock& o) { o.ScramblerFreq = 3; }, 0x10B4, 0x03},
        {"ScanPause", [](OptFeatBlock& o) { o.ScanPause = 3; }, 0x10B5, 0x30},
        {"TotPreAlert", [](OptFeatBlock& o) { o.TotPreAlert = 15; }, 0x10B5, 0x0F},
        {"TotSeconds", [](OptFeatBlock& o) { o.TotSeconds = 255; }, 0x10B6, 0xFF},
        {"TotRekey", [](OptFeatBlock& o) { o.TotRekey = 255; }, 0x10B7, 0xFF},
        {"TotReset", [](OptFeatBlock& o) { o.TotReset = 255; }, 0x10B8, 0xFF},
        {"VoxDelay", [](OptFeatBlock& o) { o.VoxDelay = 15; }, 0x10B9, 0xF0},
        {"VoxLevel", [](OptFeatBlock& o) { o.VoxLevel = 15; }, 0x10B9, 0x0F},
        {"UhfWorkChannel", [](OptFeatBlock& o) { o.UhfWorkChannel = 255; }, 0x10BA, 0xFF},
        {"FmWorkChannel", [](OptFeatBlock& o) { o.FmWorkChannel = 255; }, 0x10BB, 0xFF},
        {"DirectChannel1", [](OptFeatBlock& o) { o.DirectChannel1 = 255; }, 0x123E, 0xFF},
        {"DirectChannel2", [](OptFeatBlock& o) { o.DirectChannel2 = 255; }, 0x123F, 0xFF},
        // Not in the image at all.
        {"Step", [](OptFeatBlock& o) { o.Step = 7; }, 0, 0},
        {"PriorityChannel", [](OptFeatBlock& o) { o.PriorityChannel = 7; }, 0, 0},
        {"WiredClone", [](OptFeatBlock& o) { o.WiredClone = 7; }, 0, 0},
        {"FactoryTestMode", [](OptFeatBlock& o) { o.FactoryTestMode = 7; }, 0, 0},
        {"Whisper", [](OptFeatBlock& o) { o.Whisper = 7; }, 0, 0},
        {"ScanMode", [](OptFeatBlock& o) { o.ScanMode = 7; }, 0, 0},
    };
    // The baseline every case is compared with.
    const RadioMemory quiet = WriteImageOf(QuietCodeplug());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        CodeplugRecord codeplug = QuietCodeplug();
        c.set(codeplug.OptFeat);
        const RadioMemory memory = WriteImageOf(codeplug);
        // XOR marks every bit that differs from the baseline, across the whole image, so a field
        // that spills into a neighbouring byte is caught.
        for (std::uint32_t address = 0; address < kImageSize; ++address) {
            const auto changed =
                static_cast<std::uint8_t>(memory.RadioImage[address] ^ quiet.RadioImage[address]);
            EXPECT_EQ(changed, address == c.address ? c.bits : 0) << std::hex << address;
        }
    }
}

// Key i is written at addresses[i]. The addresses do not rise with i: entries 9 to 12 fall between
// those of entries 3 to 8.
TEST(RadioImage, KeysSitInTheRadiosOrder) {
    const std::uint32_t addresses[] = {0x1228, 0x122B, 0x122C, 0x122E, 0x122F, 0x1231, 0x1234,
                                       0x1237, 0x123A, 0x1232, 0x1235, 0x1238, 0x123B};
    CodeplugRecord codeplug = QuietCodeplug();
    for (std::size_t i = 0; i < codeplug.Keys.size(); ++i) {
        // Each key gets a different value (0xA0 + i), so two keys swapped in the image would be
        // caught.
        codeplug.Keys[i] = static_cast<std::int16_t>(0xA0 + i);
    }
    const RadioMemory memory = WriteImageOf(codeplug);
    for (std::size_t i = 0; i < codeplug.Keys.size(); ++i) {
        EXPECT_EQ(memory.RadioImage[addresses[i]], 0xA0 + i) << "Keys entry " << i;
    }
    // The bytes between and around the key slots must stay 0.
    for (std::uint32_t address : {0x1220u, 0x1227u, 0x1229u, 0x122Au, 0x122Du, 0x1230u, 0x1233u,
                                  0x1236u, 0x1239u, 0x123Cu, 0x123Du}) {
        EXPECT_EQ(memory.RadioImage[address], 0x00) << std::hex << address;
    }
}

// Presets are written as 4 bytes of two digits each, at 0x1060 + 4 * index. Each preset in use
// clears bit (index % 8) of byte 0x1040 + index / 8.
TEST(RadioImage, FmPresetsAndPowerOnText) {
    CodeplugRecord codeplug = QuietCodeplug();
    codeplug.FmPresets[9].Empty = 0;
    codeplug.FmPresets[9].Freq = "10170000";
    codeplug.FmPresets[0].Empty = 0;
    // Padding on the right gives "08750000", so preset 0 is written as 08 75 00 00.
    codeplug.FmPresets[0].Freq = "0875"; // short: padded with "0" at its end
    codeplug.FmPresets[19].Empty = 0;
    // Only "1079" is kept before the NUL, so preset 19 is written as 10 79 00 00.
    codeplug.FmPresets[19].Freq = std::string("1079\0"
                                              "999",
                                              8); // cut at the NUL
    codeplug.OptFeat.PowerOnText = "HELLO";
    RadioMemory memory = WriteImageOf(codeplug);

    // Preset 9 in use clears bit 1 of 0x1041; presets 0 and 19 their bits.
    EXPECT_EQ(ImageRange(memory, 0x1040, 0x1042), (Bytes{0xFE, 0xFD, 0xF7}));
    // Preset 9 at 0x1084: "10170000" becomes 10 17 00 00. Presets 0 and 19 clear bit 0 of 0x1040
    // (0xFE) and bit 3 of 0x1042 (0xF7).
    EXPECT_EQ(ImageRange(memory, 0x1060 + 4 * 9, 0x1063 + 4 * 9), (Bytes{0x10, 0x17, 0x00, 0x00}));
    EXPECT_EQ(ImageRange(memory, 0x1060, 0x1063), (Bytes{0x08, 0x75, 0x00, 0x00}));
    EXPECT_EQ(ImageRange(memory, 0x1060 + 4 * 19, 0x1063 + 4 * 19),
              (Bytes{0x10, 0x79, 0x00, 0x00}));
    EXPECT_EQ(ImageRange(memory, 0x1064, 0x1067), Bytes(4, 0x00)); // empty preset 1

    // The text fills two 6-byte ranges, 0x1240 to 0x1245 and 0x1248 to 0x124D, with 0x1246 and
    // 0x1247 left 0. "HELLO" is padded with one blank, and the second range is all blanks.
    EXPECT_EQ(ImageRange(memory, 0x1240, 0x1245), (Bytes{0x48, 0x45, 0x4C, 0x4C, 0x4F, 0x20}));
    EXPECT_EQ(ImageRange(memory, 0x1248, 0x124D), Bytes(6, 0x20));

    CodeplugRecord decoded;
    DecodeImage(memory, decoded);
    EXPECT_EQ(decoded.FmPresets[9].Empty, 0);
    EXPECT_EQ(decoded.FmPresets[9].Freq.Raw(), "10170000");
    EXPECT_EQ(decoded.FmPresets[1].Empty, 1);
    // Decoding joins the two ranges into 12 characters, blanks included.
    EXPECT_EQ(decoded.OptFeat.PowerOnText.Raw(), "HELLO       ");

    // Read as the radio holds them: erased bytes are eight letters F, and the
    // power-on text is taken unchanged, NULs included.
    memory.Store(0x1064, Bytes(4, 0xFF));
    // The 14 bytes span both text ranges. The two NULs at 0x1246 and 0x1247 are not part of the
    // text, so the decoded text is the 6 bytes before them followed by "CDEFGH".
    memory.Store(0x1240, Bytes{'A', 0, 'B', ' ', ' ', ' ', 0, 0, 'C', 'D', 'E', 'F', 'G', 'H'});
    DecodeImage(memory, decoded);
    // Each erased 0xFF byte gives two digits F.
    EXPECT_EQ(decoded.FmPresets[1].Freq.Raw(), "FFFFFFFF");
    EXPECT_EQ(decoded.OptFeat.PowerOnText.Raw(), std::string("A\0B   CDEFGH", 12));
}

TEST(RadioImage, ValuesTheRadioStoresDifferently) {
    CodeplugRecord codeplug = QuietCodeplug();
    codeplug.OptFeat.BeepVolume = 0;
    RadioMemory memory = WriteImageOf(codeplug);
    // Volume plus one: 0 is written as 1.
    EXPECT_EQ(memory.RadioImage[0x10B2] & 0x07, 1); // volume 0 is written as 1 ...
    CodeplugRecord decoded;
    DecodeImage(memory, decoded);
    EXPECT_EQ(decoded.OptFeat.BeepVolume, 0); // ... and read back as 0

    // The high nibble holds the delay and the low nibble the level.
    memory.RadioImage[0x10B9] = 0x29; // VoxDelay 2, VoxLevel 9
    DecodeImage(memory, decoded);
    // A stored level of 9 reads back as 3, so the level is not taken from its nibble unchanged.
    EXPECT_EQ(decoded.OptFeat.VoxLevel, 3);
    EXPECT_EQ(decoded.OptFeat.VoxDelay, 2);
}

// Every value is chosen within its range, so writing and then decoding must give back the same
// codeplug, apart from the fields the image has no place for.
TEST(RadioImage, RoundTripThroughTheRadio) {
    CodeplugRecord codeplug;
    for (std::size_t n = 0; n < codeplug.FmPresets.size(); ++n) {
        // Every third preset, starting with preset 0, stays empty.
        codeplug.FmPresets[n].Empty = n % 3 == 0 ? 1 : 0;
        // "0" plus a seven-digit number always gives eight digits. For example, preset 3 gets
        // "08950000".
        codeplug.FmPresets[n].Freq = "0" + std::to_string(8800000 + 50000 * static_cast<int>(n));
    }
    OptFeatBlock& o = codeplug.OptFeat;
    o.SquelchLevel = 9;
    o.ChannelDisplayMode = 2;
    o.ScreenColour = 1;
    o.Backlight = 3;
    o.BatterySave = 2;
    o.ProhibitReset = 1;
    o.VoicePrompt = 2;
    o.KeyBeep = 1;
    o.BeepVolume = 4;
    o.VoxTone = 1;
    o.PowerOnDisplay = 1;
    o.NoSignalTailElim = 1;
    o.FmWorkMode = 1;
    o.CtcssTailMode = 2;
    o.ScramblerFreq = 3;
    o.ScanPause = 1;
    o.TotPreAlert = 5;
    o.TotSeconds = 180;
    o.TotRekey = 3;
    o.TotReset = 9;
    o.VoxDelay = 7;
    o.VoxLevel = 2;
    o.UhfWorkChannel = 128;
    o.FmWorkChannel = 20;
    o.DirectChannel1 = 5;
    o.DirectChannel2 = 77;
    o.PowerOnText = "WELCOME DEAR";
    o.Step = 3; // the radio has no place for these
    o.ScanMode = 2;
    for (std::size_t i = 0; i < codeplug.Keys.size(); ++i) {
        codeplug.Keys[i] = static_cast<std::int16_t>(3 * i + 1);
    }
    // This stops the test here if any value is out of range, since such a value would not come
    // back unchanged.
    ASSERT_TRUE(OutOfRangeWriteFields(codeplug).empty());

    const RadioMemory memory = WriteImageOf(codeplug);
    // decoded starts as a copy and only the radio's parts are reset. The channels and DTMF data
    // must therefore survive DecodeImage as they were.
    CodeplugRecord decoded = codeplug;
    for (FmPreset& preset : decoded.FmPresets) {
        preset = FmPreset{};
    }
    decoded.OptFeat = OptFeatBlock{};
    decoded.Keys = {};
    DecodeImage(memory, decoded);

    for (std::size_t n = 0; n < codeplug.FmPresets.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(decoded.FmPresets[n].Empty, codeplug.FmPresets[n].Empty);
        if (codeplug.FmPresets[n].Empty == 0) {
            // Frequencies are compared only for presets in use, because empty presets are not
            // written.
            EXPECT_EQ(decoded.FmPresets[n].Freq, codeplug.FmPresets[n].Freq);
        }
    }
    OptFeatBlock expected = codeplug.OptFeat;
    // Decoding starts from a default block, and the image gives these fields no value, so they
    // come back as 0.
    expected.Step = 0;
    expected.ScanMode = 0;
    EXPECT_EQ(decoded.OptFeat, expected);
    EXPECT_EQ(decoded.Keys, codeplug.Keys);
    // Nothing but the radio's part of the codeplug is touched.
    EXPECT_EQ(decoded.Channels, codeplug.Channels);
    EXPECT_EQ(decoded.Dtmf, codeplug.Dtmf);
}

// Each out-of-range value is reported as "Name = value", with a key index in parentheses and a
// text in quotes.
TEST(RadioImage, OutOfRangeValuesAreNamedAndNeverSpill) {
    struct Case {
        const char* name;
        std::function<void(CodeplugRecord&)> set;
        std::vector<std::string> fields;
    } cases[] = {
        {"defaults", [](CodeplugRecord&) {}, {}},
        {"a 4-bit field at 16",
         [](CodeplugRecord& c) { c.OptFeat.SquelchLevel = 16; },
         {"SquelchLevel = 16"}},
        {"a 1-bit field at 2", [](CodeplugRecord& c) { c.OptFeat.KeyBeep = 2; }, {"KeyBeep = 2"}},
        {"a negative value",
         [](CodeplugRecord& c) { c.OptFeat.ScanPause = -1; },
         {"ScanPause = -1"}},
        {"beep volume -1 is stored as 0", [](CodeplugRecord& c) { c.OptFeat.BeepVolume = -1; }, {}},
        {"beep volume 7 does not fit",
         [](CodeplugRecord& c) { c.OptFeat.BeepVolume = 7; },
         {"BeepVolume = 7"}},
        {"a whole byte at 256",
         [](CodeplugRecord& c) { c.OptFeat.TotSeconds = 256; },
         {"TotSeconds = 256"}},
        {"a key at 300", [](CodeplugRecord& c) { c.Keys[2] = 300; }, {"Keys(2) = 300"}},
        {"a direct channel at -5",
         [](CodeplugRecord& c) { c.OptFeat.DirectChannel2 = -5; },
         {"DirectChannel2 = -5"}},
        {"not in the image, not checked", [](CodeplugRecord& c) { c.OptFeat.Step = 999; }, {}},
        {"a preset in use that is not digits",
         [](CodeplugRecord& c) {
             c.FmPresets[3].Empty = 0;
             c.FmPresets[3].Freq = "8X.5";
         },
         {"FmPresets(3).Freq = \"8X.5\""}},
        {"an empty preset is not written",
         [](CodeplugRecord& c) {
             c.FmPresets[3].Empty = 1;
             c.FmPresets[3].Freq = "8X.5";
         },
         {}},
        {"several at once",
         [](CodeplugRecord& c) {
             c.OptFeat.VoxLevel = 16;
             c.Keys[12] = -1;
         },
         {"VoxLevel = 16", "Keys(12) = -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeplugRecord codeplug;
        // All presets empty, so that no preset frequency is checked and only the case's own change
        // can be reported.
        for (FmPreset& preset : codeplug.FmPresets) {
            preset.Empty = 1;
        }
        c.set(codeplug);
        // With two faults, both entries appear, in the order expected here.
        EXPECT_EQ(OutOfRangeWriteFields(codeplug), c.fields);
    }

    // Built anyway, a value too large keeps to its own bits.
    CodeplugRecord codeplug = QuietCodeplug();
    // 7 does not fit in the two bits 0x30, and only those two bits are set in the byte, as if the
    // value were 3.
    codeplug.OptFeat.CtcssTailMode = 7;
    EXPECT_EQ(WriteImageOf(codeplug).RadioImage[0x10B4], 0x30);
}

// Decoding the information area fills only the radio's own fields of the record.
TEST(RadioImage, InformationAreaAndIdentity) {
    RadioMemory memory;
    // Erased bytes are the starting point, so every field that is not written below reads as 0xFF.
    memory.InfoImage.fill(0xFF);
    auto put = [&](std::uint32_t address, std::string_view text) {
        memory.Store(address, Bytes(text.begin(), text.end()));
    };
    put(0x1400, "CN01");
    put(0x1410, "07-1-E-1");
    put(0x1420, std::string_view("AB\0D", 4));
    put(0x1430, "SN1234  "); // trailing blanks before the erased bytes
    put(0x1440, "2024-01-02");
    // 96 bytes from 0x1460 reach 0x14BF, taking the whole field.
    put(0x1460, std::string(96, 'r')); // fills the field: no room for the NUL
    put(0x15C0, std::string_view("\0DEALER", 7));

    RadioInfoRecord info;
    info.InfoModel = "KRV26T";
    info.InfoBand = 1;
    info.InfoVersion = "V1.00";
    const RadioInfoRecord before = info;
    // The fields checked below are filled from InfoImage; InfoModel, InfoBand and InfoVersion are
    // left alone.
    DecodeInfoArea(memory, info);

    EXPECT_EQ(info.SalesAreaCode, "CN01");
    EXPECT_EQ(info.LotNumber.Raw(), "07-1-E-1");
    // The first NUL is kept, and the byte after it becomes a blank, so "AB\0D" reads as "AB\0 ".
    EXPECT_EQ(info.CustomerCode.Raw(), std::string("AB\0 ", 4));
    // The two trailing blanks and the erased bytes after them become a NUL at index 6 followed by
    // nine blanks, 16 bytes in all.
    EXPECT_EQ(info.SerialNumber.Raw(), std::string("SN1234\0         ", 16));
    EXPECT_EQ(info.ProductionDate.Trimmed(), "2024-01-02");
    // A field whose first byte is 0xFF reads as a NUL followed by blanks, which trims to nothing.
    EXPECT_EQ(info.RepairDate.Raw(), std::string("\0               ", 16)); // first byte 0xFF
    EXPECT_EQ(info.RepairDate.Trimmed(), "");
    // A field filled to its last byte is kept whole, with no terminator.
    EXPECT_EQ(info.RepairReason.Raw(), std::string(96, 'r'));
    // A leading NUL at 0x15C0 empties the field, even though text follows it.
    EXPECT_EQ(info.DealerCode.Trimmed(), ""); // first byte 0x00
    EXPECT_EQ(info.Handler.Trimmed(), "");
    // What belongs to the codeplug is not taken from the radio.
    EXPECT_EQ(info.InfoModel, before.InfoModel);
    EXPECT_EQ(info.InfoBand, before.InfoBand);
    EXPECT_EQ(info.InfoVersion, before.InfoVersion);

    Bytes identity = {0x50, 'K', 'R', 'V', '2', '6',  'T',  0x00,
                      0x77, 'Z', '1', '0', '0', 0x0B, 0x00, 0x06};
    // Identity bytes 1 to 7 go to 0x13F0 to 0x13F6, and bytes 9 to 13 to 0x13F8 to 0x13FC. The
    // marker, byte 8 and the last two bytes are not stored.
    StoreIdentity(memory, std::span<const std::uint8_t, 16>(identity.data(), 16));
    EXPECT_EQ(ImageRange(memory, 0x13F0, 0x13F6), (Bytes{'K', 'R', 'V', '2', '6', 'T', 0x00}));
    EXPECT_EQ(ImageRange(memory, 0x13F8, 0x13FC), (Bytes{'Z', '1', '0', '0', 0x0B}));
}

} // namespace
} // namespace krv::link
