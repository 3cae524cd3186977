/*
 * Reads band edges out of a band text and maps band texts to and from their list index: 1 is the
 * fixed-plan band, 0 the wide band.
 */
#include "core/model/band.h"

#include "core/model/decimal.h"

namespace krv {
namespace {

std::int64_t EdgeOf(std::string_view text) {
    return ParseScaled(text, kFreqScale).value_or(0);
}

std::string_view Slice(std::string_view text, std::size_t from, std::size_t count) {
    // A text too short for the slice gives an empty view, and so an edge of 0, instead of reaching
    // substr past the end.
    if (from >= text.size()) {
        return {};
    }
    return text.substr(from, count);
}

} // namespace

void ParseBand(BandContext& band) {
    std::string_view text = band.BandText;
    band.Low = EdgeOf(Slice(text, 0, 3));
    auto mhz = text.find("MHz");
    // "476 - 477.995 MHz" has "MHz" at 14, so the slice from 6 takes 7 characters, "477.995".
    if (mhz != std::string_view::npos && mhz > 7) {
        band.High = EdgeOf(Slice(text, 6, mhz - 1 - 6));
    } else {
        band.High = EdgeOf(Slice(text, 6, 3));
    }
}

BandContext MakeBand(std::string_view bandText) {
    BandContext band;
    band.BandText = std::string(bandText);
    ParseBand(band);
    return band;
}

int BandIndexOf(std::string_view bandText) {
    return bandText == kFixedPlanBandText ? 1 : 0;
}

std::string BandTextOf(int index) {
    switch (index) {
    case 0:
        return std::string(kWideBandText);
    case 1:
        return std::string(kFixedPlanBandText);
    default:
        return {};
    }
}

} // namespace krv
