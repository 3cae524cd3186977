#pragma once
// Conversions between the record's compact stored forms (frequency digits,
// offset digits, duplex bytes, tone codes) and what the windows show and
// accept. Pure functions of their arguments and the band, except that a few
// report a notice (a corrected frequency, unreadable stored digits).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/band.h"
#include "core/model/record.h"
#include "core/notice.h"

namespace krv {

// The text shown for stored digits that are not a number.
inline constexpr std::string_view kNotNumericText = "Not IsNumeric";

// The text as an integer when it is a non-empty number, else the default.
int ParseIntOr(std::string_view text, int fallback);

// "#0.00000" of a frequency in 10 Hz units.
std::string FormatFreq(std::int64_t units);

// Frequency text (MHz) to the eight stored digits; "" stays "". A text that
// is not a number stands for the band's lower edge. Digits beyond the fifth
// decimal are dropped, not rounded.
std::string FreqToDigits(std::string_view text, const BandContext& band);

// Stored digits to "#0.00000"; "" and "FFFFFFFF" give "". Digits that are not
// a number are reported ("Not IsNumeric") and give the lower band edge.
std::string DigitsToFreq(std::string_view digits, const BandContext& band, Notifier* notifier);

// Stored frequency digits in 10 Hz units, when they are a number.
std::optional<std::int64_t> DigitsToUnits(std::string_view digits);

// Offset magnitude of stored offset digits in 10 Hz units (0 when empty or
// not a number).
std::int64_t OffsetUnits(std::string_view offsetDigits);

// The signed offset text: "-" for duplex 1, "+" for duplex 2, then "#0.00000".
std::string OffsetToText(std::string_view offsetDigits, int duplex);

// The transmit column: the transmit frequency, or with showOffset the offset
// magnitude; never signed.
std::string TxColumnText(std::string_view rxDigits, std::string_view offsetDigits, int duplex,
                         bool showOffset, const BandContext& band, Notifier* notifier);

// New offset digits from an entered transmit frequency (or, with showOffset,
// an entered signed offset); sets the duplex. An entry equal to the receive
// frequency makes the channel simplex but keeps the stored magnitude.
std::string DeriveOffset(std::string_view rxDigits, std::string_view entered, bool showOffset,
                         std::string_view currentOffsetDigits, std::uint8_t& duplex,
                         const BandContext& band, Notifier* notifier);

// The value as a frequency inside the band, "#0.00000"; out-of-band and
// non-numeric values are corrected, with message 9021 when warn is set.
std::string BandCheck(std::string_view value, bool warn, const BandContext& band,
                      Notifier* notifier);

// Puts the receive frequency on the 5 kHz raster counted from the band's
// lower edge (or keeps it on the 6.25 kHz raster) and the offset on the
// raster counted from 0, and sets RxStep625 / TxStep625.
void SnapToRaster(ChannelEntry& entry, const BandContext& band, Notifier* notifier);

// Duplex texts: "Off", "-", "+"; the 80-channel band offers no minus, so a
// stored 1 shows as "Off" there.
std::string DuplexToText(int duplex, const BandContext& band);
std::uint8_t DuplexFromText(std::string_view text);

// The 50 CTCSS tones in Hz, as written ("67.0" .. "254.1").
extern const std::vector<std::string> kCtcssTones;
inline constexpr int kToneListSize = 1075;

// The tone list item at a position (= tone code): the window's "off" text,
// a CTCSS tone, or a DCS code D000N..D777N / D000I..D777I. Positions outside
// the list give "".
std::string ToneText(int position, std::string_view offText);
std::vector<std::string> ToneList(std::string_view offText);

} // namespace krv
