#include "core/shell/settings_location.h"

#include "core/files/ini_file.h"

#include <system_error>

namespace krv {
namespace {

// The program folder's own name, whether or not the path ends in a slash.
std::filesystem::path FolderName(const std::filesystem::path& folder) {
    return (folder / "").parent_path().filename();
}

// First start: the user's copy of a settings file is made from the installed
// one. An existing copy is the user's and stays; a default that is missing
// or unreadable is left for the reader's own defaults.
void CopyDefault(const std::filesystem::path& installed, const std::filesystem::path& user) {
    std::error_code error;
    if (std::filesystem::exists(user, error) || error) {
        return;
    }
    std::filesystem::create_directories(user.parent_path(), error);
    if (error || !std::filesystem::is_regular_file(installed, error)) {
        return;
    }
    // Copied by content: the user's file gets the user's permissions, never
    // the read-only ones of the installed default.
    if (auto bytes = ReadTextFile(installed)) {
        WriteFileAtomically(user, *bytes);
    }
}

} // namespace

bool SettingsBesideProgram(const Folders& installed, const FolderWritable& canWrite) {
    std::error_code error;
    if (std::filesystem::exists(installed.SettingsRoot / kPerUserSettingsMarker, error)) {
        return false;
    }
    return canWrite(installed.ProgramDir) && canWrite(installed.SettingsRoot);
}

Folders PlaceSettings(const std::filesystem::path& programDir,
                      const std::filesystem::path& userDataDir, const FolderWritable& canWrite) {
    const Folders installed = MakeFolders(programDir);
    if (userDataDir.empty() || SettingsBesideProgram(installed, canWrite)) {
        return installed;
    }
    Folders folders = installed;
    folders.UserSettingsRoot = userDataDir;
    folders.UserProgramDir = userDataDir / FolderName(programDir);
    CopyDefault(installed.MySetupFile(), folders.MySetupFile());
    CopyDefault(installed.SettingFile(), folders.SettingFile());
    CopyDefault(installed.BatchFunFile(), folders.BatchFunFile());
    CopyDefault(installed.HabitFile(), folders.HabitFile());
    return folders;
}

} // namespace krv
