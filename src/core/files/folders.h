#pragma once
// Where the program's files are: the program folder holds the program, its
// language files, templates and binary settings; its parent, the settings
// root, holds mysetup.ini and Version.ini. Folders are always passed in,
// never looked up, so tests run against folders of their own.

#include <filesystem>

namespace krv {

struct Folders {
    std::filesystem::path ProgramDir;   // holds the program, its language files and templates
    std::filesystem::path SettingsRoot; // the program folder's parent: mysetup.ini, Version.ini

    std::filesystem::path LanguageDir() const { return ProgramDir / "language"; }
    std::filesystem::path MySetupFile() const { return SettingsRoot / "language" / "mysetup.ini"; }
    std::filesystem::path VersionFile() const { return SettingsRoot / "Version.ini"; }
    std::filesystem::path SettingFile() const { return ProgramDir / "Setting.ini"; }
    std::filesystem::path BatchFunFile() const { return ProgramDir / "BatchFun.ini"; }
    std::filesystem::path HabitFile() const { return ProgramDir / "Habit.ini"; }
    std::filesystem::path InitDir() const { return ProgramDir / "Init"; }
};

// The parent folder of a folder; a path with no parent is used unchanged.
std::filesystem::path SettingsRootOf(const std::filesystem::path& programDir);
Folders MakeFolders(const std::filesystem::path& programDir);

} // namespace krv
