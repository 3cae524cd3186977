#include "core/link/password.h"

#include "core/link/link_text.h"

namespace krv::link {

std::string RadioPassword(std::span<const std::uint8_t, kBlockLength> block) {
    std::string text;
    for (std::size_t i = 12; i < kBlockLength; ++i) {
        if (block[i] == 0x00 || block[i] == 0xFF) {
            break;
        }
        text.push_back(static_cast<char>(block[i]));
    }
    return CutAndTrim(text);
}

bool PasswordMatches(std::span<const std::uint8_t, kBlockLength> block,
                     std::string_view enteredPassword) {
    const std::string radio = RadioPassword(block);
    return radio.empty() || radio == enteredPassword;
}

std::string CleanEnteredPassword(std::string_view typed) {
    return CutAndTrim(typed);
}

} // namespace krv::link
