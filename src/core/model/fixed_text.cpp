/*
 * Converts stored fixed-width text. TrimField gives the value used for comparison and display, and
 * the two converters map each stored byte to the Latin-1 character of that code in UTF-8, and
 * back.
 */
#include "core/model/fixed_text.h"

namespace krv {

std::string TrimField(std::string_view text) {
    // Spaces are trimmed before the NUL cut: "AB\0  " gives "AB", and an all-space field gives "".
    auto end = text.find_last_not_of(' ');
    std::string_view trimmed =
        end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
    auto nul = trimmed.find('\0');
    if (nul != std::string_view::npos) {
        trimmed = trimmed.substr(0, nul);
    }
    return std::string(trimmed);
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            out.push_back(c);
        } else {
            // A byte 0x80..0xFF becomes two bytes: 0xE9 gives 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

bool Utf8ToLatin1(std::string_view utf8, std::string& bytes) {
    bytes.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            auto next = static_cast<unsigned char>(utf8[++i]);
            bytes.push_back(static_cast<char>(((c & 0x03) << 6) | (next & 0x3F)));
        } else {
            return false;
        }
    }
    return true;
}

} // namespace krv
