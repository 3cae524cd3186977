#pragma once
// The codeplug being edited and its files: opening checks the version tag
// first, so a file of another program version is handed over instead of
// misread; the document's model and band follow what was loaded.

#include <filesystem>

#include "core/files/codeplug_file.h"
#include "core/notice.h"
#include "core/shell/app_context.h"

namespace krv {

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
// Writes the codeplug to state.CurrentFile; in test-data mode its companion
// follows. A companion that cannot be written is reported naming it (the
// codeplug is saved all the same, and the document stays changed).
FileResult SaveFile(AppContext& context, Notifier* notifier);

// The document has no file of its own yet (a new codeplug, what a read
// brought): it is shown as "new.dat", and Save asks for a file name rather
// than writing over the file it came from.
void MakeUntitled(AppState& state);

// What a finished read does to the codeplug, in the program and the tool
// alike, after the radio's values went into it: it becomes an untitled
// document, and its keys are stored as the key window stores them (which the
// program opens after a read), so both save the same bytes.
void FinishRead(AppContext& context);

// Whether the document differs from what was last loaded or saved: the
// codeplug and, in test-data mode, the test data.
bool DocumentIsDirty(const AppContext& context);

} // namespace krv
