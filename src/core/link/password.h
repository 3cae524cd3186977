#pragma once
// The radio's programming password: up to four characters in bytes 12..15
// of the block at 0x1420. A transfer goes on only when the password the user
// entered in this run matches it; it is never sent to the radio and never
// stored in a file.

#include "core/link/frames.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace krv::link {

// The radio's password in a received block: bytes 12..15 up to the first
// 0x00 or 0xFF, trailing blanks removed. Empty when the radio has none.
std::string RadioPassword(std::span<const std::uint8_t, kBlockLength> block);

// A radio without a password matches anything; otherwise the entered
// password must be the same, letter case included.
bool PasswordMatches(std::span<const std::uint8_t, kBlockLength> block,
                     std::string_view enteredPassword);

// What the password window keeps of a typed text: cut at the first NUL,
// trailing blanks removed.
std::string CleanEnteredPassword(std::string_view typed);

} // namespace krv::link
