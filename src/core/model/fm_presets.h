#pragma once
// FM broadcast presets: the radio tunes 76 to 108 MHz in 50 kHz steps, so a
// typed frequency is brought onto that raster before it is stored.

#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

// A text becomes a frequency 76..108 MHz on the 50 kHz raster, formatted
// "000.00000"; "" stays "".
std::string CheckRadioFre(std::string_view text);
// The nearest 50 kHz step, in units of 0.01 MHz.
std::int64_t StepRadio(std::int64_t hundredths);
// The stored eight digits of a checked preset text ("" stays "").
std::string GetSaveRadioFreData(std::string_view text);

} // namespace krv
