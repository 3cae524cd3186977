// The tool's channel lists and codeplug comparison, run as a dealer's
// script runs them.

#include "e2e/radio_sim.h"
#include "support/temp_folder.h"

#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>

namespace krv {
namespace {

using test::CliRun;
using test::Q;
using test::RunCli;
using test::TempInstall;

// A wide-band codeplug with three channels set through the tool.
std::filesystem::path ThreeChannels(const TempInstall& dir, const char* name) {
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros return from the function,
    // which only compiles where the return type is void, and this one returns the path.
    const auto dat = dir.Root() / name;
    EXPECT_EQ(RunCli({"new", "--band", "0", Q(dat)}).exitCode, 0);
    // Rows end in CRLF; channels 2 and 3 leave TxFreq empty, and channel 3's name holds a comma,
    // so it is quoted.
    TempInstall::Write(dir.Root() / "three.csv",
                       "Number,RxFreq,TxFreq,Name,RxTone,TxTone,TxPower\r\n"
                       "1,446.00625,446.60625,HOME,67.0,67.0,2\r\n"
                       "2,446.01250,,CALL,Off,D023N,0\r\n"
                       "3,446.10000,,\"A,B\",D754I,Off,1\r\n");
    CliRun imported = RunCli({"import-csv", Q(dat), Q(dir.Root() / "three.csv")});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    // An import that has nothing to warn about writes nothing to stderr.
    EXPECT_EQ(imported.err, "");
    return dat;
}

TEST(CliCsv, ExportThenImportGivesTheSameFile) {
    TempInstall dir;
    const auto dat = ThreeChannels(dir, "a.dat");
    const std::string bytes = TempInstall::Read(dat);
    // The empty flag stands for the tool's own columns and adds no argument to the export. Only
    // that format must import back byte for byte.
    for (const char* flag : {"", "--chirp"}) {
        const auto csv = dir.Root() / "out.csv";
        QStringList exportArgs{"export-csv", Q(dat), Q(csv)};
        if (*flag != '\0') {
            exportArgs << flag;
        }
        ASSERT_EQ(RunCli(exportArgs).exitCode, 0) << flag;
        const std::string text = TempInstall::Read(csv);
        // Each format is probed by one row: the interchange row of channel 1, or the own-format
        // row of channel 3 with its quoted name and empty TxFreq.
        EXPECT_NE(text.find(*flag != '\0' ? "\r\n1,HOME,446.006250,+,0.600000,TSQL,88.5,67.0,"
                                          : "\r\n3,446.10000,,0.00000,\"A,B\",D754I,Off,1,"),
                  std::string::npos)
            << text;
        CliRun imported = RunCli({"import-csv", Q(dat), Q(csv)});
        EXPECT_EQ(imported.exitCode, 0) << imported.err;
        if (*flag == '\0') {
            EXPECT_TRUE(TempInstall::Read(dat) == bytes) << "own columns: byte for byte";
        }
        // Exporting the re-imported file must reproduce the first export's text, so import and
        // export agree for both formats.
        ASSERT_EQ(RunCli(exportArgs).exitCode, 0);
        std::string expected = text;
        if (*flag != '\0') {
            // The interchange names hold letters and digits only.
            expected.replace(expected.find("\"A,B\""), 5, "AB");
        }
        EXPECT_EQ(TempInstall::Read(csv), expected) << flag;
    }
}

TEST(CliCsv, ARefusedImportLeavesTheFileByteForByte) {
    TempInstall dir;
    const auto dat = ThreeChannels(dir, "a.dat");
    const std::string bytes = TempInstall::Read(dat);
    TempInstall::Write(dir.Root() / "bad.csv",
                       "Number,RxFreq,RxTone\r\n1,446.1,Off\r\n2,446.2,67.1\r\n");
    CliRun refused = RunCli({"import-csv", Q(dat), Q(dir.Root() / "bad.csv")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("error 9160: Line 3, column 3 (RxTone): \"67.1\""),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(TempInstall::Read(dat) == bytes);
    // A missing CSV is refused with the same exit code and leaves the codeplug untouched too.
    EXPECT_EQ(RunCli({"import-csv", Q(dat), Q(dir.Root() / "missing.csv")}).exitCode, 2);
    EXPECT_TRUE(TempInstall::Read(dat) == bytes);
}

// Without --exit-code, diff exits 0 whatever it finds. With it, the exit is 0 for equal files, 1
// for differences and 2 when a file cannot be read.
TEST(CliCsv, DiffPrintsFieldsAndExitsLikeGitDiff) {
    TempInstall dir;
    const auto a = ThreeChannels(dir, "a.dat");
    const auto b = dir.Root() / "b.dat";
    std::filesystem::copy_file(a, b);
    CliRun same = RunCli({"diff", "--exit-code", Q(a), Q(b)});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "");

    // Fields can be named by number: field 5 is RxTone, and an empty value for field 1 removes the
    // channel, as the expected diff lines show.
    ASSERT_EQ(RunCli({"set", Q(b), "2", "5", "9"}).exitCode, 0); // decode tone 88.5
    ASSERT_EQ(RunCli({"set", Q(b), "3", "1", ""}).exitCode, 0);  // channel 3 removed
    CliRun differ = RunCli({"diff", Q(a), Q(b)});
    EXPECT_EQ(differ.exitCode, 0);
    EXPECT_EQ(differ.out, "Channel 2: RxTone Off -> 88.5\nChannel 3: removed (was 446.10000)\n");
    EXPECT_EQ(RunCli({"diff", "--exit-code", Q(a), Q(b)}).exitCode, 1);
    CliRun json = RunCli({"diff", "--json", Q(a), Q(b)});
    // The JSON form is only probed for its field key.
    EXPECT_NE(json.out.find("\"field\": \"RxTone\""), std::string::npos) << json.out;
    EXPECT_EQ(RunCli({"diff", "--exit-code", Q(a), Q(dir.Root() / "missing.dat")}).exitCode, 2);
}

} // namespace
} // namespace krv
