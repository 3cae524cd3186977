#pragma once
// The codeplug record: the program's whole model of one radio's programmable
// data. Its 10958-byte disk form is fixed by the files dealers already keep,
// so the layout (record_layout.h) must be reproduced byte for byte.

#include <array>
#include <cstdint>

#include "core/model/fixed_text.h"

namespace krv {

inline constexpr int kMaxChannels = 128;
inline constexpr int kFmPresetCount = 20;
inline constexpr int kTestFreqCount = 11;
inline constexpr std::size_t kRecordSize = 10958;

struct ChannelEntry {
    std::int16_t Number = 0;
    std::int16_t Invalid = 0;
    FixedText<8> RxFreq;
    std::uint8_t Duplex = 0;
    FixedText<7> Offset;
    std::int16_t RxTone = 0;
    std::int16_t TxTone = 0;
    std::int16_t RxStep625 = 0;
    std::int16_t TxStep625 = 0;
    std::int16_t Scramble = 0;
    std::int16_t BusyLock = 0;
    std::int16_t ReverseMode = 0;
    std::int16_t TxInhibit = 0;
    std::int16_t Talkaround = 0;
    std::int16_t Reserved38 = 0;
    std::int16_t PttId = 0;
    std::int16_t Whisper = 0;
    std::int16_t Bandwidth = 0;
    std::int16_t OptSignal = 0;
    std::int16_t Compander = 0;
    std::int16_t Reverse = 0;
    std::int16_t TxPower = 0;
    std::int16_t AutoDialMemory = 0;
    std::int16_t ScanSkip = 0;
    FixedText<6> Name;
    FixedText<10> IdCode;
    std::int16_t IdCodeMax = 0;
    std::int16_t SignalRelation = 0;
    bool operator==(const ChannelEntry&) const = default;
};

struct FmPreset {
    std::int16_t Empty = 0;
    FixedText<8> Freq;
    bool operator==(const FmPreset&) const = default;
};

struct TestFreq {
    FixedText<8> RxFreq;
    FixedText<8> TxFreq;
    bool operator==(const TestFreq&) const = default;
};

struct ModelInfo {
    FixedText<7> ModelName;
    std::int16_t Band = 0;
    bool operator==(const ModelInfo&) const = default;
};

struct OptFeatBlock {
    std::int16_t Step = 0;
    std::int16_t SquelchLevel = 0;
    std::int16_t PriorityChannel = 0;
    std::int16_t ChannelDisplayMode = 0;
    std::int16_t ScreenColour = 0;
    std::int16_t Backlight = 0;
    std::int16_t BatterySave = 0;
    std::int16_t CtcssTailMode = 0;
    std::int16_t VoicePrompt = 0;
    std::int16_t KeyBeep = 0;
    std::int16_t BeepVolume = 0;
    std::int16_t Reserved22 = 0;
    std::int16_t VoxTone = 0;
    std::int16_t PowerOnDisplay = 0;
    std::int16_t WiredClone = 0;
    std::int16_t FactoryTestMode = 0;
    std::int16_t Whisper = 0;
    std::int16_t NoSignalTailElim = 0;
    std::int16_t UhfWorkMode = 0;
    std::int16_t FmWorkMode = 0;
    std::int16_t ScanMode = 0;
    std::int16_t FmRadio = 0;
    std::int16_t ScramblerFreq = 0;
    std::int16_t UhfWorkChannel = 0;
    std::int16_t FmWorkChannel = 0;
    std::int16_t TotSeconds = 0;
    std::int16_t ScanPause = 0;
    std::int16_t TotPreAlert = 0;
    std::int16_t TotRekey = 0;
    std::int16_t TotReset = 0;
    std::int16_t VoxEnable = 0;
    std::int16_t VoxLevel = 0;
    std::int16_t VoxDelay = 0;
    std::int16_t ProhibitReset = 0;
    FixedText<12> PowerOnText;
    std::int16_t ChannelLock = 0;
    std::int16_t AlarmSwitch = 0;
    std::int16_t DirectChannel1 = 0;
    std::int16_t DirectChannel2 = 0;
    bool operator==(const OptFeatBlock&) const = default;
};

struct DtmfCode {
    std::int16_t Length = 0;
    FixedText<16> Digits;
    bool operator==(const DtmfCode&) const = default;
};

struct DtmfBlock {
    std::array<std::int16_t, 12> Settings{};
    std::array<DtmfCode, 4> SpecialCode{};
    std::array<DtmfCode, 16> AutoDial{};
    bool operator==(const DtmfBlock&) const = default;
};

struct CodeplugRecord {
    FixedText<4> VersionTag;
    std::int16_t ChannelCount = 0;
    std::array<ChannelEntry, kMaxChannels> Channels{};
    std::array<FmPreset, kFmPresetCount> FmPresets{};
    std::array<TestFreq, kTestFreqCount> TestFreqs{};
    ModelInfo Model;
    OptFeatBlock OptFeat;
    DtmfBlock Dtmf;
    std::array<FixedText<16>, 4> EmbMsg{};
    std::array<std::int16_t, 13> Keys{};
    std::array<std::uint8_t, 9> Alert{};
    std::array<std::uint8_t, 12> Scan{};
    bool operator==(const CodeplugRecord&) const = default;

    // Entries 0..ChannelCount-1, with a count from a damaged file kept inside
    // the table.
    int UsedCount() const;
};

// An entry carries a receive frequency: its stored digits are neither blank
// nor the "FFFFFFFF" of erased memory.
bool HasRxFrequency(const ChannelEntry& entry);

// Index of the first entry in use that carries the channel number, or -1.
int FindChannel(const CodeplugRecord& record, int number);

// A channel exists when an entry in use carries it, is valid and has a
// receive frequency.
bool ChannelExists(const CodeplugRecord& record, int number);

// The record's two instances: the codeplug being edited and the state last
// loaded or saved, against which the dirty check compares.
struct Codeplug {
    CodeplugRecord Working;
    CodeplugRecord Snapshot;
    void CopyWorkingToSnapshot() { Snapshot = Working; }
    void CopySnapshotToWorking() { Working = Snapshot; }
};

// The ID code length the DTMF settings call for: 3 when entry 6 is set, else 10.
int IdCodeLimit(const CodeplugRecord& record);

// After a load every entry in use takes that limit, and an ID code longer
// than three digits becomes "000" when the limit is 3. Returns whether any
// entry changed.
bool ApplyIdCodeLimit(CodeplugRecord& record);

} // namespace krv
