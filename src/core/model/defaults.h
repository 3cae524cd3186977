#pragma once
// The built-in defaults of a new codeplug: what every block holds before the
// model's template, if there is one, overrides it.

#include <string_view>

#include "core/model/record.h"

namespace krv {

// The receive frequency of the one channel a fresh channel table gets.
inline constexpr std::string_view kDefaultChannelFreq = "476.98750";

// The built-in defaults of the feature blocks, presets and test frequencies.
void ApplyFeatureDefaults(CodeplugRecord& record);
void ApplyPresetAndTestDefaults(CodeplugRecord& record);

} // namespace krv
