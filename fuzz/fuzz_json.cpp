// Any text as the JSON form of a codeplug: either a record or a named error.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/record_io.h"
#include "json/codeplug_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    krv::CodeplugRecord record;
    krv::JsonError error;
    if (krv::RecordFromJsonText(std::string_view(reinterpret_cast<const char*>(data), size), record,
                                error)) {
        krv::SerialiseRecord(record);
    }
    return 0;
}
