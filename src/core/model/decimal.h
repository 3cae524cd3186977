#pragma once
// Exact decimal numbers for frequencies. Texts are parsed without binary
// floating point and scaled to whole units (10 Hz for frequencies, 0.01 MHz
// for FM steps), so 446.13125 MHz is exactly 44613125 units and raster checks
// never see a rounding error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace krv {

// True when the text is a decimal number: optional blanks around an optional
// sign, digits with at most one point (at least one digit), optionally an
// exponent ("1e3"). This is what "is a number" means everywhere.
bool IsNumber(std::string_view text);

// The number times 10^scale, rounded to the nearest integer with ties to
// even; nullopt when the text is not a number. Magnitudes beyond what a
// frequency can be saturate at +/- kDecimalLimit.
std::optional<std::int64_t> ParseScaled(std::string_view text, int scale);

inline constexpr std::int64_t kDecimalLimit = 1'000'000'000'000'000LL;

// units / 10^scale with exactly `decimals` digits after the point (at least
// one digit before it): FormatScaled(47642500, 5, 5) is "476.42500".
std::string FormatScaled(std::int64_t units, int scale, int decimals);

// The shortest plain decimal text: 47600000 at scale 5 is "476", 47799500 is
// "477.995".
std::string FormatShortest(std::int64_t units, int scale);

// Integer text as a whole number (used for list positions and settings);
// nullopt when not a whole number in range of int.
std::optional<int> ParseInt(std::string_view text);

// The value of a hex digit (either case); -1 for any other character.
int HexDigitValue(char c);

} // namespace krv
