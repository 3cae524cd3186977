#pragma once
// Process-wide application state: what the settings files say, the band of
// the codeplug being edited, the document's file name, and the folders the
// program runs from. Folders are always passed in, never looked up, so tests
// run against folders of their own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/files/folders.h"
#include "core/lang/languages.h"
#include "core/link/link_settings.h"
#include "core/model/band.h"

namespace krv {

// The name an untitled document is shown under and Save offers first.
inline constexpr std::string_view kUntitledFile = "new.dat";
inline constexpr std::size_t kBatchFunFlagsSize = 21;
inline constexpr std::size_t kHabitsSize = 10;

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

struct AppState {
    Folders folders;

    std::int16_t LanguageId = kEnglishId;
    std::string LanguageFile{kEnglishFile};
    std::int16_t LanguageApplied = kEnglishId;
    std::int16_t ComPort = 1;
    std::int16_t Handshaking = 0;
    std::int16_t StopBit = 0;
    // The serial trace of the transfers goes to this file; "" when off.
    std::string SerialTraceFile;
    // A write reads the radio back and compares; a write first keeps a copy
    // of what the radio holds. Both off unless the Settings menu turned them on.
    bool VerifyAfterWrite = false;
    bool KeepCopyBeforeWriting = false;
    bool IsFirstRun = true;

    std::string ModelWord{kModelWord};
    BandContext Band; // BandText, BandLow, BandHigh

    bool HelpEnabled = false;
    bool PrintEnabled = false;
    // The computer is a factory workstation: the memory hex tool is offered.
    bool FactoryWorkstation = false;

    LinkSettingsBytes LinkSettings{};
    BatchFunBytes BatchFunFlags = kDefaultBatchFunFlags;
    Habits habits;

    // The radio password the user typed; kept for the run, never stored.
    std::string EnteredPassword;

    std::string CurrentFile{kUntitledFile};
    bool Untitled = true;
};

} // namespace krv
