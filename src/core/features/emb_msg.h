#pragma once
// The embedded message's four lines: a line shorter than 16 characters is
// stored with a NUL after its text, so spaces typed at its end survive.

#include "core/model/record.h"

#include <string>
#include <string_view>

namespace krv {

inline constexpr int kEmbMsgLines = 4;
inline constexpr int kEmbMsgLineLength = 16;

// The text a line's box shows.
std::string EmbMsgShown(const FixedText<16>& line);
// A box's text in the stored form: 16 characters as they are, a shorter
// text followed by a NUL and spaces.
FixedText<16> EmbMsgStored(std::string_view text);

// What opening the window stores: each line that shows text is stored again
// in the stored form; an empty-looking line stays as it is. Returns whether
// a line changed.
bool OpenEmbMsg(CodeplugRecord& record);

} // namespace krv
