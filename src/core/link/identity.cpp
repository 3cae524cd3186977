/*
 * Turns the 16-byte identity answer into a RadioIdentity, slicing each field at the offsets given
 * in identity.h.
 */
#include "core/link/identity.h"

#include "core/link/link_text.h"

#include <algorithm>

namespace krv::link {
namespace {

std::string FieldText(IdentityBytes identity, const IdentityField& field) {
    const auto bytes = IdentityFieldBytes(identity, field);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

RadioIdentity ParseIdentity(IdentityBytes identity) {
    RadioIdentity parsed;
    parsed.model = CutAndTrim(FieldText(identity, kIdentityModel));
    std::string firmware = FieldText(identity, kIdentityFirmware);
    // The firmware is only cut at its first NUL and is not trimmed. When there is no NUL, find
    // returns npos and min keeps all four bytes.
    firmware.resize(std::min(firmware.size(), firmware.find('\0')));
    parsed.firmware = firmware;
    // Only the low nibble of the byte at offset 13 is kept.
    parsed.optionBits = static_cast<std::uint8_t>(identity[kIdentityOptionByte.offset] & 0x0F);
    return parsed;
}

} // namespace krv::link
