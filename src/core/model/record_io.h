#pragma once
// The record's 10958-byte disk form: one writer and one reader, both driven
// by the layout table.

#include <cstdint>
#include <span>
#include <vector>

#include "core/model/record.h"

namespace krv {

std::vector<std::uint8_t> SerialiseRecord(const CodeplugRecord& record);

// Reads the first kRecordSize bytes; false (and the record untouched) when
// fewer bytes are given.
bool ParseRecord(std::span<const std::uint8_t> bytes, CodeplugRecord& record);

} // namespace krv
