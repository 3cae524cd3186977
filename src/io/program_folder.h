#pragma once
// Where the program runs from: its files (language files, templates,
// settings defaults) are found from the executable's own folder; an installed
// copy keeps the user's settings in the user's data folder.

#include <QString>
#include <filesystem>

#include "core/shell/app_state.h"

namespace krv::io {

std::filesystem::path ProgramFolder();

// $XDG_DATA_HOME/krv26t, or ~/.local/share/krv26t when that is unset (or not
// an absolute path); empty when there is no home folder either.
std::filesystem::path UserDataFolder();
// The user may create and replace files in the folder.
bool FolderIsWritable(const std::filesystem::path& folder);
// The folders of a run from programDir, settings placed for this user.
Folders RunFolders(const std::filesystem::path& programDir);
std::filesystem::path ToPath(const QString& text);
QString FromPath(const std::filesystem::path& path);

// True when the system locale is Chinese (PRC), the language default.
bool SystemIsChinese();

// The operating system answered the version query (uname on Linux).
bool OsQuerySucceeded();

} // namespace krv::io
