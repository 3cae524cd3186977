#pragma once
// Codeplug files: one 10958-byte record per .dat file. Saving is atomic, so a
// failed save never leaves a half-written codeplug behind; reading never
// trusts a file further than a record.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/model/record.h"

namespace krv {

enum class FileOutcome {
    Done,         // loaded or saved
    InvalidTag,   // not a codeplug file (message 9065 was shown)
    OtherVersion, // a file of another program version: the caller asks the version question
    ReadFailed,   // message 9002 (except for a template load)
    WriteFailed,  // message 9002
};

struct FileResult {
    FileOutcome outcome = FileOutcome::Done;
    std::string tag; // the file's version tag, for the version question
    bool Ok() const { return outcome == FileOutcome::Done; }
};

// Four characters after trimming, "V" or "Z" first, the last three a number.
bool IsValidVersionTag(std::string_view tag);

// Whether the codeplug differs from the state last loaded or saved. Channel
// entries are matched by number, so reordering is no change; bookkeeping
// fields (Invalid, Reserved38, IdCodeMax) and the version tag do not count.
bool IsDirty(const CodeplugRecord& working, const CodeplugRecord& snapshot);

// The record in a file's first bytes (nullopt: no file); a file shorter than
// a record is not a codeplug.
std::optional<CodeplugRecord> RecordFromBytes(const std::optional<std::string>& bytes);
// A ChannelCount outside the table is clamped into it before the record is edited.
void ClampChannelCount(CodeplugRecord& record);
// The record as a file holds it: nullopt when the file cannot be read or is
// shorter than a record.
// On a failure, error (when given) holds the reason.
std::optional<CodeplugRecord> ReadRecordFromFile(const std::filesystem::path& path,
                                                 std::error_code* error = nullptr);
// Writes the record (and any bytes the old file held beyond it) atomically;
// on a failure, error (when given) holds the reason.
bool WriteRecordToFile(const std::filesystem::path& path, const CodeplugRecord& record,
                       std::error_code* error = nullptr);

} // namespace krv
