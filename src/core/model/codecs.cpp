/*
 * Converts channel fields between stored digits and the texts the editors show. Frequencies are
 * eight digits, three before the MHz point and five after; offsets are seven, two before and five
 * after; in between, values are 10 Hz units. Duplex 1 means minus, 2 plus.
 */
#include "core/model/codecs.h"

#include <cstdlib>

#include "core/lang/message_ids.h"
#include "core/model/decimal.h"

namespace krv {
namespace {

// 9999999 units, 99.99999 MHz, is the most two integer digits can hold, which keeps the padding in
// DeriveOffset from going negative.
constexpr std::int64_t kOffsetLimit = 100 * kUnitsPerMHz - 1; // offsets stay below 100 MHz

std::optional<std::int64_t> Units(std::string_view text) {
    return ParseScaled(text, kFreqScale);
}

std::string Left(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, std::min(count, text.size())));
}

} // namespace

// Parses a whole number; empty, unparseable or out-of-int text gives the fallback rather than
// wrapping.
int ParseIntOr(std::string_view text, int fallback) {
    if (text.empty()) {
        return fallback;
    }
    auto units = ParseScaled(text, 0);
    if (!units || *units > INT32_MAX || *units < INT32_MIN) {
        return fallback;
    }
    return static_cast<int>(*units);
}

std::string FormatFreq(std::int64_t units) {
    return FormatScaled(units, kFreqScale, 5);
}

// Joins the first three characters with the fraction, then cuts or zero-pads to eight: "476.125"
// becomes "47612500". Non-numeric text is replaced by the band's low edge.
std::string FreqToDigits(std::string_view text, const BandContext& band) {
    if (text.empty()) {
        return {};
    }
    std::string source(text);
    if (!IsNumber(source)) {
        source = FormatShortest(band.Low, kFreqScale);
    }
    std::string digits;
    auto point = source.find('.');
    if (point == std::string::npos) {
        digits = source;
    } else {
        digits = Left(source, 3) + source.substr(point + 1);
    }
    digits = Left(digits, 8);
    digits.resize(8, '0');
    return digits;
}

std::optional<std::int64_t> DigitsToUnits(std::string_view digits) {
    std::string trimmed = TrimField(digits);
    // "FFFFFFFF" marks an erased field; like blank or non-numeric digits it gives no frequency.
    // Otherwise the point returns after the third digit.
    if (trimmed.empty() || trimmed == "FFFFFFFF" || !IsNumber(trimmed)) {
        return std::nullopt;
    }
    std::string text = Left(trimmed, 3) + "." + (trimmed.size() > 3 ? trimmed.substr(3) : "");
    return Units(text);
}

std::string DigitsToFreq(std::string_view digits, const BandContext& band, Notifier* notifier) {
    std::string trimmed = TrimField(digits);
    if (trimmed.empty() || trimmed == "FFFFFFFF") {
        return {};
    }
    if (auto units = DigitsToUnits(trimmed)) {
        return FormatFreq(*units);
    }
    Tell(notifier, Notice{0, std::string(kNotNumericText), NoticeIcon::None});
    return FormatShortest(band.Low, kFreqScale);
}

// "0075000" reads as 00.75000 MHz, 75000 units; blank or non-numeric digits count as zero, and the
// result is never negative.
std::int64_t OffsetUnits(std::string_view offsetDigits) {
    std::string digits = TrimField(offsetDigits);
    if (digits.empty() || !IsNumber(digits)) {
        digits = "0000000";
    }
    // Two digits before the point, five after; a damaged shorter field is
    // read as if padded on the left.
    if (digits.size() < 7) {
        digits.insert(0, 7 - digits.size(), '0');
    }
    std::string text = digits.substr(0, 2) + "." + digits.substr(digits.size() - 5);
    return std::llabs(Units(text).value_or(0));
}

std::string OffsetToText(std::string_view offsetDigits, int duplex) {
    std::string sign = duplex == 1 ? "-" : duplex == 2 ? "+" : "";
    return sign + FormatFreq(OffsetUnits(offsetDigits));
}

// Receive 476.42500 with offset "0075000" and duplex 2 gives 477.17500; a blank receive field
// leaves the column blank.
std::string TxColumnText(std::string_view rxDigits, std::string_view offsetDigits, int duplex,
                         bool showOffset, const BandContext& band, Notifier* notifier) {
    std::int64_t offset = OffsetUnits(offsetDigits);
    if (showOffset) {
        return FormatFreq(offset);
    }
    std::string rxText = DigitsToFreq(rxDigits, band, notifier);
    if (rxText.empty()) {
        return {};
    }
    std::int64_t rx = Units(rxText).value_or(0);
    std::int64_t tx = rx;
    if (duplex == 1) {
        tx = rx - offset;
    } else if (duplex == 2) {
        tx = rx + offset;
    }
    return FormatFreq(std::llabs(tx));
}

// In offset view the typed sign picks the duplex; otherwise the difference from receive does,
// 477.17500 against 476.42500 giving duplex 2 and "0075000". Unusable input sets duplex 0 but
// keeps the current offset.
std::string DeriveOffset(std::string_view rxDigits, std::string_view entered, bool showOffset,
                         std::string_view currentOffsetDigits, std::uint8_t& duplex,
                         const BandContext& band, Notifier* notifier) {
    std::int64_t magnitude = OffsetUnits(currentOffsetDigits);
    std::string rxText = DigitsToFreq(rxDigits, band, notifier);
    auto rx = Units(rxText);
    auto value = Units(entered);
    if (rxText.empty() || entered.empty() || !rx || !value) {
        duplex = 0;
    } else if (showOffset) {
        std::string_view t = entered;
        while (!t.empty() && t.front() == ' ') {
            t.remove_prefix(1);
        }
        duplex = t.starts_with('-') ? 1 : t.starts_with('+') ? 2 : 0;
        magnitude = std::llabs(*value);
    } else {
        std::int64_t difference = *value - *rx;
        if (difference > 0) {
            duplex = 2;
            magnitude = difference;
        } else if (difference < 0) {
            duplex = 1;
            magnitude = -difference;
        } else {
            duplex = 0;
        }
    }
    magnitude = std::min(magnitude, kOffsetLimit);
    std::string text = FormatScaled(magnitude, kFreqScale, 5);
    text.insert(0, 8 - text.size(), '0'); // "00.00000"
    return text.substr(0, 2) + text.substr(3, 5);
}

// Below Low gives Low, above High gives High, unparseable text gives Low; only these corrections
// warn, and only when warn is set.
std::string BandCheck(std::string_view value, bool warn, const BandContext& band,
                      Notifier* notifier) {
    auto units = Units(value);
    std::int64_t result = band.Low;
    bool corrected = true;
    if (units) {
        if (*units < band.Low) {
            result = band.Low;
        } else if (*units > band.High) {
            result = band.High;
        } else {
            result = *units;
            corrected = false;
        }
    }
    if (corrected && warn) {
        Tell(notifier, Notice{msg::FrequencyOutOfBand, {}, NoticeIcon::Warning});
    }
    return FormatFreq(result);
}

// A distance from Low that is a multiple of 500 units (5 kHz) keeps the 5 kHz step, a multiple of
// 625 selects 6.25 kHz, anything else is cut to the 5 kHz grid: with Low 476 MHz, 476.12600 leaves
// 100 for both and becomes 476.12500.
void SnapToRaster(ChannelEntry& entry, const BandContext& band, Notifier* notifier) {
    auto rx = DigitsToUnits(entry.RxFreq.Trimmed());
    if (!rx) {
        return;
    }
    std::int64_t d = *rx;
    const std::int64_t fromLow = d - band.Low;
    const std::int64_t r5 = fromLow % 500;
    const std::int64_t r6 = fromLow % 625;
    if (r5 == 0) {
        entry.RxStep625 = 0;
    } else if (r6 == 0) {
        entry.RxStep625 = 1;
    } else {
        d -= r5;
        entry.RxStep625 = 0;
    }
    entry.RxFreq = FreqToDigits(FormatShortest(d, kFreqScale), band);

    // The offset is snapped on its own, not measured from the band edge.
    std::int64_t o = OffsetUnits(entry.Offset.Trimmed());
    const std::int64_t o5 = o % 500;
    const std::int64_t o6 = o % 625;
    if (o5 == 0) {
        entry.TxStep625 = 0;
    } else if (o6 == 0) {
        entry.TxStep625 = 1;
    } else {
        o -= o5;
        entry.TxStep625 = 0;
    }
    // Passing the snapped offset through DeriveOffset in offset view rewrites it as seven digits
    // and keeps the sign as the duplex.
    std::string sign = entry.Duplex == 1 ? "-" : entry.Duplex == 2 ? "+" : "";
    std::string offsetText = sign + FormatFreq(o);
    entry.Offset = DeriveOffset(entry.RxFreq.Raw(), offsetText, true, entry.Offset.Raw(),
                                entry.Duplex, band, notifier);
}

std::string DuplexToText(int duplex, const BandContext& band) {
    if (duplex == 2) {
        return "+";
    }
    // On the fixed-plan band a stored minus shows as "Off".
    if (duplex == 1 && !band.IsFixedPlan()) {
        return "-";
    }
    return "Off";
}

std::uint8_t DuplexFromText(std::string_view text) {
    if (text == "-") {
        return 1;
    }
    if (text == "+") {
        return 2;
    }
    return 0;
}

const std::vector<std::string> kCtcssTones = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

// Position 0 is off, 1 to 50 the CTCSS tones, from 51 the DCS codes and from 563 up the same codes
// inverted, each as three octal digits: position 70 is code 19, "D023N".
std::string ToneText(int position, std::string_view offText) {
    if (position == 0) {
        return std::string(offText);
    }
    if (position >= 1 && position <= 50) {
        return kCtcssTones[static_cast<std::size_t>(position - 1)];
    }
    if (position < 51 || position >= kToneListSize) {
        return {};
    }
    const bool inverted = position >= 563;
    const int code = position - (inverted ? 563 : 51);
    std::string text = "D";
    text += static_cast<char>('0' + code / 64);
    text += static_cast<char>('0' + (code / 8) % 8);
    text += static_cast<char>('0' + code % 8);
    text += inverted ? 'I' : 'N';
    return text;
}

std::vector<std::string> ToneList(std::string_view offText) {
    std::vector<std::string> items;
    items.reserve(kToneListSize);
    for (int position = 0; position < kToneListSize; ++position) {
        items.push_back(ToneText(position, offText));
    }
    return items;
}

} // namespace krv
