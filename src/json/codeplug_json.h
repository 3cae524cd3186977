#pragma once
// The codeplug record as one JSON object, field by field under the record's
// own names, so dealers can diff, script and rebuild codeplugs. Texts carry
// the stored bytes exactly (padding and NULs included), one character per
// byte (U+0000..U+00FF); numbers are integers.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/model/record.h"

namespace krv {

nlohmann::ordered_json RecordToJson(const CodeplugRecord& record);

struct JsonError {
    std::string key;    // where: "Channels[3].RxFreq"
    std::string reason; // what: "missing", "text longer than 8 characters", ...
};

// Reads a record from JSON. ChannelCount is taken as given, and Channels
// must hold exactly the entries it puts in use (the count kept inside
// 0..128, as the record reads it); they fill slots 0... The bytes of the
// other slots come from UnusedChannelSlots (hex, written only when they are
// not all zero), else they are zero. Returns false with the first error found.
bool RecordFromJson(const nlohmann::json& json, CodeplugRecord& record, JsonError& error);

// Parses text first; a syntax error is reported at key "(document)".
bool RecordFromJsonText(std::string_view text, CodeplugRecord& record, JsonError& error);

} // namespace krv
