/*
 * Reads the radio's password from bytes 12..15 of a received block and compares it with the
 * entered one; the radio side goes through StoredText and then CutAndTrim.
 */
#include "core/link/password.h"

#include "core/link/link_text.h"

namespace krv::link {

std::string RadioPassword(std::span<const std::uint8_t, kBlockLength> block) {
    return CutAndTrim(StoredText(block.subspan<12>()));
}

bool PasswordMatches(std::span<const std::uint8_t, kBlockLength> block,
                     std::string_view enteredPassword) {
    const std::string radio = RadioPassword(block);
    // An empty radio password, such as bytes 12..15 all 0xFF, accepts any entry.
    return radio.empty() || radio == enteredPassword;
}

std::string CleanEnteredPassword(std::string_view typed) {
    return CutAndTrim(typed);
}

} // namespace krv::link
