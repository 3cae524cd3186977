/*
 * Tests CodeplugDocument, which edits the working record held by a test::UiContext through named
 * steps on a QUndoStack and tells views what changed. A step is made by change or
 * applyChannelValue: each returns false and pushes nothing when the record comes out equal, or
 * when called from inside a change signal. Otherwise each emits channelsChanged with row numbers,
 * allChannelsChanged, or featuresChanged with a FeatureBlock, chosen by comparing the record
 * before and after. resetHistory drops the stack and emits recordReplaced. openFile, saveAs and
 * finishRead decide the file name and title, and emit fileChanged.
 */
#include "core/channels/channel_update.h"
#include "core/lang/message_ids.h"
#include "core/model/record_io.h"
#include "support/ui_fixture.h"
#include "ui/document/codeplug_document.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

class CodeplugDocumentTest : public ::testing::Test {
  protected:
    // This body runs after both members exist, so the document is already built when the band is
    // set.
    CodeplugDocumentTest() { ui.context->state.Band = MakeBand(kWideBandText); }
    test::UiContext ui;
    // The document holds the context that ui owns, so ui must be declared first; declaration order
    // decides the order of construction.
    CodeplugDocument document{*ui.context};
    CodeplugRecord& working() { return ui.context->codeplug.Working; }
};

TEST_F(CodeplugDocumentTest, UndoAndRedoRestoreTheRecordByteForByteAndNameTheStep) {
    // The whole record is compared as bytes, so undo has to restore every byte, not just the field
    // that was edited.
    const auto original = SerialiseRecord(working());
    QSignalSpy rows(&document, &CodeplugDocument::channelsChanged);

    // The label becomes the step's name: the stack reports it as "&Undo Edit Channel 7" and, after
    // undo, as "&Redo Edit Channel 7".
    ASSERT_TRUE(document.applyChannelValue(QStringLiteral("Edit Channel 7"), 7, FieldRxFreq,
                                           QStringLiteral("445.5")));
    // Channel 7 exists only after the edit, so undo must remove it again and refill that row.
    ASSERT_TRUE(ChannelExists(working(), 7));
    const auto edited = SerialiseRecord(working());
    ASSERT_EQ(rows.size(), 1);
    // The signal carries the row numbers that changed, here exactly one.
    EXPECT_EQ(rows.takeFirst().at(0).value<QList<int>>(), QList<int>{7});
    EXPECT_EQ(document.undoText(), QStringLiteral("&Undo Edit Channel 7"));

    document.undoStack()->undo();
    EXPECT_EQ(SerialiseRecord(working()), original);
    ASSERT_EQ(rows.size(), 1); // the row that lost its channel refills
    EXPECT_EQ(rows.takeFirst().at(0).value<QList<int>>(), QList<int>{7});
    EXPECT_EQ(document.redoText(), QStringLiteral("&Redo Edit Channel 7"));

    document.undoStack()->redo();
    EXPECT_EQ(SerialiseRecord(working()), edited);
}

// Assigning a field its own value leaves the record equal, so change returns false, pushes no
// step, emits no signal and leaves the undo text bare.
TEST_F(CodeplugDocumentTest, AChangeThatChangesNothingIsNoStep) {
    QSignalSpy rows(&document, &CodeplugDocument::channelsChanged);
    EXPECT_FALSE(document.change(QStringLiteral("nothing"), [](CodeplugRecord& record) {
        record.OptFeat.Step = record.OptFeat.Step;
    }));
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(document.undoText(), QStringLiteral("&Undo"));
}

TEST_F(CodeplugDocumentTest, ViewsLearnWhatChangedFromTheRecords) {
    QSignalSpy rows(&document, &CodeplugDocument::channelsChanged);
    QSignalSpy all(&document, &CodeplugDocument::allChannelsChanged);
    QSignalSpy features(&document, &CodeplugDocument::featuresChanged);

    // A change that also touches a feature block reports both.
    document.change(QStringLiteral("step"), [](CodeplugRecord& record) {
        // Only a key value changes, so the only report is featuresChanged with FeatureBlock::Keys,
        // and no row is named.
        record.Keys[0] = static_cast<std::int16_t>(record.Keys[0] + 1);
    });
    ASSERT_EQ(features.size(), 1);
    EXPECT_EQ(features.at(0).at(0).value<FeatureBlock>(), FeatureBlock::Keys);
    EXPECT_TRUE(rows.isEmpty());

    // Renumbering the whole list refills every row at once.
    document.change(QStringLiteral("renumber"), [](CodeplugRecord& record) {
        // Every channel number in use shifts by one.
        for (int i = 0; i < record.UsedCount(); ++i) {
            ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
            entry.Number = static_cast<std::int16_t>(entry.Number + 1);
        }
    });
    // Which signal is expected depends on the channel count: above 16, one allChannelsChanged; at
    // 16 or fewer, one channelsChanged naming the rows.
    if (working().UsedCount() > 16) {
        EXPECT_EQ(all.size(), 1);
    } else {
        EXPECT_EQ(rows.size(), 1);
    }
}

TEST_F(CodeplugDocumentTest, NestedChangesJoinTheOuterStepAndRefreshesCannotWrite) {
    const CodeplugRecord original = working();
    bool refused = false;
    // This handler runs when the outer step reports its Keys change, which is after the record has
    // already changed.
    QObject::connect(&document, &CodeplugDocument::featuresChanged, [&] {
        refused = !document.change(QStringLiteral("from a refresh"), [](CodeplugRecord& record) {
            record.Dtmf.Settings[0] = static_cast<std::int16_t>(record.Dtmf.Settings[0] + 1);
        });
    });
    document.change(QStringLiteral("outer"), [&](CodeplugRecord& record) {
        record.Keys[0] = static_cast<std::int16_t>(record.Keys[0] + 1);
        // This inner change runs inside the outer mutator, so its edit to Keys[1] joins the outer
        // step instead of making a second one.
        document.change(QStringLiteral("inner"), [](CodeplugRecord& inner) {
            inner.Keys[1] = static_cast<std::int16_t>(inner.Keys[1] + 1);
        });
    });
    // The change attempted from the refresh returned false, and Dtmf stays as it was.
    EXPECT_TRUE(refused);
    EXPECT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(working().Keys[1], original.Keys[1] + 1);
    EXPECT_EQ(working().Dtmf, original.Dtmf);
    document.undoStack()->undo();
    // One undo removes both the outer and the inner edit.
    EXPECT_EQ(working(), original);
}

TEST_F(CodeplugDocumentTest, AReplacedRecordStartsANewHistory) {
    document.change(QStringLiteral("step"), [](CodeplugRecord& record) { record.Keys[0] += 1; });
    QSignalSpy replaced(&document, &CodeplugDocument::recordReplaced);
    // resetHistory emits recordReplaced once and leaves nothing to undo.
    document.resetHistory();
    EXPECT_EQ(replaced.size(), 1);
    EXPECT_FALSE(document.undoStack()->canUndo());
}

// The document owns its file: a failed open or save leaves the file it had,
// so a later Save cannot write over a file that was never this codeplug's.
TEST_F(CodeplugDocumentTest, AFailedOpenOrSaveKeepsTheFileTheDocumentHad) {
    const std::filesystem::path junk = ui.install.Root() / "junk.dat";
    // The file exists but does not hold a codeplug, so openFile must fail.
    test::TempInstall::Write(junk, "not a codeplug");
    // The folder "gone" is never created, so saveAs cannot write there.
    const std::filesystem::path missingFolder = ui.install.Root() / "gone" / "shop.dat";
    const struct {
        const char* name;
        std::function<FileResult()> operation;
    } cases[] = {
        {"open a file that is no codeplug",
         [&] { return document.openFile(QString::fromStdString(junk.string())); }},
        {"save as into a missing folder",
         [&] { return document.saveAs(QString::fromStdString(missingFolder.string())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts untitled, named new.dat.
        document.finishRead();
        QSignalSpy fileChanged(&document, &CodeplugDocument::fileChanged);
        // The failed call still emits fileChanged once, but the name stays new.dat and the title,
        // with Qt's [*] modified marker, still ends in new.dat.
        EXPECT_FALSE(c.operation().Ok());
        EXPECT_TRUE(document.isUntitled());
        EXPECT_EQ(document.fileName(), QStringLiteral("new.dat"));
        EXPECT_TRUE(document.titleText().endsWith(QStringLiteral(":new.dat][*]")));
        EXPECT_EQ(fileChanged.size(), 1);
    }

    // Saved as a file of its own, then read from the radio: untitled again.
    const std::filesystem::path shop = ui.install.Root() / "shop.dat";
    // A successful saveAs gives the document this path and puts the file name in the title.
    ASSERT_TRUE(document.saveAs(QString::fromStdString(shop.string())).Ok());
    EXPECT_FALSE(document.isUntitled());
    EXPECT_EQ(document.filePath(), QString::fromStdString(shop.string()));
    EXPECT_TRUE(document.titleText().endsWith(QStringLiteral(":shop.dat][*]")));
    // After a read from the radio the document is untitled again, so a later Save cannot overwrite
    // shop.dat.
    document.finishRead();
    EXPECT_TRUE(document.isUntitled());
    EXPECT_EQ(document.fileName(), QStringLiteral("new.dat"));
}

} // namespace
} // namespace krv::ui
