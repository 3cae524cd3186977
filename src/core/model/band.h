#pragma once
// Models and bands: the band decides the legal frequencies, the channel
// numbers and the rules of the 80-channel band, whose plan is fixed.

#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

inline constexpr std::string_view kModelWord = "KRV26T";
inline constexpr std::string_view kWideBandText = "400 - 480 MHz";
inline constexpr std::string_view kFixedPlanBandText = "476 - 477.995 MHz";

// Frequencies in the stored unit, 10 Hz: 100000 units make one MHz.
inline constexpr int kFreqScale = 5;
inline constexpr std::int64_t kUnitsPerMHz = 100000;

// The band of the codeplug being edited, as the channel rules read it.
struct BandContext {
    std::string BandText{kFixedPlanBandText};
    std::int64_t Low = 476 * kUnitsPerMHz; // BandLow, in 10 Hz units
    std::int64_t High = 47799500;          // BandHigh, in 10 Hz units

    // The 80-channel band: a fixed plan the channel editors enforce.
    bool IsFixedPlan() const { return BandText == kFixedPlanBandText; }
    int MaxChannelNumber() const { return IsFixedPlan() ? 80 : 128; }
};

// The repeater channels of the fixed plan, 1..8 and 41..48: the only ones
// whose transmit frequency is offset from the receive frequency.
constexpr bool IsFixedPlanRepeater(int number) {
    return (number >= 1 && number <= 8) || (number >= 41 && number <= 48);
}

// Band edges from the band text: the low edge is its first three characters,
// the high edge the characters from the seventh up to the space before "MHz"
// (three characters when "MHz" is absent). A text that does not parse leaves
// an edge at 0.
void ParseBand(BandContext& band);
BandContext MakeBand(std::string_view bandText);

int BandIndexOf(std::string_view bandText);
std::string BandTextOf(int index);

} // namespace krv
