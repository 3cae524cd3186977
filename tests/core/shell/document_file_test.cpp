/*
 * Tests opening and saving codeplug files with OpenFile and SaveFile against a temporary install.
 * The FileStore fixture starts each test from a new codeplug with a CollectingNotifier, writes
 * serialised records with optional trailing bytes, and opens a file by setting CurrentFile before
 * the call. The tests cover the version tag check that comes before any loading, read and write
 * failures and their notices, the clamping of ChannelCount, trailing bytes kept across a save, and
 * which changes IsDirty counts.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "core/lang/message_ids.h"
#include "core/model/record_io.h"
#include "core/shell/document_file.h"
#include "core/shell/new_codeplug.h"
#include "support/core_fixture.h"

namespace krv {
namespace {

class FileStore : public ::testing::Test {
  protected:
    test::CoreContext ctx;
    CollectingNotifier notifier;

    // Each test begins from the same new codeplug, so Working is a known baseline.
    void SetUp() override { InitNewCodeplug(*ctx, &notifier); }

    // The record's exact bytes are written, then extra is appended unchanged.
    std::filesystem::path WriteCodeplug(const std::string& name, const CodeplugRecord& record,
                                        std::string_view extra = {}) {
        auto path = ctx.File(name);
        auto bytes = SerialiseRecord(record);
        test::TempInstall::Write(path,
                                 std::string(bytes.begin(), bytes.end()) + std::string(extra));
        return path;
    }
    // Copies the current Working and marks it with Scan[2] = 7, so a load can be told apart from
    // no load.
    CodeplugRecord Sample(std::string_view tag) {
        CodeplugRecord record = ctx->codeplug.Working;
        record.VersionTag = tag;
        record.Scan[2] = 7;
        return record;
    }
    // OpenFile reads the path from state.CurrentFile, so the path has to be set before the call.
    FileResult Open(const std::filesystem::path& path) {
        ctx->state.CurrentFile = path.string();
        return OpenFile(*ctx, &notifier);
    }
};

TEST_F(FileStore, VersionTagsAreTestedBeforeAnythingLoads) {
    // Malformed tags give InvalidTag with one notice, well-formed tags absent from the table give
    // OtherVersion and return the tag, and paired tags load.
    ctx->versions = VersionTable({{"Z100", "Z100"}, {"Z100", "Z099"}, {"V102", "V200"}});
    struct Case {
        std::string tag;
        FileOutcome outcome;
    } cases[] = {{"V1  ", FileOutcome::InvalidTag},   {"V1A0", FileOutcome::InvalidTag},
                 {"v100", FileOutcome::InvalidTag},   {"X100", FileOutcome::InvalidTag},
                 {"V200", FileOutcome::OtherVersion}, {"V1.0", FileOutcome::OtherVersion},
                 {"Z100", FileOutcome::Done},         {"Z099", FileOutcome::Done}};
    for (const Case& c : cases) {
        notifier.notices.clear();
        const CodeplugRecord before = ctx->codeplug.Working;
        FileResult result = Open(WriteCodeplug("tag.dat", Sample(c.tag)));
        EXPECT_EQ(result.outcome, c.outcome) << c.tag;
        // A paired tag is replaced by Z100, the Scan marker arrives, and the document stops being
        // untitled.
        if (c.outcome == FileOutcome::Done) {
            // A paired file becomes a codeplug of this program.
            EXPECT_EQ(ctx->codeplug.Working.VersionTag.Raw(), "Z100") << c.tag;
            EXPECT_EQ(ctx->codeplug.Working.Scan[2], 7);
            EXPECT_FALSE(ctx->state.Untitled);
        } else {
            // Any outcome other than Done leaves Working exactly as it was.
            EXPECT_EQ(ctx->codeplug.Working, before) << c.tag << ": nothing may load";
        }
        if (c.outcome == FileOutcome::InvalidTag) {
            ASSERT_EQ(notifier.notices.size(), 1u);
            EXPECT_EQ(notifier.notices[0].messageId, msg::InvalidVersionTag);
        }
        if (c.outcome == FileOutcome::OtherVersion) {
            EXPECT_EQ(result.tag, c.tag);
        }
    }
}

TEST_F(FileStore, UnreadableFilesLoadNothing) {
    const CodeplugRecord before = ctx->codeplug.Working;
    // A missing file has no tag; a short file is no codeplug.
    EXPECT_EQ(Open(ctx.File("missing.dat")).outcome, FileOutcome::InvalidTag);
    test::TempInstall::Write(ctx.File("short.dat"), "Z100 and a little more");
    notifier.notices.clear();
    // A short file gives ReadFailed with one FileReadError notice; Working is unchanged and the
    // document stays untitled.
    EXPECT_EQ(Open(ctx.File("short.dat")).outcome, FileOutcome::ReadFailed);
    ASSERT_EQ(notifier.notices.size(), 1u);
    EXPECT_EQ(notifier.notices[0].messageId, msg::FileReadError);
    EXPECT_EQ(ctx->codeplug.Working, before);
    EXPECT_TRUE(ctx->state.Untitled);
}

TEST_F(FileStore, DamagedChannelCountIsClampedIntoTheTable) {
    // -5 clamps to 0 and 300 to 128.
    for (std::int16_t count : {std::int16_t{-5}, std::int16_t{300}}) {
        CodeplugRecord record = Sample("Z100");
        record.ChannelCount = count;
        ASSERT_TRUE(Open(WriteCodeplug("count.dat", record)).Ok());
        EXPECT_EQ(ctx->codeplug.Working.ChannelCount, count < 0 ? 0 : 128);
    }
}

TEST_F(FileStore, SavingKeepsBytesBeyondTheRecordAndLoadsReadRecordOne) {
    // Thirteen trailing bytes follow the record.
    auto path = WriteCodeplug("long.dat", Sample("Z100"), "TRAILING DATA");
    ASSERT_TRUE(Open(path).Ok());
    ctx->codeplug.Working.Alert[0] = 3;
    ASSERT_TRUE(SaveFile(*ctx, &notifier).Ok());
    const std::string bytes = test::TempInstall::Read(path);
    // The save writes the record and keeps the 13 bytes after it; reopening reads only the first
    // kRecordSize bytes, and afterwards the document is not dirty.
    EXPECT_EQ(bytes.size(), kRecordSize + 13);
    EXPECT_EQ(bytes.substr(kRecordSize), "TRAILING DATA");
    ASSERT_TRUE(Open(path).Ok());
    EXPECT_EQ(ctx->codeplug.Working.Alert[0], 3);
    EXPECT_FALSE(IsDirty(ctx->codeplug.Working, ctx->codeplug.Snapshot));
}

TEST_F(FileStore, AFailedSaveLeavesTheOldFileWhole) {
    auto path = WriteCodeplug("keep.dat", Sample("Z100"));
    const std::string original = test::TempInstall::Read(path);
    ASSERT_TRUE(Open(path).Ok());
    ctx->codeplug.Working.Alert[0] = 9;

    // The disk refuses to take more than a few kilobytes, part-way through
    // the write, as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &tight);
    FileResult result = SaveFile(*ctx, &notifier);
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(result.outcome, FileOutcome::WriteFailed);
    ASSERT_FALSE(notifier.notices.empty());
    // A write failure is reported with FileReadError, its arguments being the path and the
    // system's error text.
    EXPECT_EQ(notifier.notices.back().messageId, msg::FileReadError);
    // The reason is the system's, from the write that failed.
    EXPECT_EQ(notifier.notices.back().arguments,
              (std::vector<std::string>{path.string(), "File too large"}));
    EXPECT_EQ(test::TempInstall::Read(path), original);
    // No file whose name contains keep.dat. may be left beside the original.
    for (const auto& entry : std::filesystem::directory_iterator(ctx.install.Root())) {
        EXPECT_EQ(entry.path().filename().string().find("keep.dat."), std::string::npos)
            << entry.path();
    }
    // The edit is not on disk, so the document still counts as changed and
    // the next Exit, New or Open asks before dropping it.
    EXPECT_EQ(ctx->codeplug.Working.Alert[0], 9);
    EXPECT_TRUE(IsDirty(ctx->codeplug.Working, ctx->codeplug.Snapshot));
}

// A file that is there but cannot be read is a read failure (9002); only a
// missing file, or one whose tag is wrong, is "not a codeplug" (9065).
TEST_F(FileStore, AFileThatExistsButCannotBeReadIsAReadFailure) {
    // A directory named folder.dat exists but cannot be read as a file.
    std::filesystem::create_directory(ctx.File("folder.dat"));
    test::TempInstall::Write(ctx.File("short.dat"), "Z100 and a little more");
    struct Case {
        std::filesystem::path path;
        FileOutcome outcome;
        int messageId;
        const char* reason; // a read failure names the file and why
    } cases[] = {
        {ctx.File("folder.dat"), FileOutcome::ReadFailed, msg::FileReadError, "Is a directory"},
        {ctx.File("short.dat"), FileOutcome::ReadFailed, msg::FileReadError,
         "Too short for a codeplug"},
        {ctx.File("missing.dat"), FileOutcome::InvalidTag, msg::InvalidVersionTag, nullptr}};
    for (const Case& c : cases) {
        notifier.notices.clear();
        EXPECT_EQ(Open(c.path).outcome, c.outcome) << c.path;
        ASSERT_EQ(notifier.notices.size(), 1u) << c.path;
        EXPECT_EQ(notifier.notices[0].messageId, c.messageId) << c.path;
        // A read failure carries the path and reason both as arguments and as one "path: reason"
        // line.
        if (c.reason != nullptr) {
            EXPECT_EQ(notifier.notices[0].arguments,
                      (std::vector<std::string>{c.path.string(), c.reason}));
            EXPECT_EQ(notifier.notices[0].lines,
                      std::vector<std::string>{c.path.string() + ": " + c.reason});
        }
    }
}

TEST_F(FileStore, DirtyCheckComparesWhatUsersChange) {
    // A two-channel snapshot is the baseline; each case changes a copy of it.
    Codeplug& codeplug = ctx->codeplug;
    codeplug.Working.ChannelCount = 2;
    codeplug.Working.Channels[1] = codeplug.Working.Channels[0];
    codeplug.Working.Channels[1].Number = 2;
    codeplug.Working.Channels[1].Name = "TWO";
    codeplug.CopyWorkingToSnapshot();

    struct Case {
        const char* what;
        void (*change)(CodeplugRecord&);
        bool dirty;
    } cases[] = {
        {"entries reordered", [](CodeplugRecord& r) { std::swap(r.Channels[0], r.Channels[1]); },
         false},
        {"IdCodeMax", [](CodeplugRecord& r) { r.Channels[0].IdCodeMax = 3; }, false},
        {"Invalid", [](CodeplugRecord& r) { r.Channels[0].Invalid = 1; }, false},
        {"trailing blanks", [](CodeplugRecord& r) { r.Channels[1].Name = std::string("TWO\0", 4); },
         false},
        {"version tag", [](CodeplugRecord& r) { r.VersionTag = "V101"; }, false},
        {"unused slot", [](CodeplugRecord& r) { r.Channels[5].Name = "X"; }, false},
        {"scan", [](CodeplugRecord& r) { r.Scan[0] = 1; }, true},
        {"alert", [](CodeplugRecord& r) { r.Alert[8] = 1; }, true},
        {"channel name", [](CodeplugRecord& r) { r.Channels[1].Name = "TW0"; }, true},
        {"channel count", [](CodeplugRecord& r) { r.ChannelCount = 1; }, true},
        {"renumbered", [](CodeplugRecord& r) { r.Channels[1].Number = 3; }, true},
        {"model name", [](CodeplugRecord& r) { r.Model.ModelName = std::string("KRV26T\0", 7); },
         true},
        {"power-on text", [](CodeplugRecord& r) { r.OptFeat.PowerOnText = "HELLO"; }, true},
        {"auto-dial", [](CodeplugRecord& r) { r.Dtmf.AutoDial[3].Length = 2; }, true},
        {"FM preset", [](CodeplugRecord& r) { r.FmPresets[4].Empty = 0; }, true},
        {"test frequency", [](CodeplugRecord& r) { r.TestFreqs[10].RxFreq = "1"; }, true},
        {"keys", [](CodeplugRecord& r) { r.Keys[12] = 5; }, true},
        {"embedded message", [](CodeplugRecord& r) { r.EmbMsg[0] = "HI"; }, true},
    };
    for (const Case& c : cases) {
        // Each case starts from the snapshot, so changes never build on one another.
        CodeplugRecord working = codeplug.Snapshot;
        c.change(working);
        EXPECT_EQ(IsDirty(working, codeplug.Snapshot), c.dirty) << c.what;
    }
}

} // namespace
} // namespace krv
