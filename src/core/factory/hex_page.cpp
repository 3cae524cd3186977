/*
 * Builds the text of one page of the hex view from a radio image, and the file name proposed for
 * saving that image. HexPageText first clamps the requested first line through HexLastFirstLine,
 * which in turn rests on HexLineCount. It then fills the address and byte columns line by line
 * with AppendHex.
 */
#include "core/factory/hex_page.h"

#include "core/model/band.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace krv::factory {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes the low `digits` nibbles of value, most significant first, so 0x1A with two digits gives
// "1A"; any higher nibbles are dropped.
void AppendHex(std::string& out, unsigned value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out.push_back(kHexDigits[(value >> shift) & 0xF]);
    }
}

} // namespace

std::size_t HexLineCount(std::span<const std::uint8_t> image) {
    // Integer division drops a tail shorter than a line: a 40-byte image has 2 lines, and its last
    // 8 bytes are never shown.
    return image.size() / kHexBytesPerLine;
}

std::size_t HexLastFirstLine(std::span<const std::uint8_t> image) {
    const std::size_t lines = HexLineCount(image);
    return lines > kHexLinesPerPage ? lines - kHexLinesPerPage : 0;
}

HexPage HexPageText(std::span<const std::uint8_t> image, std::size_t firstLine) {
    HexPage page;
    const std::size_t lines = HexLineCount(image);
    // A firstLine past the last full page starts that page instead, so every page of a long image
    // is full.
    const std::size_t first = std::min(firstLine, HexLastFirstLine(image));
    const std::size_t end = std::min(lines, first + kHexLinesPerPage);
    for (std::size_t line = first; line < end; ++line) {
        if (line != first) {
            page.addresses += "\r\n";
            page.bytes += "\r\n";
        }
        AppendHex(page.addresses, static_cast<unsigned>(line * kHexBytesPerLine), 4);
        for (std::size_t i = 0; i < kHexBytesPerLine; ++i) {
            if (i != 0) {
                page.bytes.push_back(',');
            }
            page.bytes += "0x";
            AppendHex(page.bytes, image[line * kHexBytesPerLine + i], 2);
        }
    }
    return page;
}

std::string ProposedRomName(int year, int month, int day) {
    char date[32];
    // Zero padding keeps every field at fixed width: four digits for the year, two for the month
    // and two for the day.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    return std::string(kModelWord) + date + ".ROM";
}

} // namespace krv::factory
