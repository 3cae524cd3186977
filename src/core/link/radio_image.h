#pragma once
// The radio image: the program's byte-for-byte copy of the part of the
// radio's memory it deals with, and the conversions between it and the
// codeplug. Only the FM presets, most optional features, the programmable
// keys, the two direct channels and the power-on text travel to and from the
// radio; the channel table, DTMF, scan, alert and embedded message never do.
// This file is the one place that knows where in the radio each value lives.

#include "core/link/frames.h"
#include "core/model/radio_info.h"
#include "core/model/record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace krv::link {

inline constexpr std::uint32_t kImageSize = 0x1400;   // radio addresses 0x0000..0x13FF
inline constexpr std::uint32_t kInfoAddress = 0x1400; // radio addresses 0x1400..0x15FF
inline constexpr std::uint32_t kInfoSize = 0x200;

struct RadioMemory {
    std::array<std::uint8_t, kImageSize> RadioImage{};
    std::array<std::uint8_t, kInfoSize> InfoImage{};

    // The byte at a radio address, when the image holds that address.
    std::optional<std::uint8_t> At(std::uint32_t address) const;
    // Copies bytes to address onward; a byte whose address the image does
    // not hold is not stored.
    void Store(std::uint32_t address, std::span<const std::uint8_t> bytes);
    // The block at address; bytes the image does not hold read as 0xFF.
    Block BlockAt(std::uint32_t address) const;
    bool operator==(const RadioMemory&) const = default;
};

// Sets 0x0000..0x13FF to 0xFF; the information area keeps what it had.
void FillImage(RadioMemory& memory);

// Every value BuildWriteImage would pack that does not fit its bits (or a
// whole byte, 0..255), and every FM preset in use whose frequency is not
// hexadecimal digits, as "Name = value". Empty when the codeplug can be
// written. The radio would take an overflowing value into the next field.
std::vector<std::string> OutOfRangeWriteFields(const CodeplugRecord& codeplug);

// Whether a write sends the optional feature of this field name to the
// radio ("BatterySave", "PowerOnText"); some ("ScanMode", "Whisper") stay in
// the program.
bool OptFeatFieldWritten(std::string_view field);

// Encodes the codeplug into the write image (after FillImage). Values are
// expected to be in range (OutOfRangeWriteFields); one that is not is cut to
// its bits rather than spilling into its neighbours.
void BuildWriteImage(const CodeplugRecord& codeplug, RadioMemory& memory);

// Decodes the image into the codeplug's FM presets, optional features, keys,
// direct channels and power-on text; every other field is left as it was.
void DecodeImage(const RadioMemory& memory, CodeplugRecord& codeplug);

// Decodes the information area into the record; InfoBand, InfoModel and
// InfoVersion belong to the codeplug and are left as they were.
void DecodeInfoArea(const RadioMemory& memory, RadioInfoRecord& info);

// Copies the radio's identity answer (16 bytes from its 'P') into the image:
// model name, firmware version and option byte.
void StoreIdentity(RadioMemory& memory, std::span<const std::uint8_t, kIdentityLength> identity);

} // namespace krv::link
