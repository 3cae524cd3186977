#pragma once
// This program's own version: the tag it writes into every file.

#include <string_view>

namespace krv {

inline constexpr std::string_view kProgramVersion = "Z100";

} // namespace krv
