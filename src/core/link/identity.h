#pragma once
// The radio's identity answer: the 16 bytes from its 'P' that name the
// model, the firmware version and the option bits. This is the one place
// that knows where each of them sits in the answer and where the radio image
// keeps its copy (the hex view shows them at 0x13F0..0x13FC).

#include "core/link/frames.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace krv::link {

using IdentityBytes = std::span<const std::uint8_t, kIdentityLength>;

struct IdentityField {
    std::size_t offset;         // in the identity answer, 0 being its 'P'
    std::size_t length;         // bytes
    std::uint16_t imageAddress; // where the radio image keeps the field
};

inline constexpr IdentityField kIdentityModel{1, 7, 0x13F0};
inline constexpr IdentityField kIdentityFirmware{9, 4, 0x13F8};
inline constexpr IdentityField kIdentityOptionByte{13, 1, 0x13FC};
inline constexpr IdentityField kIdentityFields[] = {kIdentityModel, kIdentityFirmware,
                                                    kIdentityOptionByte};

// The bytes of one field of an identity answer.
inline std::span<const std::uint8_t> IdentityFieldBytes(IdentityBytes identity,
                                                        const IdentityField& field) {
    return identity.subspan(field.offset, field.length);
}

// What the radio said about itself in its identity answer.
struct RadioIdentity {
    std::string model;           // cut at the first NUL, trailing blanks removed
    std::string firmware;        // cut at the first NUL
    std::uint8_t optionBits = 0; // bits 3..0 of the option byte
    bool operator==(const RadioIdentity&) const = default;
};

RadioIdentity ParseIdentity(IdentityBytes identity);

} // namespace krv::link
