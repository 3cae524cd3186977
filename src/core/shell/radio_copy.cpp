/*
 * Builds the codeplug a radio image makes when read into a new document, and saves it as an
 * ordinary file named from a time and a sanitised serial number.
 */
#include "core/shell/radio_copy.h"

#include "core/features/keys.h"
#include "core/files/codeplug_file.h"
#include "core/shell/document_file.h"
#include "core/shell/new_codeplug.h"

namespace krv {

CodeplugRecord CodeplugReadIntoNew(const AppContext& context, const link::RadioMemory& memory) {
    // Works on a copy so the caller's context is untouched; InitNewCodeplug first supplies the
    // defaults and template that the image then overwrites.
    AppContext scratch = context;
    InitNewCodeplug(scratch, nullptr);
    link::DecodeImage(memory, scratch.codeplug.Working);
    NormaliseKeys(scratch.codeplug.Working);
    // As a save stamps it: the model and band go into the record.
    CommitToSnapshot(scratch);
    return scratch.codeplug.Snapshot;
}

bool SaveRadioCopy(const AppContext& context, const link::RadioMemory& memory,
                   const std::filesystem::path& path) {
    return WriteRecordToFile(path, CodeplugReadIntoNew(context, memory));
}

std::string RadioCopyName(std::string_view timeText, std::string_view serialNumber) {
    std::string serial;
    for (const char c : serialNumber) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        serial.push_back(plain ? c : '_');
    }
    if (serial.find_first_not_of('_') == std::string::npos) {
        serial = "unknown";
    }
    return std::string(timeText) + "_" + serial + ".dat";
}

} // namespace krv
