#pragma once
// Everything process-wide in one place: the application state, the codeplug's
// two records and the message catalogue. The desktop program and the
// command-line tool each hold one; windows receive it, never a global.

#include <functional>

#include "core/factory/test_data.h"
#include "core/lang/messages.h"
#include "core/model/radio_info.h"
#include "core/model/record.h"
#include "core/shell/app_state.h"
#include "core/versions/version_table.h"

namespace krv {

struct AppContext {
    AppState state;
    Codeplug codeplug;
    MessageCatalog messages;
    VersionTable versions;
    RadioInfoRecord radioInfo;
    // The factory test data of the codeplug being edited (test-data mode only).
    factory::TestDataState factory;
    // Today's date in the user's short date format and the month (1..12),
    // for the radio information defaults; core reads no clock itself.
    std::function<std::pair<std::string, int>()> today = [] {
        return std::pair<std::string, int>{"", 1};
    };

    explicit AppContext(const std::filesystem::path& programDir)
        : AppContext(MakeFolders(programDir)) {}
    // Folders as PlaceSettings chose them for an installed program.
    explicit AppContext(const Folders& folders) {
        state.folders = folders;
        messages.SetLanguageDir(state.folders.LanguageDir());
        messages.SetLanguageFile(state.LanguageFile);
    }
    std::string Text(int id) const { return messages.GetMessage(id); }
    // After the language changed in the state, lookups follow it.
    void SyncLanguage() { messages.SetLanguageFile(state.LanguageFile); }
};

} // namespace krv
