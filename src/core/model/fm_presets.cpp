/*
 * Brings a typed FM preset frequency into 76..108 MHz on the 50 kHz raster, counted in 0.01 MHz
 * units. It then turns the checked "000.00000" text into the stored digits that
 * GetSaveRadioFreData produces.
 */
#include "core/model/fm_presets.h"

#include <algorithm>

#include "core/model/decimal.h"

namespace krv {

std::int64_t StepRadio(std::int64_t hundredths) {
    // 10437 has remainder 2 and goes down to 10435; 10438 goes up to 10440.
    const std::int64_t r = hundredths % 5;
    return r <= 2 ? hundredths - r : hundredths - r + 5;
}

std::string CheckRadioFre(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // Text that is not a number becomes 76 MHz.
    std::int64_t hundredths = 7600;
    if (auto value = ParseScaled(text, 2)) {
        if (*value < 7600) {
            hundredths = 7600;
        } else if (*value > 10800) {
            hundredths = 10800;
        } else {
            hundredths = StepRadio(*value);
        }
    }
    std::string formatted = FormatScaled(hundredths, 2, 5);
    // "76.00000" is padded to "076.00000".
    formatted.insert(0, 9 - std::min<std::size_t>(formatted.size(), 9), '0'); // "000.00000"
    return formatted;
}

std::string GetSaveRadioFreData(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // The point is removed: "076.00000" becomes "07600000".
    std::string s = IsNumber(text) ? std::string(text) : std::string("76");
    auto point = s.find('.');
    if (point == std::string::npos) {
        return s;
    }
    return s.substr(0, point) + s.substr(point + 1);
}

} // namespace krv
