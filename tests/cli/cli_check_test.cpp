// The tool's check command on codeplug files: what it lists, its exit code,
// and the bytes --fix leaves.

#include "core/model/record_layout.h"
#include "e2e/radio_sim.h"
#include "support/temp_folder.h"

#include <QProcess>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace krv {
namespace {

using test::CliRun;
using test::Q;
using test::RunCli;
using test::TempInstall;

// The eight lines check prints for a codeplug fresh from new, in this order. Both check and check
// --fix must print the same text, so --fix reports what it corrects, not what is left.
const char* const kNewCodeplugLines =
    "Dtmf.DtmfRate: 0 is not a step of the list; the editor stores 1 (50)\n"
    "Dtmf.FirstDigitDelay: 0 is not a step of the list; the editor stores 2 (100)\n"
    "Scan.Priority1Channel: 0 names no channel in the channel table; the editor stores 1\n"
    "Scan.Priority2Channel: 0 names no channel in the channel table; the editor stores 1\n"
    "Alert.AlarmTime: 0 is not a choice; the editor stores 1 (1)\n"
    "Alert.AlarmTxTime: 0 is not a choice; the editor stores 1 (1)\n"
    "Alert.AlarmRxTime: 0 is not a choice; the editor stores 1 (1)\n"
    "Alert.AlarmChannel: 0 names no channel in the channel table; the editor stores 1\n";

// Runs new, check, check --fix, then check and --fix again on one file. The last two steps show
// that a fixed file has no findings and that a second --fix writes the same bytes.
TEST(CliCheck, ANewCodeplugListsWhatTheWindowsStoreAndIsCleanAfterFix) {
    TempInstall dir;
    const auto dat = dir.Root() / "new.dat";
    ASSERT_EQ(RunCli({"new", Q(dat)}).exitCode, 0);
    const std::string created = TempInstall::Read(dat);

    CliRun check = RunCli({"check", Q(dat)});
    // The test expects exit code 4 while findings exist and 0 once none are left.
    EXPECT_EQ(check.exitCode, 4);
    EXPECT_EQ(check.out, kNewCodeplugLines);
    EXPECT_EQ(TempInstall::Read(dat), created) << "check alone changes nothing";

    CliRun fix = RunCli({"check", "--fix", Q(dat)});
    EXPECT_EQ(fix.exitCode, 0) << fix.err;
    EXPECT_EQ(fix.out, kNewCodeplugLines);
    const std::string fixed = TempInstall::Read(dat);
    // --fix only rewrites values in place, so the length must stay as created; the byte loop below
    // relies on that.
    ASSERT_EQ(fixed.size(), created.size());
    // Only the DTMF settings, the scan and the alert blocks changed.
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        // Bytes inside these two spans may change and every other byte must match. The second span
        // runs from the alert block's start to 12 bytes past the scan block's start, so it treats
        // both blocks as one stretch.
        const bool corrected = (i >= layout::kDtmfOffset && i < layout::kDtmfOffset + 24) ||
                               (i >= layout::kAlertOffset && i < layout::kScanOffset + 12);
        if (!corrected) {
            ASSERT_EQ(fixed[i], created[i]) << "byte " << i;
        }
    }

    CliRun again = RunCli({"check", Q(dat)});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
    // A second --fix on the clean file must still exit 0 and leave exactly the bytes of the first
    // fix.
    EXPECT_EQ(RunCli({"check", "--fix", Q(dat)}).exitCode, 0);
    EXPECT_EQ(TempInstall::Read(dat), fixed);
}

// One damaged value: the bytes written over a clean file, the single line check must print for it,
// and the bytes --fix must leave at the same offset.
struct Damage {
    const char* name;
    std::size_t offset;
    std::vector<std::uint8_t> bytes; // written at offset
    const char* line;
    std::vector<std::uint8_t> fixedBytes; // at offset after --fix
};

// Two-byte values are read low byte first: {7, 0} is 7 and {0xFE, 0xFF} is -2, as the expected
// lines say.
const Damage kDamages[] = {
    {"battery save past its list",
     layout::kOptFeatOffset + 12,
     {7, 0},
     "OptFeat.BatterySave: 7 is not a choice; the editor stores 0 (Off)",
     {0, 0}},
    {"negative squelch level",
     layout::kOptFeatOffset + 2,
     {0xFE, 0xFF},
     "OptFeat.SquelchLevel: -2 is not a choice; the editor stores 0 (0)",
     {0, 0}},
    {"time-out timer off the raster",
     layout::kOptFeatOffset + 50,
     {50, 0},
     "OptFeat.TotSeconds: 50 is not a step of the list; the editor stores 45 (45)",
     {45, 0}},
    {"priority channel naming no channel",
     layout::kScanOffset + 9,
     {200},
     "Scan.Priority1Channel: 200 names no channel in the channel table; the editor stores 1",
     {1}},
    {"short press holding 11",
     layout::kKeysOffset + 4,
     {11, 0},
     "Keys.Key1ShortPress: function 11 is not offered for this key; the editor stores 0 (None)",
     {0, 0}},
    {"scan key with scanning off",
     layout::kKeysOffset + 10,
     {5, 0},
     "Keys.Key3LongPress: the scan function (5) needs scanning switched on; the editor stores 0 "
     "(None)",
     {0, 0}},
    {"negative DTMF length",
     layout::kDtmfOffset + 96,
     {0xFF, 0xFF},
     "Dtmf.AutoDial[1]: length -1 \"                \" is stored as length 0 "
     "\"                \" when the editor opens",
     {0, 0}},
};

// Each damage goes into a fresh copy of the clean bytes and overwrites the same damaged.dat, so no
// case carries over into the next.
TEST(CliCheck, DamagedValuesArePrintedAndFixedInPlace) {
    TempInstall dir;
    const auto clean = dir.Root() / "clean.dat";
    ASSERT_EQ(RunCli({"new", Q(clean)}).exitCode, 0);
    // A new codeplug already has the eight findings of kNewCodeplugLines; fixing it first leaves
    // the damage's own line as the only output.
    ASSERT_EQ(RunCli({"check", "--fix", Q(clean)}).exitCode, 0);
    const std::string cleanBytes = TempInstall::Read(clean);
    for (const Damage& d : kDamages) {
        const auto dat = dir.Root() / "damaged.dat";
        std::string damaged = cleanBytes;
        std::memcpy(damaged.data() + d.offset, d.bytes.data(), d.bytes.size());
        TempInstall::Write(dat, damaged);

        CliRun check = RunCli({"check", Q(dat)});
        EXPECT_EQ(check.exitCode, 4) << d.name;
        EXPECT_EQ(check.out, std::string(d.line) + "\n") << d.name;

        CliRun fix = RunCli({"check", "--fix", Q(dat)});
        EXPECT_EQ(fix.exitCode, 0) << d.name << fix.err;
        std::string expected = cleanBytes;
        std::memcpy(expected.data() + d.offset, d.fixedBytes.data(), d.fixedBytes.size());
        // EXPECT_EQ would print both whole files on failure; comparing with == prints only the
        // case name.
        EXPECT_TRUE(TempInstall::Read(dat) == expected) << d.name;
        EXPECT_EQ(RunCli({"check", Q(dat)}).out, "") << d.name;
    }
}

TEST(CliCheck, JsonNamesEachFindingsPartsAndMissingFilesFail) {
    TempInstall dir;
    const auto dat = dir.Root() / "new.dat";
    ASSERT_EQ(RunCli({"new", Q(dat)}).exitCode, 0);
    // --lang goes before the command. The JSON keys stay in English while text follows the
    // language; stored and editor are strings and message is the numeric code.
    CliRun check = RunCli({"--lang", "zh", "check", "--json", Q(dat)});
    EXPECT_EQ(check.exitCode, 4);
    const auto findings = nlohmann::json::parse(check.out);
    // There is one entry per line of kNewCodeplugLines, and entry 0 is the DtmfRate finding,
    // stored 0, editor 1, list item 50.
    ASSERT_EQ(findings.size(), 8u);
    EXPECT_EQ(findings[0]["block"], "Dtmf");
    EXPECT_EQ(findings[0]["field"], "DtmfRate");
    EXPECT_EQ(findings[0]["stored"], "0");
    EXPECT_EQ(findings[0]["editor"], "1");
    EXPECT_EQ(findings[0]["item"], "50");
    EXPECT_EQ(findings[0]["message"], 9091);
    EXPECT_EQ(findings[0]["text"], "Dtmf.DtmfRate：0 不在列表的步进上；编辑窗口保存为 1（50）");

    // A file that cannot be read gives exit 2, not the 4 of findings.
    EXPECT_EQ(RunCli({"check", Q(dir.Root() / "missing.dat")}).exitCode, 2);
}

} // namespace
} // namespace krv
