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
    // Where the writable settings live when not beside the program (an
    // installed, read-only program): see settings_location.h. Empty: beside it.
    std::filesystem::path UserSettingsRoot;
    std::filesystem::path UserProgramDir;

    std::filesystem::path LanguageDir() const { return ProgramDir / "language"; }
    std::filesystem::path MySetupFile() const {
        return WritableRoot() / "language" / "mysetup.ini";
    }
    std::filesystem::path VersionFile() const { return SettingsRoot / "Version.ini"; }
    std::filesystem::path SettingFile() const { return WritableProgramDir() / "Setting.ini"; }
    std::filesystem::path BatchFunFile() const { return WritableProgramDir() / "BatchFun.ini"; }
    std::filesystem::path HabitFile() const { return WritableProgramDir() / "Habit.ini"; }
    std::filesystem::path InitDir() const { return ProgramDir / "Init"; }
    std::filesystem::path WritableRoot() const {
        return UserSettingsRoot.empty() ? SettingsRoot : UserSettingsRoot;
    }
    std::filesystem::path WritableProgramDir() const {
        return UserProgramDir.empty() ? ProgramDir : UserProgramDir;
    }
};

// The parent folder of a folder; a path with no parent is used unchanged.
std::filesystem::path SettingsRootOf(const std::filesystem::path& programDir);
Folders MakeFolders(const std::filesystem::path& programDir);

} // namespace krv
