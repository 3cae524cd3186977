#pragma once
// The hex view of the radio image a write would send: one line per 16
// bytes, addresses as four upper-case hex digits, bytes as "0xNN" joined
// by ",", lines separated by CR LF with none after the last.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace krv::factory {

inline constexpr std::size_t kHexLinesPerPage = 48;
inline constexpr std::size_t kHexBytesPerLine = 16;

struct HexPage {
    std::string addresses; // one address per line
    std::string bytes;     // the line's 16 bytes per line
};

// Lines of the image: its size / 16.
std::size_t HexLineCount(std::span<const std::uint8_t> image);
// The first line the scroll bar can show: 0 when a page holds the image.
std::size_t HexLastFirstLine(std::span<const std::uint8_t> image);
// The page starting at firstLine (clamped into the image); at most 48 lines.
HexPage HexPageText(std::span<const std::uint8_t> image, std::size_t firstLine);

// The file name proposed for saving the image: the model word, the date as
// YYYY-MM-DD (never a "/" whatever the user's date format) and ".ROM".
std::string ProposedRomName(int year, int month, int day);

} // namespace krv::factory
