// The kinds of request the radio understands, and the small result type the
// simulator's parsers return.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radiosim {

using Bytes = std::vector<std::uint8_t>;

// Junk stands for bytes that start no request the radio knows; the radio
// skips them, and the log reports them so a stray byte is never invisible.
enum class RequestKind { Handshake, Identify, Read, Write, End, Junk };

std::string_view RequestKindName(RequestKind kind);

// Parses a kind given on the command line ("read", "READ"); Junk is not one.
std::optional<RequestKind> ParseRequestKind(std::string_view text);

// A value or the reason there is none, for everything read from outside.
template <typename T> struct Parsed {
    std::optional<T> value;
    std::string error;

    static Parsed Ok(T v) { return Parsed{std::move(v), {}}; }
    static Parsed Fail(std::string why) { return Parsed{std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};

// Reads a decimal number or a 0x-prefixed hexadecimal one, at most `max`.
// A leading zero does not mean octal: "0100" is one hundred.
std::optional<unsigned long> ParseNumber(std::string_view text, unsigned long max);

} // namespace radiosim
