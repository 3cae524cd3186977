/*
 * Tests the optional feature settings. FindOptSetting reaches each one by name, as a pointer to an
 * int16 member of the OptFeat block. The tests cover how a stored value maps to a shown list
 * position, what OpenOptFeatures stores back, and how StoreOptSelection writes a position by
 * numeric setting id. They also cover which lists other settings enable, how the work and direct
 * channels follow changes to the channel table, and how the power-on text converts to and from its
 * twelve cells.
 */
#include "core/features/feature_channels.h"
#include "core/features/feature_records.h"
#include "core/features/opt_features.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

// Resolves a setting name to a reference into record.OptFeat through the member pointer, so each
// table row can name its field as text and both set and read it.
std::int16_t& Field(CodeplugRecord& record, std::string_view name) {
    const OptSetting* setting = FindOptSetting(name);
    EXPECT_NE(setting, nullptr) << name;
    return record.OptFeat.*setting->member;
}

struct ShowCase {
    const char* field;
    int stored;
    int shownPosition; // -1: nothing selected
    int afterOpen;
};

// Channels 3 and 12 are in use (listed as 3, 12); FM presets 2 and 5.
const ShowCase kShowCases[] = {
    {"BatterySave", 7, 0, 0}, // not a choice: the "off" item
    {"BatterySave", 3, 3, 3},
    {"Backlight", -2, 0, 0},
    {"SquelchLevel", 9, 9, 9},
    {"SquelchLevel", 10, 0, 0},
    {"CtcssTailMode", 3, 3, 3},
    {"TotSeconds", 45, 3, 45},
    {"TotSeconds", 50, 3, 45}, // off the 15 s raster
    {"TotSeconds", 180, 12, 180},
    {"TotSeconds", 195, 0, 0},
    {"TotSeconds", -15, 0, 0},
    {"TotRekey", 60, 60, 60},
    {"TotRekey", 61, 0, 0},
    {"VoxDelay", 10, 0, 0},
    {"Step", 8, 8, 8}, // hidden lists are normalised too
    {"Step", 9, 0, 0},
    {"ScanPause", -1, 0, 0},
    {"UhfWorkChannel", 12, 1, 12},
    {"UhfWorkChannel", 7, 0, 3}, // not listed: the first listed number
    {"DirectChannel1", 0, 0, 3},
    {"DirectChannel2", 200, 0, 3},
    {"FmWorkChannel", 5, 1, 5},
    {"FmWorkChannel", 25, 0, 2}, // outside 1..20
    {"VoxTone", 1, 1, 1},
    {"VoxTone", 2, 0, 2}, // shown clear, kept until clicked
    {"ProhibitReset", -1, 0, -1},
};

// Worked example for TotSeconds: 45 shows at position 3 and is kept, 50 also shows at position 3
// and is stored as 45, and 195 goes to the off item.
TEST(OptFeatures, StoredValuesAreShownAndNormalisedOnOpening) {
    for (const ShowCase& c : kShowCases) {
        // The channels are listed as 3, 12 and the FM presets are 2 and 5. The channel fields
        // start at 3 and 2, valid values, so each row changes only its own field.
        CodeplugRecord record = test::RecordWithChannels({12, 3}, {2, 5});
        record.OptFeat.UhfWorkChannel = 3;
        record.OptFeat.FmWorkChannel = 2;
        record.OptFeat.DirectChannel1 = 3;
        record.OptFeat.DirectChannel2 = 3;
        Field(record, c.field) = static_cast<std::int16_t>(c.stored);
        const OptSetting& setting = *FindOptSetting(c.field);
        EXPECT_EQ(OptShownPosition(record, setting), c.shownPosition) << c.field << " " << c.stored;
        OpenOptFeatures(record);
        EXPECT_EQ(Field(record, c.field), c.afterOpen) << c.field << " " << c.stored;
    }
}

TEST(OptFeatures, SelectionsStoreTheirValue) {
    CodeplugRecord record = test::RecordWithChannels({12, 3});
    // Setting ids are numbers: 19 stores TotSeconds, 17 the UHF work channel and 106
    // ProhibitReset. Position 1 of the work channel list is 12, the second of the listed 3, 12.
    StoreOptSelection(record, 19, 12); // "180"
    EXPECT_EQ(record.OptFeat.TotSeconds, 180);
    StoreOptSelection(record, 19, 0); // the off item
    EXPECT_EQ(record.OptFeat.TotSeconds, 0);
    StoreOptSelection(record, 17, 1);
    EXPECT_EQ(record.OptFeat.UhfWorkChannel, 12);
    StoreOptSelection(record, 17, -1); // nothing selected: nothing stored
    EXPECT_EQ(record.OptFeat.UhfWorkChannel, 12);
    StoreOptSelection(record, 106, 1);
    EXPECT_EQ(record.OptFeat.ProhibitReset, 1);
    // Ids 7 and 2 name no setting, so the whole record is compared to show that nothing was
    // written.
    const CodeplugRecord before = record;
    StoreOptSelection(record, 7, 1); // names no setting
    StoreOptSelection(record, 2, 1);
    EXPECT_EQ(record, before);
}

TEST(OptFeatures, ChannelLockOnlyCountsWhenChannelsShowByNumber) {
    struct Case {
        int displayMode;
        int lockAfterOpen;
    };
    // Only display mode 1 shows the channel-lock list. In every other mode tested, opening stores
    // 0 in the lock.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{5, 0}}) {
        CodeplugRecord record = test::RecordWithChannels({1});
        record.OptFeat.ChannelDisplayMode = static_cast<std::int16_t>(c.displayMode);
        record.OptFeat.ChannelLock = 1;
        EXPECT_EQ(OptEnabledLists(record).channelLockShown, c.displayMode == 1);
        OpenOptFeatures(record);
        EXPECT_EQ(record.OptFeat.ChannelLock, c.lockAfterOpen) << "mode " << c.displayMode;
    }
}

TEST(OptFeatures, AnEmptyChannelTableDisablesTheWorkChannelAndResetsItsMode) {
    // No channels and no FM presets: both work channel lists are disabled, and opening sets the
    // modes that would use them back to 0.
    CodeplugRecord record = test::RecordWithChannels({}, {});
    record.OptFeat.UhfWorkMode = 1;
    record.OptFeat.UhfWorkChannel = 5;
    record.OptFeat.FmWorkMode = 1;
    const OptEnables enables = OptEnabledLists(record);
    EXPECT_FALSE(enables.uhfWorkChannel);
    EXPECT_FALSE(enables.fmWorkChannel);
    EXPECT_EQ(OptShownPosition(record, *FindOptSetting("UhfWorkChannel")), -1);
    OpenOptFeatures(record);
    EXPECT_EQ(record.OptFeat.UhfWorkMode, 0);
    EXPECT_EQ(record.OptFeat.FmWorkMode, 0);
    EXPECT_EQ(record.OptFeat.UhfWorkChannel, 5); // nothing selected, nothing stored
}

TEST(OptFeatures, ADeletedDirectChannelMovesByWhetherTheWindowIsOpen) {
    // Entries in table order 9, 3, 12: the last entry is 12, the lowest 3.
    CodeplugRecord closed = test::RecordWithChannels({9, 3, 12, 5});
    closed.OptFeat.DirectChannel1 = 5;
    closed.OptFeat.UhfWorkChannel = 9;
    closed.ChannelCount = 3; // channel 5 deleted
    CodeplugRecord open = closed;
    // With the window closed, RefreshFeatureChannels moves the deleted direct channel to the last
    // table entry, 12. With the window open, ReselectOptChannels picks the lowest number, 3. Work
    // channel 9 still exists and is kept.
    RefreshFeatureChannels(closed);
    EXPECT_EQ(closed.OptFeat.DirectChannel1, 12);
    ReselectOptChannels(open);
    EXPECT_EQ(open.OptFeat.DirectChannel1, 3);
    EXPECT_EQ(open.OptFeat.UhfWorkChannel, 9);
}

TEST(OptFeatures, PowerOnTextCells) {
    CodeplugRecord record = test::RecordWithChannels({1});
    record.OptFeat.PowerOnText = "AB";
    // PowerOnCells yields twelve characters, with spaces where the text is shorter. A cell set to
    // 0 is written back as a space.
    auto cells = PowerOnCells(record.OptFeat.PowerOnText);
    EXPECT_EQ(std::string(cells.begin(), cells.end()), "AB          ");
    cells[0] = 0; // cell 1 cleared
    EXPECT_EQ(PowerOnTextFromCells(cells).Raw(), " B          ");

    // A NUL in position 4 ends the text: the cells show three characters,
    // and opening the window stores what they show.
    record.OptFeat.PowerOnText = std::string_view("ABC\0DEFGHIJK", 12);
    cells = PowerOnCells(record.OptFeat.PowerOnText);
    EXPECT_EQ(std::string(cells.begin(), cells.end()), "ABC         ");
    OpenOptFeatures(record);
    EXPECT_EQ(record.OptFeat.PowerOnText.Raw(), "ABC         ");

    // The default, a NUL and eleven spaces, shows twelve empty cells and is
    // left as it is.
    record.OptFeat.PowerOnText = std::string_view("\0           ", 12);
    // The value is copied before opening, so the comparison shows that OpenOptFeatures left the
    // default bytes as they were.
    const FixedText<12> empty = record.OptFeat.PowerOnText;
    OpenOptFeatures(record);
    EXPECT_EQ(record.OptFeat.PowerOnText, empty);
}

} // namespace
} // namespace krv
