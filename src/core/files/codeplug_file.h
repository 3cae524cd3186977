#pragma once
// Codeplug files: one 10958-byte record per .dat file. Reading checks the
// version tag first, so a file of another program version is handed over
// instead of misread; saving is atomic, so a failed save never leaves a
// half-written codeplug behind.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/notice.h"
#include "core/shell/app_context.h"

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

// Snapshot takes the working state (with its model and band) before a save.
void CommitToSnapshot(AppContext& context);
// Working takes the loaded state; model, band and ID code limit follow it.
void AfterLoad(AppContext& context);

// The whole record of a template replaces the codeplug; a failure keeps
// the codeplug silently.
bool LoadRecord(AppContext& context, const std::filesystem::path& path);
// The features of a file, keeping the current channels' count at 0 and the
// current model and band (the template fall-back).
FileResult OpenRecord(AppContext& context, const std::filesystem::path& path, Notifier* notifier);
// Opens state.CurrentFile as the codeplug being edited.
FileResult OpenFile(AppContext& context, Notifier* notifier);
// Writes the codeplug to state.CurrentFile.
FileResult SaveFile(AppContext& context, Notifier* notifier);

// Whether the codeplug differs from the state last loaded or saved. Channel
// entries are matched by number, so reordering is no change; bookkeeping
// fields (Invalid, Reserved38, IdCodeMax) and the version tag do not count.
bool IsDirty(const CodeplugRecord& working, const CodeplugRecord& snapshot);

// The record as a file holds it: nullopt when the file cannot be read or is
// shorter than a record.
std::optional<CodeplugRecord> ReadRecordFromFile(const std::filesystem::path& path);
// Writes the record (and any bytes the old file held beyond it) atomically.
bool WriteRecordToFile(const std::filesystem::path& path, const CodeplugRecord& record);

} // namespace krv
