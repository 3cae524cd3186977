// The tool's batch command, from its options to the bytes it saves.

#include "core/model/codecs.h"
#include "core/model/record_io.h"
#include "e2e/radio_sim.h"
#include "support/temp_folder.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <set>

namespace krv {
namespace {

using test::CliRun;
using test::Q;
using test::RunCli;

// A failed parse fails the test, but the record is still returned and later checks run on it.
CodeplugRecord Load(const std::filesystem::path& path) {
    const std::string bytes = test::TempInstall::Read(path);
    CodeplugRecord record;
    EXPECT_TRUE(ParseRecord(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), record));
    return record;
}

// A missing channel fails the test, and the index is clamped to 0 so the lookup stays in bounds.
const ChannelEntry& Channel(const CodeplugRecord& record, int number) {
    const int index = FindChannel(record, number);
    EXPECT_GE(index, 0) << "channel " << number;
    return record.Channels[static_cast<std::size_t>(std::max(index, 0))];
}

class CliBatch : public ::testing::Test {
  protected:
    test::TempInstall dir;
    std::filesystem::path dat = dir.Root() / "fleet.dat";
    // Each test starts from a fresh file made by "new --band 0"; the assert stops the test if it
    // cannot be made.
    void SetUp() override { ASSERT_EQ(RunCli({"new", "--band", "0", Q(dat)}).exitCode, 0); }
};

// The range is given high to low, yet the report lists channels in ascending order from 1 to 16.
TEST_F(CliBatch, ARepeaterPlanWithSteppedTonesIsSaved) {
    CliRun run =
        RunCli({"batch", Q(dat), "--range", "16-1", "--clear-outside", "--rx", "446.0062,12.5",
                "--tx", "offset,+5", "--rx-tone", "1070,3", "--tx-tone", "default", "--name",
                "number,RPT,01,1", "--busy-lock", "2", "--scan-skip", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The template's channel 1 is retuned, the other fifteen are new.
    EXPECT_NE(run.out.find("channel 1: changed\nchannel 2: created\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("channel 16: created\n"), std::string::npos) << run.out;

    const CodeplugRecord record = Load(dat);
    EXPECT_EQ(record.ChannelCount, 16);
    const BandContext band = MakeBand(kWideBandText);
    // 446.0062 leaves its box snapped down to 446.00500; stepped by 12.5 kHz
    // from there, every second channel is on neither raster and moves down.
    const char* rx[] = {"446.00500", "446.01500", "446.03000", "446.04000"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(DigitsToFreq(Channel(record, n).RxFreq.Raw(), band, nullptr), rx[n - 1]);
    }
    // Channel 16 is fifteen steps on, 446.005 + 0.1875 = 446.1925, so it too moves down, to
    // 446.19000.
    EXPECT_EQ(DigitsToFreq(Channel(record, 16).RxFreq.Raw(), band, nullptr), "446.19000");
    for (int n : {1, 16}) {
        // "--tx offset,+5" is stored as duplex 2 with the offset digits 0500000, on the first and
        // last channel alike.
        EXPECT_EQ(Channel(record, n).Duplex, 2);
        EXPECT_EQ(Channel(record, n).Offset.Raw(), "0500000");
        EXPECT_EQ(Channel(record, n).ScanSkip, 1);
    }
    // Tones step by 3 from 1070: channel 2 gets 1073, and the next step runs past the list's end
    // and wraps to 1. The "default" transmit tone is 1 here.
    EXPECT_EQ(Channel(record, 2).RxTone, 1073);
    EXPECT_EQ(Channel(record, 3).RxTone, 1) << "the tone list wraps around";
    EXPECT_EQ(Channel(record, 3).TxTone, 1);
    EXPECT_EQ(Channel(record, 3).BusyLock, 2);
    // Numbers count from 01 by 1, so channel 12 gets RPT12, padded to the six-character name
    // field.
    EXPECT_EQ(Channel(record, 12).Name.Raw(), "RPT12 ");
}

TEST_F(CliBatch, RandomTonesRepeatWithTheirSeed) {
    const auto copy = dir.Root() / "copy.dat";
    // Both files start identical, so identical output shows that the seed alone decides the random
    // tones.
    std::filesystem::copy_file(dat, copy);
    for (const auto& file : {dat, copy}) {
        CliRun run = RunCli({"batch", Q(file), "--range", "1-8", "--rx", "400,25", "--rx-tone",
                             "random", "--tx-tone", "random", "--seed", "42"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    EXPECT_EQ(test::TempInstall::Read(dat), test::TempInstall::Read(copy));
    const CodeplugRecord record = Load(dat);
    std::set<int> tones;
    for (int n = 1; n <= 8; ++n) {
        tones.insert(Channel(record, n).RxTone);
        tones.insert(Channel(record, n).TxTone);
    }
    // Sixteen tone slots over eight channels must hold more than eight different values.
    EXPECT_GT(tones.size(), 8u) << "random tones, not one tone stepped";
}

TEST_F(CliBatch, NumberedNamesAndIdCodes) {
    CliRun run = RunCli({"batch", Q(dat), "--range", "1-3", "--rx", "400,5", "--name",
                         "number,ABCDE,0098,1", "--id", "998,1,up"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const CodeplugRecord record = Load(dat);
    // The prefix is cut to two letters so that prefix and four-digit number fill six characters:
    // AB plus 0098.
    const char* names[] = {"AB0098", "AB0099", "AB0100"};
    // The id counts up from 998 and wraps from 999 to 000, keeping the start's width, padded to
    // ten characters.
    const char* ids[] = {"998       ", "999       ", "000       "};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Channel(record, n).Name.Raw(), names[n - 1]);
        EXPECT_EQ(Channel(record, n).IdCode.Raw(), ids[n - 1]);
    }
}

// Every case must exit 1 and name the bad option or value on stderr. The file is compared only
// after all cases, so a write by any one of them fails the test.
TEST_F(CliBatch, RefusalsLeaveTheFileAsItWas) {
    const std::string before = test::TempInstall::Read(dat);
    struct Case {
        std::vector<const char*> options;
        int exitCode;
        const char* named; // what the message must name
    } cases[] = {
        {{"--power", "3"}, 1, "--power"},
        {{"--rx", "446.5"}, 1, "--rx"},
        {{"--rx", "446.5,12.5,sideways"}, 1, "sideways"},
        {{"--rx", "-446,5"}, 1, "--rx"},
        {{"--tx", "offset,5"}, 1, "--tx"},
        {{"--rx-tone", "1075,1"}, 1, "1075"},
        {{"--name", "fixed,TOOLONG"}, 1, "TOOLONG"},
        {{"--name", "number,A,1234567,1"}, 1, "--name"},
        {{"--range", "1to5"}, 1, "--range"},
        {{"--call", "1"}, 1, "--call"}, // memory 1 holds no digits
        {{"--id", "12345678901,1"}, 1, "--id"},
        {{"--whisper", "2"}, 1, "--whisper"},
        {{"--frobnicate"}, 1, "--frobnicate"},
    };
    for (const Case& c : cases) {
        QStringList arguments{"batch", Q(dat)};
        for (const char* option : c.options) {
            arguments << option;
        }
        CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.options.front() << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
    EXPECT_EQ(test::TempInstall::Read(dat), before);

    const auto fixed = dir.Root() / "fixed.dat";
    ASSERT_EQ(RunCli({"new", "--band", "1", Q(fixed)}).exitCode, 0);
    const std::string fixedBefore = test::TempInstall::Read(fixed);
    // The option is valid, but this band refuses it: exit 4, with the error number and the band's
    // range in the message.
    CliRun refused = RunCli({"batch", Q(fixed), "--power", "1"});
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_NE(refused.err.find("error 9121: "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("476 - 477.995 MHz"), std::string::npos) << refused.err;
    EXPECT_EQ(test::TempInstall::Read(fixed), fixedBefore);

    // A file cut to 100 bytes cannot be read: exit 2, apart from both bad options (1) and refusals
    // (4).
    test::TempInstall::Write(dir.Root() / "short.dat", before.substr(0, 100));
    EXPECT_EQ(RunCli({"batch", Q(dir.Root() / "short.dat"), "--power", "1"}).exitCode, 2);
}

} // namespace
} // namespace krv
