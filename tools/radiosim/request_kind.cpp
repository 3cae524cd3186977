/*
 * Converts request kinds to and from their names through one table used in both directions, and
 * parses the numeric values options take. ParseRequestKind matches names without regard to case
 * and never yields Junk.
 */
#include "request_kind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace radiosim {

namespace {

constexpr std::array<std::pair<RequestKind, std::string_view>, 6> kKindNames{{
    {RequestKind::Handshake, "HANDSHAKE"},
    {RequestKind::Identify, "IDENTIFY"},
    {RequestKind::Read, "READ"},
    {RequestKind::Write, "WRITE"},
    {RequestKind::End, "END"},
    {RequestKind::Junk, "JUNK"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view RequestKindName(RequestKind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind)
            return name;
    }
    // Reached only for a value outside the table.
    return "JUNK";
}

std::optional<RequestKind> ParseRequestKind(std::string_view text) {
    for (const auto& [k, name] : kKindNames) {
        // Junk is skipped, so "junk" given on the command line is rejected.
        if (k != RequestKind::Junk && EqualsIgnoringCase(text, name))
            return k;
    }
    return std::nullopt;
}

std::optional<unsigned long> ParseNumber(std::string_view text, unsigned long max) {
    int base = 10;
    // The length must exceed 2, so "0x" alone stays base 10 and fails in from_chars. "0x1F" gives
    // 31, and "0100" is read in base 10.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty())
        return std::nullopt;
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    // ptr != end rejects trailing text such as "12ms", from_chars refuses a sign or leading space,
    // and ec reports overflow of unsigned long.
    if (ec != std::errc{} || ptr != end || value > max)
        return std::nullopt;
    return value;
}

} // namespace radiosim
