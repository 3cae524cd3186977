/*
 * Converts between a CodeplugRecord and the radio's byte images. BuildWriteImage clears fixed
 * ranges, then lays in FM presets, packed option bits, key bytes and the power-on text.
 * DecodeImage reads the same places back into the record. kPackedFields drives the range check,
 * the encoding and the decoding alike, so adding a field there changes all three. RadioMemory
 * sends each address to RadioImage or InfoImage and leaves out addresses outside both.
 */
#include "core/link/radio_image.h"

#include "core/link/identity.h"
#include "core/link/link_text.h"
#include "core/model/decimal.h"

#include <algorithm>
#include <string_view>

namespace krv::link {
namespace {

// Where the codeplug's values sit in the radio. Bit 7 is the most
// significant; a byte holds the sum of its fields shifted into place.
struct PackedField {
    std::uint16_t address;
    // Bit position of the field's lowest bit within its byte.
    unsigned shift;
    unsigned width;
    // Member of OptFeatBlock the field reads from and writes to.
    std::int16_t OptFeatBlock::*field;
    // Name used in range reports and by OptFeatFieldWritten.
    std::string_view name;
    int bias;       // the radio stores value + bias
    int decodedCap; // a larger value read from the radio becomes this; -1 none
};

// Several entries can share one byte. At 0x10B1, ChannelDisplayMode 1 and ScreenColour 2 give 1<<6
// | 2<<4 = 0x60.
constexpr PackedField kPackedFields[] = {
    {0x10B0, 4, 4, &OptFeatBlock::SquelchLevel, "SquelchLevel", 0, -1},
    {0x10B1, 6, 2, &OptFeatBlock::ChannelDisplayMode, "ChannelDisplayMode", 0, -1},
    {0x10B1, 4, 2, &OptFeatBlock::ScreenColour, "ScreenColour", 0, -1},
    {0x10B1, 2, 2, &OptFeatBlock::Backlight, "Backlight", 0, -1},
    {0x10B1, 0, 2, &OptFeatBlock::BatterySave, "BatterySave", 0, -1},
    {0x10B2, 7, 1, &OptFeatBlock::ProhibitReset, "ProhibitReset", 0, -1},
    {0x10B2, 6, 1, &OptFeatBlock::AlarmSwitch, "AlarmSwitch", 0, -1},
    {0x10B2, 4, 2, &OptFeatBlock::VoicePrompt, "VoicePrompt", 0, -1},
    {0x10B2, 3, 1, &OptFeatBlock::KeyBeep, "KeyBeep", 0, -1},
    // Volume 0 is stored as 1.
    {0x10B2, 0, 3, &OptFeatBlock::BeepVolume, "BeepVolume", 1, -1},
    {0x10B3, 7, 1, &OptFeatBlock::Reserved22, "Reserved22", 0, -1},
    {0x10B3, 6, 1, &OptFeatBlock::VoxTone, "VoxTone", 0, -1},
    {0x10B3, 4, 2, &OptFeatBlock::PowerOnDisplay, "PowerOnDisplay", 0, -1},
    {0x10B3, 3, 1, &OptFeatBlock::VoxEnable, "VoxEnable", 0, -1},
    {0x10B3, 0, 1, &OptFeatBlock::NoSignalTailElim, "NoSignalTailElim", 0, -1},
    {0x10B4, 7, 1, &OptFeatBlock::UhfWorkMode, "UhfWorkMode", 0, -1},
    {0x10B4, 6, 1, &OptFeatBlock::FmWorkMode, "FmWorkMode", 0, -1},
    {0x10B4, 4, 2, &OptFeatBlock::CtcssTailMode, "CtcssTailMode", 0, -1},
    {0x10B4, 3, 1, &OptFeatBlock::FmRadio, "FmRadio", 0, -1},
    {0x10B4, 2, 1, &OptFeatBlock::ChannelLock, "ChannelLock", 0, -1},
    {0x10B4, 0, 2, &OptFeatBlock::ScramblerFreq, "ScramblerFreq", 0, -1},
    {0x10B5, 4, 2, &OptFeatBlock::ScanPause, "ScanPause", 0, -1},
    {0x10B5, 0, 4, &OptFeatBlock::TotPreAlert, "TotPreAlert", 0, -1},
    {0x10B6, 0, 8, &OptFeatBlock::TotSeconds, "TotSeconds", 0, -1},
    {0x10B7, 0, 8, &OptFeatBlock::TotRekey, "TotRekey", 0, -1},
    {0x10B8, 0, 8, &OptFeatBlock::TotReset, "TotReset", 0, -1},
    {0x10B9, 4, 4, &OptFeatBlock::VoxDelay, "VoxDelay", 0, -1},
    // The radio knows four VOX levels; anything above reads as the highest.
    {0x10B9, 0, 4, &OptFeatBlock::VoxLevel, "VoxLevel", 0, 3},
    {0x10BA, 0, 8, &OptFeatBlock::UhfWorkChannel, "UhfWorkChannel", 0, -1},
    {0x10BB, 0, 8, &OptFeatBlock::FmWorkChannel, "FmWorkChannel", 0, -1},
    {0x123E, 0, 8, &OptFeatBlock::DirectChannel1, "DirectChannel1", 0, -1},
    {0x123F, 0, 8, &OptFeatBlock::DirectChannel2, "DirectChannel2", 0, -1},
};

// Keys entry i is a whole byte at kKeyAddresses[i]; the radio's order is not
// the entries' order.
constexpr std::uint16_t kKeyAddresses[] = {0x1228, 0x122B, 0x122C, 0x122E, 0x122F, 0x1231, 0x1234,
                                           0x1237, 0x123A, 0x1232, 0x1235, 0x1238, 0x123B};
static_assert(std::size(kKeyAddresses) == std::tuple_size_v<decltype(CodeplugRecord::Keys)>);

constexpr std::uint16_t kPresetBitmapAddress = 0x1040; // bit 1 = empty
constexpr std::uint16_t kExtraFmAddress = 0x1050;      // always 90.50000 MHz
constexpr std::string_view kExtraFmDigits = "09050000";
constexpr std::uint16_t kPresetFreqAddress = 0x1060; // 4 bytes per preset
constexpr std::uint16_t kPowerOnTextFirst = 0x1240;  // characters 1..6
constexpr std::uint16_t kPowerOnTextSecond = 0x1248; // characters 7..12
constexpr std::size_t kPowerOnHalf = 6;

// Width 4 gives 0x0F, width 8 gives 0xFF.
unsigned MaskOf(unsigned width) {
    return (1u << width) - 1u;
}

// The frequency text as the radio takes it: cut and trimmed, then padded
// with "0" to eight digits. Empty when nothing is to be written.
std::string FmDigits(std::string_view freq) {
    std::string digits = CutAndTrim(freq);
    // Padding goes on the right: "1015" becomes "10150000". Text longer than eight characters is
    // kept as is, and only its first eight are written.
    if (!digits.empty() && digits.size() < 8) {
        digits.append(8 - digits.size(), '0');
    }
    return digits;
}

bool IsHexText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return HexDigitValue(c) >= 0; });
}

// Two digits per byte, the first in the high nibble.
void WriteFmDigits(RadioMemory& memory, std::uint16_t address, std::string_view freq) {
    const std::string digits = FmDigits(freq);
    // Non-hex or empty text writes nothing, so the four bytes keep the value they were filled
    // with.
    if (digits.empty() || !IsHexText(digits)) {
        return;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        // "10150000" is stored as 0x10, 0x15, 0x00, 0x00.
        const int value = HexDigitValue(digits[2 * k]) * 16 + HexDigitValue(digits[2 * k + 1]);
        memory.RadioImage[address + k] = static_cast<std::uint8_t>(value);
    }
}

std::string ReadFmDigits(const RadioMemory& memory, std::uint16_t address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::uint8_t byte = memory.RadioImage[address + k];
        // The reverse of WriteFmDigits: byte 0x10 reads back as "10"; nibbles above 9 read as A to
        // F.
        digits.push_back(kHex[byte >> 4]);
        digits.push_back(kHex[byte & 0x0F]);
    }
    return digits;
}

void FillRange(RadioMemory& memory, std::uint32_t first, std::uint32_t last, std::uint8_t value) {
    // last is inclusive, hence the + 1.
    std::fill(memory.RadioImage.begin() + first, memory.RadioImage.begin() + last + 1, value);
}

void CheckByte(std::vector<std::string>& out, std::string name, int value, unsigned width,
               int bias) {
    const int stored = value + bias;
    // The check uses the stored value. For example, BeepVolume 7 plus bias 1 gives 8, above the
    // 3-bit mask 7, so it is reported as "BeepVolume = 7".
    if (stored < 0 || stored > static_cast<int>(MaskOf(width))) {
        out.push_back(std::move(name) + " = " + std::to_string(value));
    }
}

// The text in the information area's field of length bytes at address.
std::string InfoText(const RadioMemory& memory, std::uint32_t address, std::size_t length) {
    // address is absolute and is made relative to the start of InfoImage.
    return StoredText(std::span(memory.InfoImage).subspan(address - kInfoAddress, length));
}

// A fixed-length field read from the radio: right-trimmed, then one NUL,
// then the padding.
template <std::size_t N>
void DecodeInfoField(const RadioMemory& memory, std::uint32_t address, FixedText<N>& field) {
    std::string text = CutAndTrim(InfoText(memory, address, N));
    text.push_back('\0');
    field = text;
}

} // namespace

// Image addresses come first; addresses in neither area give nullopt.
std::optional<std::uint8_t> RadioMemory::At(std::uint32_t address) const {
    if (address < kImageSize) {
        return RadioImage[address];
    }
    if (address >= kInfoAddress && address < kInfoAddress + kInfoSize) {
        return InfoImage[address - kInfoAddress];
    }
    return std::nullopt;
}

// A run may cross from one area into the other; bytes whose address falls in neither are dropped.
void RadioMemory::Store(std::uint32_t address, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint32_t at = address + static_cast<std::uint32_t>(i);
        if (at < kImageSize) {
            RadioImage[at] = bytes[i];
        } else if (at >= kInfoAddress && at < kInfoAddress + kInfoSize) {
            InfoImage[at - kInfoAddress] = bytes[i];
        }
    }
}

Block RadioMemory::BlockAt(std::uint32_t address) const {
    Block block{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        // Addresses outside both areas read as 0xFF.
        block[i] = At(address + static_cast<std::uint32_t>(i)).value_or(0xFF);
    }
    return block;
}

void FillImage(RadioMemory& memory) {
    // Only RadioImage is reset; InfoImage is left as it was.
    memory.RadioImage.fill(0xFF);
}

bool OptFeatFieldWritten(std::string_view field) {
    // True for the OptFeat fields that BuildWriteImage writes: each packed field and PowerOnText.
    return field == "PowerOnText" ||
           std::any_of(std::begin(kPackedFields), std::end(kPackedFields),
                       [field](const PackedField& packed) { return packed.name == field; });
}

// Uses the same table, widths and biases as BuildWriteImage, so it lists exactly the values that
// masking would change when written.
std::vector<std::string> OutOfRangeWriteFields(const CodeplugRecord& codeplug) {
    std::vector<std::string> out;
    for (const PackedField& packed : kPackedFields) {
        CheckByte(out, std::string(packed.name), codeplug.OptFeat.*packed.field, packed.width,
                  packed.bias);
    }
    for (std::size_t i = 0; i < codeplug.Keys.size(); ++i) {
        CheckByte(out, "Keys(" + std::to_string(i) + ")", codeplug.Keys[i], 8, 0);
    }
    for (std::size_t n = 0; n < codeplug.FmPresets.size(); ++n) {
        const FmPreset& preset = codeplug.FmPresets[n];
        const std::string digits = FmDigits(preset.Freq.Raw());
        // Empty presets are not checked. An empty frequency passes IsHexText and is later skipped
        // by WriteFmDigits, so its bytes stay 0x00.
        if (preset.Empty == 0 && !IsHexText(digits)) {
            out.push_back("FmPresets(" + std::to_string(n) + ").Freq = \"" +
                          CutAndTrim(preset.Freq.Raw()) + "\"");
        }
    }
    return out;
}

void BuildWriteImage(const CodeplugRecord& codeplug, RadioMemory& memory) {
    // The order matters. The zero fill starts at 0x1040, over the preset bitmap, so the bitmap is
    // set to 0xFF afterwards, marking every preset empty. The packed fields and keys are ORed or
    // placed into bytes that are already zero.
    FillRange(memory, 0x1020, 0x103F, 0xFF);
    FillRange(memory, 0x0000, 0x101F, 0x00);
    FillRange(memory, 0x1040, 0x133F, 0x00);
    FillRange(memory, kPresetBitmapAddress, 0x104F, 0xFF);

    for (std::size_t n = 0; n < codeplug.FmPresets.size(); ++n) {
        const FmPreset& preset = codeplug.FmPresets[n];
        if (preset.Empty != 0) {
            continue;
        }
        // Clears the preset's empty bit. For example, preset 10 clears bit 2 of 0x1041, and its
        // frequency goes to 0x1060 + 40 = 0x1088.
        auto& bitmap = memory.RadioImage[kPresetBitmapAddress + n / 8];
        bitmap = static_cast<std::uint8_t>(bitmap & ~(1u << (n % 8)));
        WriteFmDigits(memory, static_cast<std::uint16_t>(kPresetFreqAddress + 4 * n),
                      preset.Freq.Raw());
    }
    WriteFmDigits(memory, kExtraFmAddress, kExtraFmDigits);

    for (const PackedField& packed : kPackedFields) {
        const int stored = codeplug.OptFeat.*packed.field + packed.bias;
        // Values too wide for the field are masked down, not rejected; OutOfRangeWriteFields is
        // what reports them.
        const unsigned bits = (static_cast<unsigned>(stored) & MaskOf(packed.width))
                              << packed.shift;
        auto& byte = memory.RadioImage[packed.address];
        // OR works because every packed address lies in the range zeroed above.
        byte = static_cast<std::uint8_t>(byte | bits);
    }
    for (std::size_t i = 0; i < codeplug.Keys.size(); ++i) {
        // Each key value is written whole to its own byte, in the scattered order of
        // kKeyAddresses.
        memory.RadioImage[kKeyAddresses[i]] = static_cast<std::uint8_t>(codeplug.Keys[i] & 0xFF);
    }

    const std::string text = CutAndTrim(codeplug.OptFeat.PowerOnText.Raw());
    for (std::size_t i = 0; i < 2 * kPowerOnHalf; ++i) {
        const std::size_t address =
            i < kPowerOnHalf ? kPowerOnTextFirst + i : kPowerOnTextSecond + (i - kPowerOnHalf);
        // The first six characters go to 0x1240..0x1245 and the next six to 0x1248..0x124D.
        // Characters past twelve are dropped, and a shorter text is padded with spaces, so "HELLO"
        // is followed by seven blanks.
        memory.RadioImage[address] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
    }
}

void DecodeImage(const RadioMemory& memory, CodeplugRecord& codeplug) {
    for (std::size_t n = 0; n < codeplug.FmPresets.size(); ++n) {
        FmPreset& preset = codeplug.FmPresets[n];
        const std::uint8_t bitmap = memory.RadioImage[kPresetBitmapAddress + n / 8];
        // The frequency is read even for empty presets, so the record keeps whatever digits sit
        // there.
        preset.Empty = static_cast<std::int16_t>((bitmap >> (n % 8)) & 1u);
        preset.Freq = ReadFmDigits(memory, static_cast<std::uint16_t>(kPresetFreqAddress + 4 * n));
    }
    for (const PackedField& packed : kPackedFields) {
        const unsigned bits =
            (static_cast<unsigned>(memory.RadioImage[packed.address]) >> packed.shift) &
            MaskOf(packed.width);
        // The bias is removed and the cap applied. Stored BeepVolume 1 reads as 0, and a stored
        // VoxLevel of 9 reads as 3.
        int value = static_cast<int>(bits) - packed.bias;
        if (packed.decodedCap >= 0 && value > packed.decodedCap) {
            value = packed.decodedCap;
        }
        codeplug.OptFeat.*packed.field = static_cast<std::int16_t>(value);
    }
    for (std::size_t i = 0; i < codeplug.Keys.size(); ++i) {
        // Read back from the same scattered addresses the write uses.
        codeplug.Keys[i] = memory.RadioImage[kKeyAddresses[i]];
    }
    std::string text;
    for (std::size_t i = 0; i < kPowerOnHalf; ++i) {
        text.push_back(static_cast<char>(memory.RadioImage[kPowerOnTextFirst + i]));
    }
    for (std::size_t i = 0; i < kPowerOnHalf; ++i) {
        text.push_back(static_cast<char>(memory.RadioImage[kPowerOnTextSecond + i]));
    }
    // All twelve raw bytes are kept, blanks included, untrimmed.
    codeplug.OptFeat.PowerOnText = text;
}

void DecodeInfoArea(const RadioMemory& memory, RadioInfoRecord& info) {
    // Unlike the other fields, the sales area code is taken as StoredText gives it, with no
    // trimming and no NUL added.
    info.SalesAreaCode = InfoText(memory, 0x1400, 4);
    DecodeInfoField(memory, 0x1410, info.LotNumber);
    DecodeInfoField(memory, 0x1420, info.CustomerCode);
    DecodeInfoField(memory, 0x1430, info.SerialNumber);
    DecodeInfoField(memory, 0x1440, info.ProductionDate);
    DecodeInfoField(memory, 0x1450, info.RepairDate);
    DecodeInfoField(memory, 0x1460, info.RepairReason);
    DecodeInfoField(memory, 0x15C0, info.DealerCode);
    DecodeInfoField(memory, 0x15D0, info.StockInTime);
    DecodeInfoField(memory, 0x15E0, info.SaleTime);
    DecodeInfoField(memory, 0x15F0, info.Handler);
}

// Copies the model, firmware and option bytes into the image addresses that kIdentityFields names,
// 0x13F0, 0x13F8 and 0x13FC, through Store.
void StoreIdentity(RadioMemory& memory, std::span<const std::uint8_t, kIdentityLength> identity) {
    for (const IdentityField& field : kIdentityFields) {
        memory.Store(field.imageAddress, IdentityFieldBytes(identity, field));
    }
}

} // namespace krv::link
