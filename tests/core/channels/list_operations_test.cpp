/*
 * Checks the channel-list editing commands of a codeplug record: which commands a row offers, and
 * how insert, paste, cut, delete and moves renumber entries, fill or empty slots and report the
 * rows they changed. Each test builds the record through the fixture, which puts every entry's
 * starting number in its Name. It then runs one command through the ChannelEditContext from
 * Edit(). Finally it compares Current(), a number-to-origin table read back from the record, with
 * an expected Table built from Range and Join. Bands come from MakeBand with the wide or the
 * fixed-plan band text.
 */
#include "core/channels/list_operations.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace krv {
namespace {

// Channel number -> the number the channel had when the table was built, so
// that a renumbered channel can be followed. Each channel carries its first
// number in its name, a value that travels with it.
using Table = std::map<int, int>;

// Maps n + shift to n for each n from first to last, so Range(3, 5, 1) gives {4:3, 5:4, 6:5},
// which means channels 3 to 5 moved up by one.
Table Range(int first, int last, int shift = 0) {
    Table table;
    for (int n = first; n <= last; ++n) {
        table[n + shift] = n;
    }
    return table;
}

// Merges the parts in the order given; std::map::insert keeps the first value for a key, so when
// two parts share a number the earlier part wins.
Table Join(std::initializer_list<Table> parts) {
    Table table;
    for (const Table& part : parts) {
        table.insert(part.begin(), part.end());
    }
    return table;
}

class ChannelList : public ::testing::Test {
  protected:
    CodeplugRecord record;
    BandContext band = MakeBand(kWideBandText);
    // Shared by every case of a test; the tests read Full and Channel to see what Copy and Cut
    // stored.
    ChannelClipboard clipboard;

    // Builds the table with the channels in the given list order.
    void FillInOrder(const std::vector<int>& numbers) {
        // Starts from an empty record, so each call replaces the whole list; entries are appended
        // in the order given, which need not be number order.
        record = CodeplugRecord{};
        for (int n : numbers) {
            // The post-increment uses the old count as the slot index, so ChannelCount ends equal
            // to the number of entries written.
            ChannelEntry& entry = record.Channels[static_cast<std::size_t>(record.ChannelCount++)];
            entry.Number = static_cast<std::int16_t>(n);
            entry.RxFreq = "44612500";
            // The name keeps the starting number, which Current() reads back as the origin
            // whatever number the entry carries later.
            entry.Name = std::to_string(n);
        }
    }
    // Lists the entries in ascending number order, since the map iterates by key.
    void Fill(const Table& table) {
        std::vector<int> numbers;
        for (const auto& [number, origin] : table) {
            numbers.push_back(number);
        }
        FillInOrder(numbers);
    }
    // Reads the first UsedCount() entries into a number-to-origin table; a number seen twice fails
    // the test, and the later entry's origin overwrites the earlier one.
    Table Current() const {
        Table table;
        for (int i = 0; i < record.UsedCount(); ++i) {
            const ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
            EXPECT_EQ(table.count(entry.Number), 0u) << "channel " << entry.Number << " twice";
            table[entry.Number] = std::stoi(entry.Name.Trimmed());
        }
        return table;
    }
    // The context names this fixture's record and band; tests that change band do so before
    // calling Edit().
    ChannelEditContext Edit() { return ChannelEditContext{record, band, false, nullptr, nullptr}; }
};

// Returns 1 to last in order, so Ascending(3) is {1, 2, 3}.
std::vector<int> Ascending(int last) {
    std::vector<int> numbers(static_cast<std::size_t>(last));
    for (int n = 1; n <= last; ++n) {
        numbers[static_cast<std::size_t>(n - 1)] = n;
    }
    return numbers;
}

TEST_F(ChannelList, CommandsOfferedOnARow) {
    // Row 1 holds a channel and row 2 only an invalid entry, so the cases can tell a row with a
    // channel from one without.
    FillInOrder({1, 2});
    record.Channels[1].Invalid = 1; // an invalid entry is no channel
    struct Case {
        const char* band;
        int row;
        bool clipboardFull;
        ChannelCommandStates expected;
    } cases[] = {
        // cut, copy, paste, insert, delete, up, down
        {kWideBandText.data(), 1, false, {true, true, false, true, true, true, true}},
        {kWideBandText.data(), 1, true, {true, true, true, true, true, true, true}},
        {kWideBandText.data(), 2, true, {false, false, true, true, true, true, true}},
        {kWideBandText.data(), 9, false, {false, false, false, true, true, true, true}},
        {kWideBandText.data(), 128, true, {false, false, true, true, true, true, true}},
        {kWideBandText.data(), 0, true, {}},
        {kWideBandText.data(), 129, true, {}},
        {kFixedPlanBandText.data(), 80, true, {false, false, true, true, true, true, true}},
        {kFixedPlanBandText.data(), 81, true, {}},
    };
    // Cut and copy need a valid channel at the row, and paste needs a full clipboard. Insert,
    // delete, up and down are offered on any row inside the band, 1 to 128 on the wide band and 1
    // to 80 on the fixed plan. Rows outside the band get the default states.
    for (const Case& c : cases) {
        clipboard.Full = c.clipboardFull;
        EXPECT_EQ(EnabledChannelCommands(record, MakeBand(c.band), clipboard, c.row), c.expected)
            << c.band << " row " << c.row << (c.clipboardFull ? " after a copy" : "");
    }
}

TEST_F(ChannelList, InsertRenumbersWhateverTheListOrder) {
    std::vector<int> ascending = Ascending(128);
    std::vector<int> descending(ascending.rbegin(), ascending.rend());
    std::vector<int> lastFirst = ascending;
    std::rotate(lastFirst.begin(), lastFirst.end() - 1, lastFirst.end()); // 128, 1, 2, ...
    // A partial table in scattered list order: inserting at 3 moves 3, 4, 126 and 127 up by one,
    // 128 falls off the end and 1 stays.
    std::vector<int> interleaved = {128, 3, 127, 4, 1, 126};
    // For the full tables, 1 and 2 keep their numbers, 3 to 127 become 4 to 128, and the former
    // 128 is dropped because 128 is the wide band's last row.
    const Table whole = Join({Range(1, 2), Range(3, 127, 1)});
    struct Case {
        const char* name;
        std::vector<int> order;
        Table expected;
    } cases[] = {
        {"ascending", ascending, whole},
        {"descending", descending, whole},
        {"channel 128 first", lastFirst, whole},
        {"interleaved", interleaved, {{1, 1}, {4, 3}, {128, 127}, {5, 4}, {127, 126}}},
    };
    for (const Case& c : cases) {
        FillInOrder(c.order);
        auto edit = Edit();
        ChannelListChange change = InsertChannel(edit, 3);
        EXPECT_EQ(Current(), c.expected) << c.name;
        EXPECT_FALSE(ChannelExists(record, 3)) << c.name;
        // Slot 3 is left empty, and the whole list is reported as changed.
        EXPECT_TRUE(change.AllRows) << c.name;
    }
}

TEST_F(ChannelList, InsertOnTheEightyChannelBandDropsChannelEighty) {
    band = MakeBand(kFixedPlanBandText);
    FillInOrder(Ascending(80));
    auto edit = Edit();
    // Inserting at the band's last row only empties channel 80, since there is no higher number to
    // shift it to.
    InsertChannel(edit, 80);
    EXPECT_EQ(Current(), Range(1, 79));
    InsertChannel(edit, 1);
    EXPECT_EQ(Current(), Range(1, 79, 1)) << "former 79 is now 80; nothing reaches 81";
}

TEST_F(ChannelList, PasteOverwritesAppendsOrMakesRoom) {
    struct Case {
        const char* name;
        Table before;
        int target;
        bool pasteInsert;
        Table expected; // the clipboard channel, copied from channel 3, shows as origin 3
        int lastEntry;  // number of the last entry in the list
    } cases[] = {
        {"onto existing 5",
         Range(3, 8),
         5,
         false,
         {{3, 3}, {4, 4}, {5, 3}, {6, 6}, {7, 7}, {8, 8}},
         8},
        {"onto empty 7", {{3, 3}, {9, 9}}, 7, false, {{3, 3}, {7, 3}, {9, 9}}, 7},
        {"inserting at existing 5",
         Range(3, 8),
         5,
         true,
         {{3, 3}, {4, 4}, {5, 3}, {6, 5}, {7, 6}, {8, 7}, {9, 8}},
         5},
        {"inserting at empty 7", {{3, 3}, {8, 8}}, 7, true, {{3, 3}, {7, 3}, {9, 8}}, 7},
        {"inserting at 1 of a full table", Range(1, 128), 1, true,
         Join({{{1, 3}}, Range(1, 127, 1)}), 1},
    };
    for (const Case& c : cases) {
        // Fill lists entries in number order, so the highest number is the last entry unless the
        // paste appended one.
        Fill(c.before);
        CopyChannel(record, clipboard, 3);
        ASSERT_TRUE(clipboard.Full);
        auto edit = Edit();
        // Pasting with insert shifts every channel from the target upward by one, even when the
        // target was empty. In the {3, 8} table, channel 8 becomes 9, and a full table loses its
        // channel 128.
        ChannelListChange change = PasteChannel(edit, clipboard, c.target, c.pasteInsert);
        EXPECT_EQ(Current(), c.expected) << c.name;
        // The last entry shows where the pasted channel went. Overwriting an existing 5 keeps that
        // entry in place, so 8 stays last. Pasting onto an empty number, or inserting, appends a
        // new entry with the target number.
        EXPECT_EQ(record.Channels[static_cast<std::size_t>(record.UsedCount() - 1)].Number,
                  c.lastEntry)
            << c.name;
        EXPECT_EQ(change.AllRows, c.pasteInsert) << c.name;
        // An overwrite reports only the target row; an insert reports all rows instead.
        EXPECT_EQ(change.Rows, c.pasteInsert ? std::vector<int>{} : std::vector<int>{c.target})
            << c.name;
    }
}

TEST_F(ChannelList, TheClipboardOutlivesItsCodeplugAndCarriesEveryValue) {
    FillInOrder({3});
    record.Channels[0].RxTone = 12;
    record.Channels[0].ScanSkip = 1;
    CopyChannel(record, clipboard, 3);
    // Taken before the record is refilled, so the comparison below covers every field, RxTone and
    // ScanSkip included, not only the number.
    const ChannelEntry copied = record.Channels[0];

    FillInOrder({1}); // another codeplug
    auto edit = Edit();
    // Channel 9 does not exist in the new list, so the paste appends a second entry, which the
    // count check confirms.
    PasteToChannel(edit, clipboard, 9);
    ASSERT_EQ(record.ChannelCount, 2);
    ChannelEntry expected = copied;
    expected.Number = 9;
    EXPECT_EQ(record.Channels[1], expected);

    // An invalid channel pasted empties the target.
    clipboard.Channel.Invalid = 1;
    // Target 1 held a channel; after the invalid paste only the earlier paste at 9 remains, still
    // showing origin 3.
    PasteChannel(edit, clipboard, 1, false);
    EXPECT_EQ(Current(), (Table{{9, 3}}));
}

TEST_F(ChannelList, NothingToCopyOrPasteChangesNothing) {
    FillInOrder({1, 2});
    CopyChannel(record, clipboard, 5); // no entry: the clipboard stays empty
    EXPECT_FALSE(clipboard.Full);
    // Snapshot used to check that each refused copy or paste leaves the whole record untouched.
    const CodeplugRecord before = record;
    auto edit = Edit();
    PasteChannel(edit, clipboard, 5, true);
    EXPECT_EQ(record, before) << "an empty clipboard pastes nothing";

    CopyChannel(record, clipboard, 1);
    // 0 and 129 lie outside the wide band's rows 1 to 128.
    for (int target : {0, 129}) {
        PasteChannel(edit, clipboard, target, false);
        EXPECT_EQ(record, before) << "no row " << target;
    }

    // A damaged file: 128 entries with a number twice leave no slot for 7.
    std::vector<int> numbers = Ascending(128);
    // Index 6 holds 7 in the ascending list; writing 8 there leaves 7 unused while all 128 slots
    // stay taken.
    numbers[6] = 8;
    FillInOrder(numbers);
    const auto full = record.Channels;
    PasteChannel(edit, clipboard, 7, false);
    EXPECT_EQ(record.ChannelCount, 128);
    // The arrays are compared directly because Current() would report number 8 twice.
    EXPECT_TRUE(record.Channels == full);
}

TEST_F(ChannelList, DeleteEmptiesOrClosesTheGap) {
    struct Case {
        const char* name;
        Table before;
        int target;
        bool deleteWholeChannel;
        Table expected;
    } cases[] = {
        {"only emptied", Range(1, 128), 5, false, Join({Range(1, 4), Range(6, 128)})},
        {"gap closed", Range(1, 128), 5, true, Join({Range(1, 4), Range(6, 128, -1)})},
        {"empty channel, gap closed", Join({Range(1, 4), Range(6, 9)}), 5, true,
         Join({Range(1, 4), Range(6, 9, -1)})},
        {"empty channel only emptied", Range(1, 4), 5, false, Range(1, 4)},
        {"last channel, gap closed", Range(1, 128), 128, true, Range(1, 127)},
        {"no such row", Range(1, 4), 129, true, Range(1, 4)},
    };
    for (const Case& c : cases) {
        Fill(c.before);
        auto edit = Edit();
        // With deleteWholeChannel false the slot is only emptied. With true every higher channel
        // moves down one, even when the target was already empty, and deleting 128 only empties
        // it.
        DeleteChannel(edit, c.target, c.deleteWholeChannel);
        EXPECT_EQ(Current(), c.expected) << c.name;
    }
}

TEST_F(ChannelList, CutCopiesThenDeletes) {
    FillInOrder({4, 5, 6});
    auto edit = Edit();
    // The cut copies 5 first, so the clipboard names origin 5; the gap is then closed and 6
    // becomes 5.
    ChannelListChange change = CutChannel(edit, clipboard, 5, true);
    EXPECT_TRUE(clipboard.Full);
    EXPECT_EQ(clipboard.Channel.Name.Trimmed(), "5");
    EXPECT_EQ(Current(), (Table{{4, 4}, {5, 6}}));
    EXPECT_TRUE(change.AllRows);
    PasteChannel(edit, clipboard, 5, true);
    EXPECT_EQ(Current(), (Table{{4, 4}, {5, 5}, {6, 6}}))
        << "cut and paste-insert restore the table";
}

TEST_F(ChannelList, MovesSwapWithTheNeighbourAndWrapAtTheBandsEnds) {
    struct Case {
        const char* name;
        const char* band;
        Table before;
        int number;
        bool up;
        Table expected;
        int current;
    } cases[] = {
        {"up", kWideBandText.data(), Range(1, 10), 5, true,
         Join({Range(1, 3), {{4, 5}, {5, 4}}, Range(6, 10)}), 4},
        {"down", kWideBandText.data(), Range(1, 10), 5, false,
         Join({Range(1, 4), {{5, 6}, {6, 5}}, Range(7, 10)}), 6},
        {"1 up wraps to 128",
         kWideBandText.data(),
         {{1, 1}, {2, 2}, {128, 128}},
         1,
         true,
         {{1, 128}, {2, 2}, {128, 1}},
         128},
        {"128 down wraps to 1",
         kWideBandText.data(),
         {{1, 1}, {128, 128}},
         128,
         false,
         {{1, 128}, {128, 1}},
         1},
        {"onto an empty neighbour", kWideBandText.data(), {{5, 5}}, 5, true, {{4, 5}}, 4},
        {"an empty channel onto a channel", kWideBandText.data(), {{6, 6}}, 5, false, {{5, 6}}, 6},
        {"two empty channels", kWideBandText.data(), {{9, 9}}, 5, false, {{9, 9}}, 6},
        {"1 up wraps to 80", kFixedPlanBandText.data(), Range(1, 80), 1, true,
         Join({{{1, 80}}, Range(2, 79), {{80, 1}}}), 80},
        {"80 down wraps to 1", kFixedPlanBandText.data(), Range(1, 80), 80, false,
         Join({{{1, 80}}, Range(2, 79), {{80, 1}}}), 1},
    };
    for (const Case& c : cases) {
        // The band is set before Edit() so that the wrap point follows it: 128 on the wide band,
        // 80 on the fixed plan.
        band = MakeBand(c.band);
        Fill(c.before);
        auto edit = Edit();
        // A move swaps the entries at the number and at its neighbour: one below for up, one above
        // for down. It wraps between 1 and the band's last row. An empty side just takes the other
        // entry, so 5 moved up onto an empty 4 becomes 4. When both sides are empty nothing
        // changes, yet the current channel still moves.
        ChannelListChange change =
            c.up ? MoveChannelUp(edit, c.number) : MoveChannelDown(edit, c.number);
        EXPECT_EQ(Current(), c.expected) << c.name;
        EXPECT_EQ(change.CurrentChannel, c.current) << c.name;
        // Each move reports two rows, the starting number and the number it moved to.
        EXPECT_EQ(change.Rows, (std::vector<int>{c.number, c.current})) << c.name;
    }
}

TEST_F(ChannelList, MovesOutsideTheBandChangeNothing) {
    band = MakeBand(kFixedPlanBandText);
    FillInOrder(Ascending(80));
    const CodeplugRecord before = record;
    auto edit = Edit();
    // 0 is below row 1, and 81 and 128 lie past the fixed plan's 80 rows. Moves report current
    // channel 0, and insert leaves the record as it was.
    for (int number : {0, 81, 128}) {
        EXPECT_EQ(MoveChannelUp(edit, number).CurrentChannel, 0);
        EXPECT_EQ(MoveChannelDown(edit, number).CurrentChannel, 0);
        InsertChannel(edit, number);
    }
    EXPECT_EQ(record, before);
}

// References of other blocks keep their numbers; only a number that lost its
// channel is repaired, judged once the whole command is done.
TEST_F(ChannelList, FeatureReferencesKeepTheirNumbers) {
    using Operation = std::function<void(ChannelEditContext&)>;
    struct Case {
        const char* name;
        int priority;
        Operation operation;
        int priorityAfter;
    } cases[] = {
        {"insert below it", 6, [](ChannelEditContext& e) { InsertChannel(e, 3); }, 6},
        {"insert at it", 6, [](ChannelEditContext& e) { InsertChannel(e, 6); }, 0},
        {"delete it, gap closed", 6, [](ChannelEditContext& e) { DeleteChannel(e, 6, true); }, 6},
        {"delete it", 6, [](ChannelEditContext& e) { DeleteChannel(e, 6, false); }, 0},
        {"gap closed below the last", 10, [](ChannelEditContext& e) { DeleteChannel(e, 2, true); },
         0},
        {"move it", 6, [](ChannelEditContext& e) { MoveChannelUp(e, 6); }, 6},
        {"move onto an empty number", 10, [](ChannelEditContext& e) { MoveChannelDown(e, 10); }, 0},
    };
    for (const Case& c : cases) {
        Fill(Range(1, 10));
        // The priority keeps its number while that number still holds a channel, whichever entry
        // it is, and becomes 0 once the number is left empty.
        record.OptFeat.PriorityChannel = static_cast<std::int16_t>(c.priority);
        auto edit = Edit();
        // Inserting at 3 moves 6 to 7, but 6 now holds the former 5, so the priority stays 6.
        // Deleting 2 with the gap closed shifts 3 to 10 down, so 10 empties and a priority of 10
        // drops to 0.
        c.operation(edit);
        EXPECT_EQ(record.OptFeat.PriorityChannel, c.priorityAfter) << c.name;
    }

    Fill(Range(1, 10));
    record.OptFeat.UhfWorkChannel = 10;
    auto edit = Edit();
    // After this delete, channels 1 to 9 remain. The work channel at the emptied 10 becomes 9,
    // whereas an emptied priority channel drops to 0.
    DeleteChannel(edit, 1, true);
    EXPECT_EQ(record.OptFeat.UhfWorkChannel, 9)
        << "the work channel falls back to the last channel";
}

} // namespace
} // namespace krv
