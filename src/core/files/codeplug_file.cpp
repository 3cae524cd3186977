#include "core/files/codeplug_file.h"

#include "core/lang/message_ids.h"
#include "core/model/decimal.h"
#include "core/model/models.h"
#include "core/model/record_io.h"
#include "core/shell/ini_file.h"

namespace krv {
namespace {

// The version test every open goes through. bytes is what the file holds
// from its start (nullopt: no file, so no tag); the tag is the first four.
FileResult TestVersion(const VersionTable& versions, const std::optional<std::string>& bytes,
                       Notifier* notifier) {
    const std::string tag = bytes ? bytes->substr(0, 4) : std::string();
    if (!IsValidVersionTag(tag)) {
        Tell(notifier, Notice{msg::InvalidVersionTag, {}, NoticeIcon::None});
        return {FileOutcome::InvalidTag, tag};
    }
    if (!versions.IsPaired(kProgramVersion, tag)) {
        return {FileOutcome::OtherVersion, tag};
    }
    return {};
}

// The record in a file's first bytes; a file shorter than a record is not a
// codeplug.
std::optional<CodeplugRecord> RecordFromBytes(const std::optional<std::string>& bytes) {
    if (!bytes || bytes->size() != kRecordSize) {
        return std::nullopt;
    }
    CodeplugRecord record;
    ParseRecord(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
                record);
    return record;
}

void ClampChannelCount(CodeplugRecord& record) {
    record.ChannelCount = static_cast<std::int16_t>(record.UsedCount());
}

} // namespace

bool IsValidVersionTag(std::string_view tag) {
    std::string trimmed = TrimField(tag);
    return trimmed.size() == 4 && (trimmed[0] == 'V' || trimmed[0] == 'Z') &&
           IsNumber(std::string_view(trimmed).substr(1));
}

std::optional<CodeplugRecord> ReadRecordFromFile(const std::filesystem::path& path) {
    return RecordFromBytes(ReadFilePrefix(path, kRecordSize));
}

bool WriteRecordToFile(const std::filesystem::path& path, const CodeplugRecord& record) {
    // Bytes beyond the record in an existing longer file stay where they are.
    std::vector<std::uint8_t> bytes = SerialiseRecord(record);
    if (auto old = ReadTextFile(path); old && old->size() > kRecordSize) {
        bytes.insert(bytes.end(), old->begin() + static_cast<std::ptrdiff_t>(kRecordSize), old->end());
    }
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void CommitToSnapshot(AppContext& context) {
    StoreModelInfo(context);
    context.codeplug.CopyWorkingToSnapshot();
}

void AfterLoad(AppContext& context) {
    context.codeplug.CopySnapshotToWorking();
    ApplyModelInfo(context);
    ApplyIdCodeLimit(context.codeplug.Working);
}

bool LoadRecord(AppContext& context, const std::filesystem::path& path) {
    auto record = ReadRecordFromFile(path);
    if (!record) {
        CommitToSnapshot(context);
        return false;
    }
    ClampChannelCount(*record);
    context.codeplug.Snapshot = *record;
    AfterLoad(context);
    return true;
}

namespace {

// The version test, then record 1 into Snapshot with this program's tag; the
// caller adjusts what it keeps of the current codeplug and runs AfterLoad.
FileResult ReadForOpen(AppContext& context, const std::filesystem::path& path, Notifier* notifier) {
    const auto bytes = ReadFilePrefix(path, kRecordSize);
    FileResult tested = TestVersion(context.versions, bytes, notifier);
    if (!tested.Ok()) {
        return tested;
    }
    auto record = RecordFromBytes(bytes);
    if (!record) {
        Tell(notifier, Notice{msg::FileReadError, {}, NoticeIcon::None});
        return {FileOutcome::ReadFailed, tested.tag};
    }
    ClampChannelCount(*record);
    context.codeplug.Snapshot = *record;
    context.codeplug.Snapshot.VersionTag = kProgramVersion;
    return {};
}

} // namespace

FileResult OpenRecord(AppContext& context, const std::filesystem::path& path, Notifier* notifier) {
    FileResult result = ReadForOpen(context, path, notifier);
    if (result.Ok()) {
        // The file's features only: no channels, and the current model and band stay.
        context.codeplug.Snapshot.ChannelCount = 0;
        context.codeplug.Snapshot.Model = context.codeplug.Working.Model;
        AfterLoad(context);
    }
    return result;
}

FileResult OpenFile(AppContext& context, Notifier* notifier) {
    FileResult result = ReadForOpen(context, context.state.CurrentFile, notifier);
    if (result.Ok()) {
        AfterLoad(context);
        context.state.Untitled = false;
    }
    return result;
}

FileResult SaveFile(AppContext& context, Notifier* notifier) {
    CommitToSnapshot(context);
    if (!WriteRecordToFile(context.state.CurrentFile, context.codeplug.Snapshot)) {
        Tell(notifier, Notice{msg::FileReadError, {}, NoticeIcon::None});
        return {FileOutcome::WriteFailed, {}};
    }
    context.state.Untitled = false;
    return {};
}

namespace {

bool SameChannel(const ChannelEntry& a, const ChannelEntry& b) {
    // Every field but Invalid, Reserved38 and IdCodeMax; texts trimmed.
    return a.Number == b.Number && a.RxFreq.Trimmed() == b.RxFreq.Trimmed() && a.Duplex == b.Duplex &&
           a.Offset.Trimmed() == b.Offset.Trimmed() && a.RxTone == b.RxTone && a.TxTone == b.TxTone &&
           a.RxStep625 == b.RxStep625 && a.TxStep625 == b.TxStep625 && a.Scramble == b.Scramble &&
           a.BusyLock == b.BusyLock && a.ReverseMode == b.ReverseMode && a.TxInhibit == b.TxInhibit &&
           a.Talkaround == b.Talkaround && a.PttId == b.PttId && a.Whisper == b.Whisper &&
           a.Bandwidth == b.Bandwidth && a.OptSignal == b.OptSignal && a.Compander == b.Compander &&
           a.Reverse == b.Reverse && a.TxPower == b.TxPower && a.AutoDialMemory == b.AutoDialMemory &&
           a.ScanSkip == b.ScanSkip && a.Name.Trimmed() == b.Name.Trimmed() &&
           a.IdCode.Trimmed() == b.IdCode.Trimmed() && a.SignalRelation == b.SignalRelation;
}

bool SameOptFeat(const OptFeatBlock& a, const OptFeatBlock& b) {
    OptFeatBlock left = a;
    OptFeatBlock right = b;
    left.PowerOnText = a.PowerOnText.Trimmed();
    right.PowerOnText = b.PowerOnText.Trimmed();
    return left == right;
}

bool SameCode(const DtmfCode& a, const DtmfCode& b) {
    return a.Length == b.Length && a.Digits.Trimmed() == b.Digits.Trimmed();
}

} // namespace

bool IsDirty(const CodeplugRecord& working, const CodeplugRecord& snapshot) {
    if (working.ChannelCount != snapshot.ChannelCount) {
        return true;
    }
    for (int i = 0; i < snapshot.UsedCount(); ++i) {
        const ChannelEntry& saved = snapshot.Channels[static_cast<std::size_t>(i)];
        const ChannelEntry* current = &working.Channels[static_cast<std::size_t>(i)];
        if (current->Number != saved.Number) {
            int index = FindChannel(working, saved.Number);
            if (index < 0) {
                return true;
            }
            current = &working.Channels[static_cast<std::size_t>(index)];
        }
        if (!SameChannel(*current, saved)) {
            return true;
        }
    }
    if (!(working.Model == snapshot.Model)) {
        return true;
    }
    for (std::size_t k = 0; k < working.EmbMsg.size(); ++k) {
        if (working.EmbMsg[k].Trimmed() != snapshot.EmbMsg[k].Trimmed()) {
            return true;
        }
    }
    for (std::size_t k = 0; k < working.FmPresets.size(); ++k) {
        if (working.FmPresets[k].Empty != snapshot.FmPresets[k].Empty ||
            working.FmPresets[k].Freq.Trimmed() != snapshot.FmPresets[k].Freq.Trimmed()) {
            return true;
        }
    }
    if (!SameOptFeat(working.OptFeat, snapshot.OptFeat)) {
        return true;
    }
    for (std::size_t k = 0; k < working.TestFreqs.size(); ++k) {
        if (working.TestFreqs[k].RxFreq.Trimmed() != snapshot.TestFreqs[k].RxFreq.Trimmed() ||
            working.TestFreqs[k].TxFreq.Trimmed() != snapshot.TestFreqs[k].TxFreq.Trimmed()) {
            return true;
        }
    }
    if (working.Dtmf.Settings != snapshot.Dtmf.Settings) {
        return true;
    }
    for (std::size_t k = 0; k < working.Dtmf.SpecialCode.size(); ++k) {
        if (!SameCode(working.Dtmf.SpecialCode[k], snapshot.Dtmf.SpecialCode[k])) {
            return true;
        }
    }
    for (std::size_t k = 0; k < working.Dtmf.AutoDial.size(); ++k) {
        if (!SameCode(working.Dtmf.AutoDial[k], snapshot.Dtmf.AutoDial[k])) {
            return true;
        }
    }
    return working.Keys != snapshot.Keys || working.Scan != snapshot.Scan || working.Alert != snapshot.Alert;
}

} // namespace krv
