// The tool's channel list commands on files, as a dealer's script runs them.

#include "core/model/record_io.h"
#include "e2e/radio_sim.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace krv {
namespace {

using test::CliRun;
using test::Q;
using test::RunCli;

// Channel number -> its name (or its receive frequency digits).
using Table = std::map<int, std::string>;

// Only the first UsedCount entries are read, keyed by their channel number, so an empty channel
// shows as a missing key. With byName false the value is the receive frequency instead of the
// name.
Table ReadTable(const std::filesystem::path& file, bool byName = true) {
    const std::string bytes = test::TempInstall::Read(file);
    CodeplugRecord record;
    EXPECT_TRUE(ParseRecord(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), record));
    Table table;
    for (int i = 0; i < record.UsedCount(); ++i) {
        const ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
        table[entry.Number] = byName ? entry.Name.Trimmed() : entry.RxFreq.Trimmed();
    }
    return table;
}

TEST(CliChannel, ListCommandsRenumberAndSave) {
    test::TempInstall dir;
    const auto dat = dir.Root() / "wide.dat";
    ASSERT_EQ(RunCli({"new", "--band", "0", Q(dat)}).exitCode, 0);
    // Channel 128 is set so the steps can show what falls off the top and how moves wrap.
    const std::pair<const char*, const char*> channels[] = {
        {"1", "A"}, {"2", "B"}, {"3", "C"}, {"128", "Z"}};
    for (const auto& [number, name] : channels) {
        ASSERT_EQ(RunCli({"set", Q(dat), number, "1", "446.5"}).exitCode, 0);
        ASSERT_EQ(RunCli({"set", Q(dat), number, "4", name}).exitCode, 0);
    }
    ASSERT_EQ(ReadTable(dat), (Table{{1, "A"}, {2, "B"}, {3, "C"}, {128, "Z"}}));

    struct Step {
        QStringList arguments;
        Table expected;
    } steps[] = {
        {{"insert", "2"}, {{1, "A"}, {3, "B"}, {4, "C"}}},
        {{"delete", "3", "--close-gap"}, {{1, "A"}, {3, "C"}}},
        {{"move", "1", "up"}, {{128, "A"}, {3, "C"}}},
        {{"move", "128", "down"}, {{1, "A"}, {3, "C"}}},
        {{"copy", "3", "2", "--insert"}, {{1, "A"}, {2, "C"}, {4, "C"}}},
        {{"copy", "1", "2"}, {{1, "A"}, {2, "A"}, {4, "C"}}},
        {{"delete", "3", "--close-gap"}, {{1, "A"}, {2, "A"}, {3, "C"}}},
        {{"delete", "1"}, {{2, "A"}, {3, "C"}}},
    };
    for (const Step& step : steps) {
        CliRun run = RunCli(QStringList{"channel", Q(dat)} + step.arguments);
        const std::string label = step.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << label << ": " << run.err;
        EXPECT_EQ(ReadTable(dat), step.expected) << label;
    }
}

TEST(CliChannel, RefusalsLeaveTheFileAsItWas) {
    test::TempInstall dir;
    const auto wide = dir.Root() / "wide.dat";
    const auto fixed = dir.Root() / "fixed.dat";
    const auto junk = dir.Root() / "junk.dat";
    ASSERT_EQ(RunCli({"new", "--band", "0", Q(wide)}).exitCode, 0);
    ASSERT_EQ(RunCli({"new", "--band", "1", Q(fixed)}).exitCode, 0);
    // A file of the same character throughout, which cannot be parsed as a codeplug.
    test::TempInstall::Write(junk, std::string(10958, 'x'));

    struct Case {
        std::filesystem::path file;
        QStringList arguments;
        int exitCode;
        const char* inError;
    } cases[] = {
        {wide, {"insert", "129"}, 1, "129"},
        {wide, {"delete", "0"}, 1, "0"},
        {wide, {"move", "2", "left"}, 1, "left"},
        {wide, {"copy", "7", "1"}, 4, "9079"},
        {fixed,
         {"delete", "81", "--close-gap"},
         1,
         "81: the band 476 - 477.995 MHz has channels 1 to 80"},
        {fixed, {"copy", "1", "90"}, 1, "90"},
        {junk, {"insert", "3"}, 2, "9065"},
    };
    for (const Case& c : cases) {
        const std::string before = test::TempInstall::Read(c.file);
        CliRun run = RunCli(QStringList{"channel", Q(c.file)} + c.arguments);
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
        EXPECT_NE(run.err.find(c.inError), std::string::npos) << label << ": " << run.err;
        // Bytes are compared case by case, so a write by one refused command is caught at that
        // case.
        EXPECT_TRUE(test::TempInstall::Read(c.file) == before) << label;
    }
}

TEST(CliChannel, TheEightyChannelBandWrapsAtEighty) {
    test::TempInstall dir;
    const auto fixed = dir.Root() / "fixed.dat";
    ASSERT_EQ(RunCli({"new", "--band", "1", Q(fixed)}).exitCode, 0);
    Table before = ReadTable(fixed, false);
    ASSERT_EQ(before.size(), 80u);
    // The 80-channel band wraps at 80: channel 80 moving down goes to 1, swapping with it.
    ASSERT_EQ(RunCli({"channel", Q(fixed), "move", "80", "down"}).exitCode, 0);
    Table swapped = before;
    std::swap(swapped[1], swapped[80]);
    EXPECT_EQ(ReadTable(fixed, false), swapped);

    // Inserting at 1 shifts every channel up by one; the content at 80 falls off, 80 now holds
    // what 79 held, and 1 stays empty.
    ASSERT_EQ(RunCli({"channel", Q(fixed), "insert", "1"}).exitCode, 0);
    Table inserted = ReadTable(fixed, false);
    EXPECT_EQ(inserted.size(), 79u);
    EXPECT_EQ(inserted.count(1), 0u);
    EXPECT_EQ(inserted.rbegin()->first, 80) << "nothing beyond channel 80";
    EXPECT_EQ(inserted[80], swapped[79]);
}

} // namespace
} // namespace krv
