#pragma once
// A copy of what the radio holds, kept before it is written over: the
// radio's part of the codeplug read into a new codeplug, saved as an
// ordinary codeplug file that Open reads.

#include "core/link/radio_image.h"
#include "core/model/record.h"
#include "core/shell/app_context.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace krv {

// The record a read of this radio image saves when it goes into a new
// codeplug of the current model and band: the template's channels and
// settings, the radio's values over them, the keys as the key window
// normalises them. The context itself is left as it is.
CodeplugRecord CodeplugReadIntoNew(const AppContext& context, const link::RadioMemory& memory);

// Saves that record to path atomically; false when it cannot be written.
bool SaveRadioCopy(const AppContext& context, const link::RadioMemory& memory,
                   const std::filesystem::path& path);

// The file name of a copy: the time it was taken ("20261213-064512") and
// the radio's serial number, which keeps only letters, digits, '-' and '_'
// ("unknown" when nothing is left), so no serial number leaves the folder.
std::string RadioCopyName(std::string_view timeText, std::string_view serialNumber);

} // namespace krv
