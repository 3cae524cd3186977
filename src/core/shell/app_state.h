#pragma once
// Process-wide application state: what the settings files say, the band of
// the codeplug being edited, the document's file name, and the folders the
// program runs from. Folders are always passed in, never looked up, so tests
// run against folders of their own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/model/band.h"

namespace krv {

inline constexpr std::string_view kEnglishFile = "english.ini";
inline constexpr std::string_view kChineseFile = "chinese.ini";
inline constexpr std::size_t kLinkSettingsSize = 4;
inline constexpr std::size_t kBatchFunFlagsSize = 21;
inline constexpr std::size_t kHabitsSize = 10;

using LinkSettingsBytes = std::array<std::uint8_t, kLinkSettingsSize>;
using BatchFunBytes = std::array<std::uint8_t, kBatchFunFlagsSize>;

// Used when Setting.ini or BatchFun.ini cannot be read.
inline constexpr BatchFunBytes kDefaultBatchFunFlags = {1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1,
                                                        1, 0, 0, 1, 1, 1, 1, 1, 1, 1};

// The five editing habits; on disk each is a 16-bit boolean (0 / -1).
struct Habits {
    bool PastePromptOff = false;
    bool PasteInsert = false;
    bool DeletePromptOff = false;
    bool DeleteWholeChannel = false;
    bool UseOffsetFrequency = false;
    bool operator==(const Habits&) const = default;
};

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

struct AppState {
    Folders folders;

    std::int16_t LanguageId = 1;
    std::string LanguageFile{kEnglishFile};
    std::int16_t LanguageApplied = 1;
    std::int16_t ComPort = 1;
    std::int16_t Handshaking = 0;
    std::int16_t StopBit = 0;
    bool IsFirstRun = true;

    std::string ModelWord{kModelWord};
    BandContext Band; // BandText, BandLow, BandHigh

    bool IsNt60 = false;
    bool HelpEnabled = false;
    bool PrintEnabled = false;

    LinkSettingsBytes LinkSettings{};
    BatchFunBytes BatchFunFlags = kDefaultBatchFunFlags;
    Habits habits;

    // The radio password the user typed; kept for the run, never stored.
    std::string EnteredPassword;

    std::string CurrentFile = "new.dat";
    bool Untitled = true;
};

} // namespace krv
