#include "core/shell/document_file.h"

#include "core/features/keys.h"
#include "core/files/file_error.h"
#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "core/model/record_io.h"
#include "core/shell/new_codeplug.h"

namespace krv {
namespace {

// In test-data mode the companion of a loaded codeplug file, when there is
// one, becomes the snapshot's test data; otherwise they stay as they were.
void LoadCompanion(AppContext& context, const std::filesystem::path& path) {
    if (!context.factory.TestDataMode) {
        return;
    }
    if (const auto companion = factory::CompanionPath(path)) {
        factory::LoadTestFile(context.factory, *companion, context.factory.TestDataSnapshot);
    }
}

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

} // namespace

void CommitToSnapshot(AppContext& context) {
    StoreModelInfo(context);
    if (context.factory.TestDataMode) {
        context.factory.TestDataSnapshot = context.factory.TestData;
    }
    context.codeplug.CopyWorkingToSnapshot();
}

void AfterLoad(AppContext& context) {
    if (context.factory.TestDataMode) {
        context.factory.TestData = context.factory.TestDataSnapshot;
    }
    context.codeplug.CopySnapshotToWorking();
    ApplyModelInfo(context);
    ApplyIdCodeLimit(context.codeplug.Working);
}

void MakeUntitled(AppState& state) {
    state.CurrentFile = std::string(kUntitledFile);
    state.Untitled = true;
}

void FinishRead(AppContext& context) {
    MakeUntitled(context.state);
    NormaliseKeys(context.codeplug.Working);
}

bool LoadRecord(AppContext& context, const std::filesystem::path& path) {
    auto record = ReadRecordFromFile(path);
    if (!record) {
        CommitToSnapshot(context);
        return false;
    }
    ClampChannelCount(*record);
    context.codeplug.Snapshot = *record;
    LoadCompanion(context, path);
    AfterLoad(context);
    return true;
}

namespace {

// The version test, then record 1 into Snapshot with this program's tag; the
// caller adjusts what it keeps of the current codeplug and runs AfterLoad.
FileResult ReadForOpen(AppContext& context, const std::filesystem::path& path, Notifier* notifier) {
    std::error_code error;
    const auto bytes = ReadFilePrefix(path, kRecordSize, &error);
    std::error_code ignored;
    if (!bytes && std::filesystem::exists(path, ignored)) {
        // There is a file, but it cannot be read (a folder, no permission):
        // that is a read failure, not a file of the wrong kind.
        Tell(notifier, FileErrorNotice(path, error));
        return {FileOutcome::ReadFailed, {}};
    }
    FileResult tested = TestVersion(context.versions, bytes, notifier);
    if (!tested.Ok()) {
        return tested;
    }
    auto record = RecordFromBytes(bytes);
    if (!record) {
        Tell(notifier, FileErrorNotice(path, MakeFileError(FileProblem::TooShort)));
        return {FileOutcome::ReadFailed, tested.tag};
    }
    ClampChannelCount(*record);
    context.codeplug.Snapshot = *record;
    context.codeplug.Snapshot.VersionTag = kProgramVersion;
    LoadCompanion(context, path);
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
    // The snapshot is what the disk holds: if the write fails it must stay
    // as it was, so the document is still marked as changed and no later
    // Exit, New or Open drops the edits without asking.
    const CodeplugRecord onDisk = context.codeplug.Snapshot;
    const factory::TestDataBytes testDataOnDisk = context.factory.TestDataSnapshot;
    CommitToSnapshot(context);
    if (std::error_code error;
        !WriteRecordToFile(context.state.CurrentFile, context.codeplug.Snapshot, &error)) {
        context.codeplug.Snapshot = onDisk;
        context.factory.TestDataSnapshot = testDataOnDisk;
        Tell(notifier, FileErrorNotice(context.state.CurrentFile, error));
        return {FileOutcome::WriteFailed, {}};
    }
    context.state.Untitled = false;
    if (context.factory.TestDataMode) {
        const auto companion = factory::CompanionPath(context.state.CurrentFile);
        if (companion &&
            !factory::SaveTestFile(context.factory, *companion, context.factory.TestDataSnapshot)) {
            // The adjustment values are not on disk: say so, and keep them
            // counted as unsaved.
            context.factory.TestDataSnapshot = testDataOnDisk;
            Tell(notifier,
                 Notice{msg::TestDataSaveFailed, {}, NoticeIcon::Critical, {companion->string()}});
            return {FileOutcome::WriteFailed, {}};
        }
    }
    return {};
}

bool DocumentIsDirty(const AppContext& context) {
    if (IsDirty(context.codeplug.Working, context.codeplug.Snapshot)) {
        return true;
    }
    return context.factory.TestDataMode &&
           context.factory.TestData != context.factory.TestDataSnapshot;
}

} // namespace krv
