/*
 * Loads and stores the program's small settings files: a text profile read at start and partly
 * rewritten, single keys written later, and fixed-length binary records copied into or out of
 * AppState. LoadMySetup reads each key into the state, taking only values that parse as 16-bit
 * numbers, then writes back the keys it owns through WriteIfChanged. Binary records go through
 * ReadRecordFile, which creates a missing file and pads a short one with zeros, and
 * WriteRecordFile, which overwrites the leading bytes in place. Every path comes from
 * state.folders, so the folders must be set before any load or store.
 */
#include "core/shell/settings_files.h"

#include <fstream>
#include <system_error>

#include "core/files/ini_file.h"
#include "core/model/decimal.h"

namespace krv {
namespace {

// Every key of the profile, text or number, is kept in this one section.
constexpr std::string_view kSection = "language";

// A key's value as a 16-bit number, when it is one.
std::optional<std::int16_t> ReadNumber(const IniDocument& document, std::string_view key) {
    // A key that is missing, not a number or outside -32768..32767 gives nullopt and the caller
    // keeps its current value; "70000" is rejected rather than wrapped.
    auto value = ParseInt(ProfileValue(document, kSection, key));
    if (!value || *value < INT16_MIN || *value > INT16_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*value);
}

} // namespace

// LanguageId and LanguageFile can disagree after an unknown id, so the shown language must be
// taken from LanguageInUse, which goes by the file.
void SelectLanguage(AppState& state, std::int16_t id) {
    state.LanguageId = id;
    if (const Language* language = LanguageOfId(id)) {
        state.LanguageFile = std::string(language->file);
    }
}

const Language& LanguageInUse(const AppState& state) {
    return LanguageSpokenIn(state.LanguageFile);
}

void ChooseDefaultLanguage(AppState& state, bool systemIsChinese) {
    SelectLanguage(state, systemIsChinese ? kChineseId : kEnglishId);
    // SelectLanguage never touches LanguageApplied, so a language LoadMySetup picks later leaves
    // this field at the locale default.
    state.LanguageApplied = state.LanguageId;
}

void LoadMySetup(AppState& state) {
    const auto file = state.folders.MySetupFile();
    // The text as read is kept for WriteIfChanged to compare against; a missing file parses as an
    // empty document, leaving every default in place.
    const std::optional<std::string> before = ReadTextFile(file);
    IniDocument document(before.value_or(""));
    if (auto firstRun = ReadNumber(document, "IsFirstRun")) {
        state.IsFirstRun = *firstRun != 0;
    }
    if (auto port = ReadNumber(document, "comPort")) {
        state.ComPort = *port;
    }
    if (auto handshaking = ReadNumber(document, "Handshaking")) {
        state.Handshaking = *handshaking;
    }
    if (auto stopBit = ReadNumber(document, "StopBit")) {
        state.StopBit = *stopBit;
    }
    state.SerialTraceFile = ProfileValue(document, kSection, "SerialTrace");
    if (auto verify = ReadNumber(document, "VerifyAfterWrite")) {
        state.VerifyAfterWrite = *verify != 0;
    }
    if (auto keepCopy = ReadNumber(document, "KeepCopyBeforeWriting")) {
        state.KeepCopyBeforeWriting = *keepCopy != 0;
    }
    // On a first run the stored language is ignored so the locale default stands, and IsFirstRun
    // is stored as 0 while the state stays true for this run.
    if (state.IsFirstRun) {
        document.Set(kSection, "IsFirstRun", "0");
    } else if (auto language = ReadNumber(document, "CurrentLanguage")) {
        // An unknown number is kept and written back, but the text file
        // stays the one the system locale chose.
        SelectLanguage(state, *language);
    }
    // These two keys are always set, so a file lacking comPort gets the state's current port
    // written in.
    document.Set(kSection, "comPort", std::to_string(state.ComPort));
    document.Set(kSection, "CurrentLanguage", std::to_string(state.LanguageId));
    WriteIfChanged(file, before, document);
}

// Writes straight to the file, apart from LoadMySetup's document, and returns WriteProfileString's
// result.
bool StoreLanguage(const AppState& state) {
    return WriteProfileString(state.folders.MySetupFile(), kSection, "CurrentLanguage",
                              std::to_string(state.LanguageId));
}

bool StoreComPort(const AppState& state) {
    return WriteProfileString(state.folders.MySetupFile(), kSection, "comPort",
                              std::to_string(state.ComPort));
}

bool StoreSerialTrace(const AppState& state) {
    return WriteProfileString(state.folders.MySetupFile(), kSection, "SerialTrace",
                              state.SerialTraceFile);
}

bool StoreWriteSafeguards(const AppState& state) {
    const auto file = state.folders.MySetupFile();
    // && stops at the first failure: when VerifyAfterWrite cannot be written,
    // KeepCopyBeforeWriting is not attempted.
    return WriteProfileString(file, kSection, "VerifyAfterWrite",
                              state.VerifyAfterWrite ? "1" : "0") &&
           WriteProfileString(file, kSection, "KeepCopyBeforeWriting",
                              state.KeepCopyBeforeWriting ? "1" : "0");
}

std::optional<std::vector<std::uint8_t>> ReadRecordFile(const std::filesystem::path& path,
                                                        std::size_t length) {
    std::error_code error;
    // An error while checking, such as a folder that cannot be searched, fails the read rather
    // than trying to create the file.
    if (!std::filesystem::exists(path, error)) {
        if (error) {
            return std::nullopt;
        }
        // The empty file made here reads as zero bytes, giving an all-zero record.
        std::ofstream create(path, std::ios::binary);
        if (!create) {
            return std::nullopt;
        }
    }
    auto bytes = ReadFilePrefix(path, length);
    if (!bytes) {
        return std::nullopt;
    }
    // A length of 10 and a 4-byte file give those 4 bytes followed by 6 zeros.
    std::vector<std::uint8_t> record(length, 0); // bytes beyond the end read as 0
    std::copy(bytes->begin(), bytes->end(), record.begin());
    return record;
}

bool WriteRecordFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Record 1 of a random-access file: only its bytes are replaced, anything
    // after them stays.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    }
    if (!out) {
        return false;
    }
    // Nothing is truncated: a record shorter than the file leaves the file's later bytes as they
    // were.
    out.seekp(0);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

void LoadBinarySettings(AppState& state) {
    auto link = ReadRecordFile(state.folders.SettingFile(), kLinkSettingsSize);
    auto batch = ReadRecordFile(state.folders.BatchFunFile(), kBatchFunFlagsSize);
    // The two records succeed or fail together: a readable Setting.ini is dropped too when
    // BatchFun.ini cannot be read.
    if (!link || !batch) {
        state.LinkSettings.fill(0);
        state.BatchFunFlags = kDefaultBatchFunFlags;
        return;
    }
    std::copy(link->begin(), link->end(), state.LinkSettings.begin());
    std::copy(batch->begin(), batch->end(), state.BatchFunFlags.begin());
}

bool SaveLinkSettings(const AppState& state) {
    return WriteRecordFile(state.folders.SettingFile(), state.LinkSettings);
}

bool SaveBatchFunFlags(const AppState& state) {
    return WriteRecordFile(state.folders.BatchFunFile(), state.BatchFunFlags);
}

Habits LoadHabits(const std::filesystem::path& path) {
    auto bytes = ReadRecordFile(path, kHabitsSize);
    if (!bytes) {
        return {};
    }
    auto on = [&](std::size_t index) {
        // Each habit takes two bytes and either being nonzero counts as on; index 2 reads bytes 4
        // and 5.
        return ((*bytes)[2 * index] | (*bytes)[2 * index + 1]) != 0;
    };
    // The order must match the values array in SaveHabits.
    return Habits{on(0), on(1), on(2), on(3), on(4)};
}

bool SaveHabits(const std::filesystem::path& path, const Habits& habits) {
    const bool values[] = {habits.PastePromptOff, habits.PasteInsert, habits.DeletePromptOff,
                           habits.DeleteWholeChannel, habits.UseOffsetFrequency};
    std::array<std::uint8_t, kHabitsSize> bytes{};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // On is 0xFF in both bytes, the 16-bit -1; bytes past the fifth habit stay 0.
        bytes[2 * i] = bytes[2 * i + 1] = values[i] ? 0xFF : 0x00;
    }
    return WriteRecordFile(path, bytes);
}

void StoreHabits(AppState& state, const Habits& habits) {
    state.habits = habits;
    // The result of the write is not checked.
    SaveHabits(state.folders.HabitFile(), habits);
}

} // namespace krv
