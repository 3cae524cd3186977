#pragma once
// Fixed-width text fields of the codeplug record. The bytes are kept exactly as
// stored (padding spaces and NULs included) so that a file read and written
// again is identical; a byte is shown as the Latin-1 character with its code.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace krv {

// Trailing spaces removed, then cut before the first NUL: the value every
// comparison and display of a stored text uses.
std::string TrimField(std::string_view text);

template <std::size_t N> struct FixedText {
    std::array<char, N> bytes{};

    // A field never written holds NUL bytes, as records always have.
    FixedText() = default;
    FixedText(std::string_view text) { Assign(text); } // NOLINT: texts are assigned freely

    static constexpr std::size_t Size = N;

    // Left-aligned, padded with spaces, cut to N characters.
    void Assign(std::string_view text) {
        bytes.fill(' ');
        std::copy_n(text.begin(), std::min(N, text.size()), bytes.begin());
    }
    FixedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    std::string Raw() const { return std::string(bytes.data(), N); }
    std::string Trimmed() const { return TrimField(std::string_view(bytes.data(), N)); }
    bool operator==(const FixedText&) const = default;
};

// The Latin-1 form of stored bytes (each byte one character U+0000..U+00FF)
// as UTF-8, and back. Back fails (nullopt-like empty + false) on characters
// above U+00FF.
std::string Latin1ToUtf8(std::string_view bytes);
bool Utf8ToLatin1(std::string_view utf8, std::string& bytes);

} // namespace krv
