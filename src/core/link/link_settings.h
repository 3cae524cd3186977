#pragma once
// The four link-setting bytes of Setting.ini. A read fills the ones still 0
// from the radio's option bits, so the program remembers what the radio
// offers.

#include <array>
#include <cstddef>
#include <cstdint>

namespace krv {

inline constexpr std::size_t kLinkSettingsSize = 4;
using LinkSettingsBytes = std::array<std::uint8_t, kLinkSettingsSize>;

} // namespace krv
