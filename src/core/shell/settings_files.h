#pragma once
// The small settings files beside the program: mysetup.ini (language and
// port), Setting.ini (what the link learnt from the radio), BatchFun.ini
// (which field groups batch set-up applies) and Habit.ini (editing habits).
// The last three are single fixed-length binary records despite their names.

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/shell/app_state.h"

namespace krv {

// LanguageId becomes id and LanguageFile its text file; a number no
// language stands for is kept (and written back) while the text file stays.
void SelectLanguage(AppState& state, std::int16_t id);
// The language the texts are shown in (the help file follows it).
const Language& LanguageInUse(const AppState& state);

// The language default from the system locale: Chinese on a zh_CN system.
void ChooseDefaultLanguage(AppState& state, bool systemIsChinese);

// Reads section "language" of mysetup.ini into the state and writes back
// IsFirstRun (on first run), comPort and CurrentLanguage. A missing file or
// key keeps the defaults.
void LoadMySetup(AppState& state);

// Writes key "CurrentLanguage" (the language window) or "comPort" (the port
// window). Returns false when the file cannot be written.
bool StoreLanguage(const AppState& state);
bool StoreComPort(const AppState& state);
// Writes key "SerialTrace": the trace file the Settings menu chose, or "".
bool StoreSerialTrace(const AppState& state);
// Writes keys "VerifyAfterWrite" and "KeepCopyBeforeWriting" (1 on, 0 off).
bool StoreWriteSafeguards(const AppState& state);

// A fixed-length binary record: the file is created empty when missing and
// bytes beyond its end read as 0; nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadRecordFile(const std::filesystem::path& path,
                                                        std::size_t length);
bool WriteRecordFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Setting.ini into LinkSettings, BatchFun.ini into BatchFunFlags; if either
// fails, LinkSettings is all 0 and BatchFunFlags takes its defaults.
void LoadBinarySettings(AppState& state);
bool SaveLinkSettings(const AppState& state);
bool SaveBatchFunFlags(const AppState& state);

// Habit.ini: five 16-bit little-endian booleans, 0 off and -1 on. A file
// that cannot be read leaves every habit off.
Habits LoadHabits(const std::filesystem::path& path);
bool SaveHabits(const std::filesystem::path& path, const Habits& habits);

// Keeps changed habits for the run and writes Habit.ini at once. A write
// that fails is ignored: the habits stay changed until the program ends.
void StoreHabits(AppState& state, const Habits& habits);

} // namespace krv
