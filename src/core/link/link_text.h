#pragma once
// Texts that come from the radio or go to it are cut at their first NUL and
// then lose their trailing blanks (the reverse order of TrimField, which
// matters for "AB \0"): model names, the password, FM frequencies, the
// power-on text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace krv::link {

// A text field in the radio's memory ends at its first 0x00 or at its first
// 0xFF (a byte never written); without either it fills the field.
inline std::string StoredText(std::span<const std::uint8_t> field) {
    std::string text;
    for (const std::uint8_t byte : field) {
        if (byte == 0x00 || byte == 0xFF) {
            break;
        }
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

inline std::string CutAndTrim(std::string_view text) {
    const auto nul = text.find('\0');
    if (nul != std::string_view::npos) {
        text = text.substr(0, nul);
    }
    const auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

} // namespace krv::link
