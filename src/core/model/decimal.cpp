/*
 * Parses decimal text by hand into a digit string, a point position and an exponent, then scales
 * it to whole units without binary floating point. Parse feeds IsNumber, ParseScaled and ParseInt.
 * ParseScaled rounds ties to even and saturates at kDecimalLimit. FormatScaled and FormatShortest
 * turn units back into text and also round ties to even when they drop decimals. HexDigitValue is
 * a separate single-character helper.
 */
#include "core/model/decimal.h"

#include <cctype>
#include <limits>

namespace krv {
namespace {

// The parsed value is 0.digits × 10^(pointPosition + exponent), sign aside: "12.5e1" gives digits
// "125", pointPosition 2 and exponent 1.
struct ParsedDecimal {
    bool negative = false;
    std::string digits;    // integer and fraction digits, leading zeros kept
    int pointPosition = 0; // digits before the point
    long exponent = 0;
};

std::string_view Strip(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Returns nullopt unless the whole stripped text is used up. A second point ends the digit loop
// and then fails the end check, so "1.2.3" is not a number, and "." alone has no digit.
std::optional<ParsedDecimal> Parse(std::string_view text) {
    text = Strip(text);
    ParsedDecimal out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            out.digits.push_back(c);
            if (!seenPoint) {
                ++out.pointPosition;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (out.digits.empty()) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        std::size_t start = i;
        long exponent = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Further exponent digits are still consumed but no longer accumulated, so a long
            // exponent cannot overflow; a value this large already saturates or scales to zero.
            if (exponent < 100000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        if (i == start) {
            return std::nullopt;
        }
        out.exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return out;
}

} // namespace

bool IsNumber(std::string_view text) {
    return Parse(text).has_value();
}

std::optional<std::int64_t> ParseScaled(std::string_view text, int scale) {
    auto parsed = Parse(text);
    if (!parsed) {
        return std::nullopt;
    }
    // The value is 0.digits × 10^(pointPosition + exponent); the scaled
    // integer keeps the digits before position pointPosition + exponent + scale.
    const long integerDigits = parsed->pointPosition + parsed->exponent + scale;
    const std::string& d = parsed->digits;
    std::int64_t value = 0;
    bool saturated = false;
    // Digits past the end count as zeros. "446.13125" at scale 5 has integerDigits 8 and gives
    // 44613125, and "476" at scale 5 gives 47600000.
    for (long k = 0; k < integerDigits; ++k) {
        int digit = k < static_cast<long>(d.size()) ? d[static_cast<std::size_t>(k)] - '0' : 0;
        // Stops before value * 10 + digit would pass kDecimalLimit.
        if (value > (kDecimalLimit - digit) / 10) {
            saturated = true;
            break;
        }
        value = value * 10 + digit;
    }
    if (saturated) {
        value = kDecimalLimit;
    } else {
        // Round the dropped digits: above half up, below half down, exactly
        // half to the even neighbour. When every digit lies below the
        // half-unit position the value is under half a unit.
        int roundDigit = 0;
        bool restNonZero = false;
        // When integerDigits is negative, every digit lies below the half-unit position, so
        // roundDigit stays 0. When it reaches d.size(), nothing was dropped.
        if (integerDigits >= 0 && integerDigits < static_cast<long>(d.size())) {
            auto first = static_cast<std::size_t>(integerDigits);
            roundDigit = d[first] - '0';
            for (std::size_t k = first + 1; k < d.size(); ++k) {
                restNonZero = restNonZero || d[k] != '0';
            }
        }
        // "0.125" at scale 2 keeps 12 because the tie goes to the even value; "0.135" turns 13
        // into 14.
        bool up = roundDigit > 5 || (roundDigit == 5 && (restNonZero || (value % 2) != 0));
        if (up) {
            ++value;
        }
    }
    return parsed->negative ? -value : value;
}

std::string FormatScaled(std::int64_t units, int scale, int decimals) {
    bool negative = units < 0;
    // Negating units + 1 avoids negating the minimum int64 value.
    std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(units + 1)) + 1u
                                       : static_cast<std::uint64_t>(units);
    // Reduce or extend to the wanted number of decimals, rounding half to even.
    while (scale > decimals) {
        std::uint64_t remainder = magnitude % 10;
        magnitude /= 10;
        --scale;
        if (remainder > 5 || (remainder == 5 && magnitude % 2 != 0)) {
            ++magnitude;
        }
    }
    std::string digits = std::to_string(magnitude);
    int pad = decimals - scale;
    digits.append(static_cast<std::size_t>(pad), '0');
    // Zeros are added in front so a digit stands before the point: 5 at scale 5 with 5 decimals
    // gives "000005", then "0.00005".
    if (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(0, static_cast<std::size_t>(decimals + 1 - static_cast<int>(digits.size())),
                      '0');
    }
    // A value that rounds to zero prints without a minus sign.
    std::string out = negative && magnitude != 0 ? "-" : "";
    out += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) {
        out += '.';
        out += digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    }
    return out;
}

std::string FormatShortest(std::int64_t units, int scale) {
    std::string text = FormatScaled(units, scale, scale);
    // Zeros are trimmed only after a point, so the integer part is never cut: "476.00000" becomes
    // "476".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    auto parsed = Parse(text);
    if (!parsed) {
        return std::nullopt;
    }
    // Whole numbers only: no non-zero digit may fall after the point.
    const long integerDigits = parsed->pointPosition + parsed->exponent;
    const std::string& d = parsed->digits;
    // "12.30" passes because only a zero follows the integer part, and "12.5" fails. "1.5e1" has
    // integerDigits 2 and passes as 15.
    for (long k = integerDigits < 0 ? 0 : integerDigits; k < static_cast<long>(d.size()); ++k) {
        if (d[static_cast<std::size_t>(k)] != '0') {
            return std::nullopt;
        }
    }
    // Parses again with scale 0. Rounding changes nothing because the fraction is zero, and a
    // saturated value fails the int range check.
    auto value = ParseScaled(text, 0);
    if (!value || *value > std::numeric_limits<int>::max() ||
        *value < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace krv
