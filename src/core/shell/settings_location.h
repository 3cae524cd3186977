#pragma once
// Where the settings files are read from and written to. A program folder
// that can be written (a build's dist folder, an unpacked copy) keeps them
// beside the program as always. An installed program folder is read-only for
// its users: the writable files then live per user, in the same layout under
// the user's data folder, and the first start copies them from the installed
// defaults. Nothing is ever written into an installed folder.

#include "core/shell/app_state.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace krv {

// A file of this name in the settings root marks an installation whose
// settings are per user even where its folders could be written (by root).
inline constexpr std::string_view kPerUserSettingsMarker = "settings-per-user";

// Whether the user may write into a folder; the platform answers, so tests
// can stand in a read-only folder.
using FolderWritable = std::function<bool(const std::filesystem::path&)>;

// True when the settings stay beside the program: the installation asks for
// no per-user settings and both its folders can be written.
bool SettingsBesideProgram(const Folders& installed, const FolderWritable& canWrite);

// The folders of a run from programDir. Per user, mysetup.ini goes to
// <userDataDir>/language/ and Setting.ini, BatchFun.ini and Habit.ini to
// <userDataDir>/<program folder name>/, so every installed program version
// has its own; a file missing there is copied from the installed one when
// that exists. Without a user data folder the settings stay beside the
// program.
Folders PlaceSettings(const std::filesystem::path& programDir,
                      const std::filesystem::path& userDataDir, const FolderWritable& canWrite);

} // namespace krv
