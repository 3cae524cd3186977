/*
 * Checks the factory test-data feature. LoadTestMode turns the mode on from a marker file in the
 * program folder, and CompanionPath names a .ted file beside a codeplug. LoadTestFile and
 * SaveTestFile move the sixteen bytes through such a file and record the last file used. Document
 * save and open carry the bytes along only while the mode is on. The TestDataDocument fixture
 * starts from a new codeplug and drives SaveFile and OpenFile through the current-file path,
 * collecting notices for inspection.
 */
#include "core/factory/test_data.h"
#include "core/lang/message_ids.h"
#include "core/shell/document_file.h"
#include "core/shell/new_codeplug.h"
#include "support/core_fixture.h"

#include <gtest/gtest.h>

namespace krv::factory {
namespace {

using test::TempInstall;

const std::string kHeader(kTestDataMarkerHeader);

TEST(TestDataMarker, OnlyTheExactHeaderFollowedByFillerSwitchesTheModeOn) {
    std::string oneChanged = kHeader;
    // Raises the fourth character by one, giving a header that differs in a single place.
    oneChanged[3] = static_cast<char>(oneChanged[3] + 1);
    struct Case {
        const char* name;
        std::optional<std::string> file; // nullopt: no marker file
        bool mode;
    } cases[] = {
        {"exact header", kHeader, true},
        {"header and NULs", kHeader + std::string(64, '\0'), true},
        {"header and blanks", kHeader + "   \r\n", true},
        {"one character changed", oneChanged, false},
        {"header cut short", kHeader.substr(0, kHeader.size() - 1), false},
        {"header then text", kHeader + " x", false},
        {"header in lower case", "krv26t factory test data", false},
        {"empty file", std::string(), false},
        {"no file", std::nullopt, false},
    };
    for (const Case& c : cases) {
        TempInstall install;
        if (c.file) {
            TempInstall::Write(install.ProgramDir() / kTestDataMarkerName, *c.file);
        }
        TestDataState state;
        // The non-zero fills show that loading the mode clears both buffers, whether or not the
        // mode comes on.
        state.TestData.fill(7);
        state.TestDataSnapshot.fill(8);
        LoadTestMode(state, install.ProgramDir());
        EXPECT_EQ(state.TestDataMode, c.mode) << c.name;
        EXPECT_EQ(state.TestData, TestDataBytes{}) << c.name;
        EXPECT_EQ(state.TestDataSnapshot, TestDataBytes{}) << c.name;
    }
}

TEST(TestDataCompanion, NamedByReplacingTheLastFourCharacters) {
    struct Case {
        const char* codeplug;
        std::optional<std::string> companion;
    } cases[] = {
        {"radio.dat", "radio.ted"},
        {"/tmp/x/RADIO.DAT", "/tmp/x/RADIO.ted"},
        {"abcd", ".ted"},
        {"abc", std::nullopt},
        {"", std::nullopt},
        // Neither a companion in another folder nor one that is the file itself.
        {"/tmp/ab", std::nullopt},
        {"radio.ted", std::nullopt},
    };
    for (const Case& c : cases) {
        // The last four characters become .ted, so abcd gives .ted. A shorter name gives no
        // companion, and so does a result in another folder, such as /tmp/ab, or one equal to the
        // input.
        const auto companion = CompanionPath(c.codeplug);
        ASSERT_EQ(companion.has_value(), c.companion.has_value()) << c.codeplug;
        if (companion) {
            EXPECT_EQ(companion->string(), *c.companion) << c.codeplug;
        }
    }
}

TEST(TestDataFile, SixteenBytesInAndOutAndAFailureChangesNothing) {
    TempInstall install;
    TestDataState state;
    TestDataBytes data{};
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Bytes 0xF0 to 0xFF, so every position holds a different value.
        data[i] = static_cast<std::uint8_t>(0xF0 + i);
    }
    const auto path = install.Root() / "a.ted";
    ASSERT_TRUE(SaveTestFile(state, path, data));
    EXPECT_EQ(TempInstall::Read(path), std::string(reinterpret_cast<const char*>(data.data()), 16));
    EXPECT_EQ(state.LastTestFile, path);

    TestDataBytes loaded{};
    // Cleared so the next check shows that loading itself records the path.
    state.LastTestFile.clear();
    ASSERT_TRUE(LoadTestFile(state, path, loaded));
    EXPECT_EQ(loaded, data);
    EXPECT_EQ(state.LastTestFile, path);

    // Missing, short and unwritable files leave the buffer and the last file alone.
    TempInstall::Write(install.Root() / "short.ted", "abc");
    TestDataBytes nines{};
    nines.fill(9);
    for (const char* name : {"missing.ted", "short.ted"}) {
        TestDataBytes kept = nines;
        EXPECT_FALSE(LoadTestFile(state, install.Root() / name, kept)) << name;
        EXPECT_EQ(kept, nines) << name;
        EXPECT_EQ(state.LastTestFile, path) << name;
    }
    // The missing folders make the write fail, so the last file stays the one saved above.
    EXPECT_FALSE(SaveTestFile(state, install.Root() / "no" / "such" / "dir.ted", data));
    EXPECT_EQ(state.LastTestFile, path);
}

// The test data travel with the codeplug file in test-data mode only.
class TestDataDocument : public ::testing::Test {
  protected:
    test::CoreContext ctx;
    CollectingNotifier notifier;

    // Each test starts from a new codeplug, with its notices going to notifier.
    void SetUp() override { InitNewCodeplug(*ctx, &notifier); }

    FileResult SaveAs(const std::filesystem::path& path) {
        // The save and open functions take the path from CurrentFile, so it is set before each
        // call.
        ctx->state.CurrentFile = path.string();
        return SaveFile(*ctx, &notifier);
    }
    FileResult Open(const std::filesystem::path& path) {
        ctx->state.CurrentFile = path.string();
        return OpenFile(*ctx, &notifier);
    }
};

TEST_F(TestDataDocument, SavingWritesTheCompanionAndOpeningReadsIt) {
    ctx->factory.TestDataMode = true;
    ctx->factory.TestData = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_TRUE(DocumentIsDirty(*ctx)); // only the test data changed
    ASSERT_TRUE(SaveAs(ctx.File("radio.dat")).Ok());
    // A successful save writes radio.ted beside radio.dat and clears the dirty state.
    EXPECT_FALSE(DocumentIsDirty(*ctx));
    const std::string companion = TempInstall::Read(ctx.File("radio.ted"));
    ASSERT_EQ(companion.size(), 16u);
    // The last byte of the companion is 16, matching TestData[15], so the bytes keep their order.
    EXPECT_EQ(static_cast<std::uint8_t>(companion[15]), 16);

    ctx->factory.TestData = {};
    // Both buffers are cleared, so the values seen after opening can only come from the companion.
    ctx->factory.TestDataSnapshot = {};
    ASSERT_TRUE(Open(ctx.File("radio.dat")).Ok());
    EXPECT_EQ(ctx->factory.TestData[0], 1);
    EXPECT_EQ(ctx->factory.TestData[15], 16);
    EXPECT_FALSE(DocumentIsDirty(*ctx));

    // A codeplug without a companion keeps the test data as they were.
    std::filesystem::copy_file(ctx.File("radio.dat"), ctx.File("other.dat"));
    // Only the live data change here, so after opening a file without a companion the 99 is gone
    // and the earlier value is back.
    ctx->factory.TestData[0] = 99;
    ASSERT_TRUE(Open(ctx.File("other.dat")).Ok());
    EXPECT_EQ(ctx->factory.TestData[0], 1); // the snapshot's, as loading takes it
}

TEST_F(TestDataDocument, WithoutTheModeNoCompanionAndNoDirtyTestData) {
    ctx->factory.TestData.fill(5);
    // Without the mode, changed test data do not mark the document dirty.
    EXPECT_FALSE(DocumentIsDirty(*ctx));
    ASSERT_TRUE(SaveAs(ctx.File("radio.dat")).Ok());
    EXPECT_FALSE(std::filesystem::exists(ctx.File("radio.ted")));
}

TEST_F(TestDataDocument, ACompanionThatCannotBeWrittenIsReportedAndStaysUnsaved) {
    ctx->factory.TestDataMode = true;
    ctx->factory.TestData.fill(3);
    // A folder where the companion should go: the codeplug saves, the companion cannot.
    std::filesystem::create_directories(ctx.File("radio.ted"));
    const FileResult result = SaveAs(ctx.File("radio.dat"));
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(std::filesystem::is_regular_file(ctx.File("radio.dat")));
    // Exactly one notice is raised, and its argument is the companion path that failed.
    ASSERT_EQ(notifier.notices.size(), 1u);
    EXPECT_EQ(notifier.notices[0].messageId, msg::TestDataSaveFailed);
    EXPECT_EQ(notifier.notices[0].arguments,
              std::vector<std::string>{ctx.File("radio.ted").string()});
    // The codeplug file was written, but the document stays dirty because the test data are still
    // unsaved.
    EXPECT_TRUE(DocumentIsDirty(*ctx));
}

} // namespace
} // namespace krv::factory
