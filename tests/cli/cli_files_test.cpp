// The command-line tool's file commands, run as a dealer's script runs them.

#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/radio_sim.h"
#include "support/temp_folder.h"

namespace krv {
namespace {

using test::CliRun;
using test::RunCli;

using test::Q;

// For each band a file goes from new through show --json to build. The rebuilt file must equal the
// original byte for byte, and its own JSON must equal the first JSON.
TEST(CliFiles, NewShowJsonBuildReproducesTheFile) {
    test::TempInstall dir;
    for (const char* band : {"0", "1"}) {
        const auto dat = dir.Root() / "new.dat";
        const auto json = dir.Root() / "new.json";
        const auto rebuilt = dir.Root() / "rebuilt.dat";
        ASSERT_EQ(RunCli({"new", "--band", band, Q(dat)}).exitCode, 0);
        CliRun shown = RunCli({"show", "--json", Q(dat)});
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        // The JSON is passed on exactly as show printed it, with no edits between show and build.
        test::TempInstall::Write(json, shown.out);
        CliRun built = RunCli({"build", Q(json), Q(rebuilt)});
        ASSERT_EQ(built.exitCode, 0) << built.err;
        // The wide band's new codeplug keeps the template's channels in its
        // unused slots; they travel in the JSON too, so every file comes back
        // byte for byte.
        EXPECT_TRUE(test::TempInstall::Read(rebuilt) == test::TempInstall::Read(dat))
            << "band " << band;
        EXPECT_EQ((RunCli({"show", "--json", Q(rebuilt)})).out, shown.out) << "band " << band;
        // Both bands' new files must be 10958 bytes long.
        EXPECT_EQ(test::TempInstall::Read(dat).size(), 10958u);
    }
}

// The tables show what the grid shows: list items, not stored numbers.
TEST(CliFiles, ShowPrintsTheGridsTexts) {
    test::TempInstall dir;
    const auto dat = dir.Root() / "wide.dat";
    ASSERT_EQ(RunCli({"new", "--band", "0", Q(dat)}).exitCode, 0);
    // The lower-case rxtone is accepted for the field written RxTone elsewhere.
    ASSERT_EQ(RunCli({"set", Q(dat), "1", "rxtone", "13"}).exitCode, 0);
    CliRun shown = RunCli({"show", Q(dat)});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // Only channel 1 has an entry after the set, so the summary counts one channel.
    EXPECT_NE(shown.out.find(", 1 channel\n"), std::string::npos) << shown.out;
    // Each text is only searched anywhere in the output, so the test ties no text to a column.
    for (const char* text : {"100.0", "High", "Wide", "Scan", "no"}) {
        EXPECT_NE(shown.out.find(text), std::string::npos) << text << " in\n" << shown.out;
    }
    // An unknown field name is a usage error, exit 1.
    EXPECT_EQ(RunCli({"set", Q(dat), "1", "NoSuchField", "1"}).exitCode, 1);
}

TEST(CliFiles, SetAppliesTheBandCheckWithItsWarning) {
    test::TempInstall dir;
    const auto dat = dir.Root() / "wide.dat";
    ASSERT_EQ(RunCli({"new", "--band", "0", Q(dat)}).exitCode, 0);
    // 490 lies above the wide band, so set stores the band's upper edge and warns with exit 0.
    // Stored frequencies count 10 Hz units, so 480.00000 MHz shows as 48000000.
    CliRun set = RunCli({"set", Q(dat), "1", "1", "490"});
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_NE(set.err.find("warning 9021: "), std::string::npos) << set.err;
    CliRun shown = RunCli({"show", "--json", Q(dat)});
    EXPECT_NE(shown.out.find("\"RxFreq\": \"48000000\""), std::string::npos);

    // The warning keeps its code 9021 in every language while its text follows --lang.
    CliRun chinese = RunCli({"--lang", "zh", "set", Q(dat), "2", "1", "399"});
    EXPECT_EQ(chinese.exitCode, 0);
    EXPECT_NE(chinese.err.find("warning 9021: "), std::string::npos);
    EXPECT_EQ(chinese.err.find("outside the band"), std::string::npos) << "Chinese text expected";

    // A text that is no frequency is a usage error, and nothing is written.
    const std::string bytes = test::TempInstall::Read(dat);
    // Both the receive frequency and the offset refuse text that is no number with error 9177 and
    // exit 1.
    for (const char* field : {"RxFreq", "Offset"}) {
        CliRun notANumber = RunCli({"set", Q(dat), "1", field, "abc"});
        EXPECT_EQ(notANumber.exitCode, 1) << field;
        EXPECT_NE(notANumber.err.find("error 9177: "), std::string::npos) << notANumber.err;
    }
    // The bytes read before the loop must still match, so none of the refused sets wrote anything.
    EXPECT_EQ(test::TempInstall::Read(dat), bytes);
}

// set gives a field only what its editor offers; anything else is refused
// with the field and what the editors offer, and the file keeps its bytes.
TEST(CliFiles, SetRefusesValuesNoEditorOffers) {
    test::TempInstall dir;
    const auto dat = dir.Root() / "wide.dat";
    ASSERT_EQ(RunCli({"new", "--band", "0", Q(dat)}).exitCode, 0);
    const std::string bytes = test::TempInstall::Read(dat);
    // says is searched as part of stderr, so the shorter cases give only the offered range or the
    // error code.
    struct Case {
        const char* field;
        const char* value;
        const char* says; // what the refusal names
    } cases[] = {
        {"RxTone", "1075", "RxTone: \"1075\" is not a value the editors offer; they offer 0-1074"},
        {"TxTone", "99999", "0-1074"},
        {"5", "-1", "0-1074"},
        {"TxPower", "99", "TxPower: \"99\" is not a value the editors offer; they offer 0-2"},
        {"Bandwidth", "5", "0-2"},
        {"ScanSkip", "7", "0-1"},
        {"Duplex", "up", "Off, -, +"},
        {"Name", "ab-c", "error 9175: "},
        {"IdCode", "12E", "error 9176: "},
        {"RxTone", "1", "error 9178: "}, // channel 2 has no entry
    };
    for (const Case& c : cases) {
        // Only the 9178 case uses channel 2, which has no entry, and it is picked by comparing the
        // whole says text; every other case targets channel 1.
        const char* channel = std::string_view(c.says) == "error 9178: " ? "2" : "1";
        CliRun set = RunCli({"set", Q(dat), channel, c.field, c.value});
        // Refusing a value exits 4, unlike the 1 of usage errors and the 2 of file errors.
        EXPECT_EQ(set.exitCode, 4) << c.field << ' ' << c.value << '\n' << set.err;
        EXPECT_NE(set.err.find(c.says), std::string::npos) << set.err;
    }
    EXPECT_EQ(test::TempInstall::Read(dat), bytes);

    // What an editor could pass goes in, a name in capitals.
    ASSERT_EQ(RunCli({"set", Q(dat), "1", "Name", "ab 1"}).exitCode, 0);
    ASSERT_EQ(RunCli({"set", Q(dat), "1", "TxPower", "0"}).exitCode, 0);
    CliRun shown = RunCli({"show", "--json", Q(dat)});
    // The name is stored in capitals, so the JSON shows AB 1.
    EXPECT_NE(shown.out.find("\"Name\": \"AB 1"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\"TxPower\": 0"), std::string::npos);
}

// Every file error of the tool, whichever command meets it, names the path
// and the system's reason in one form. Folders and missing folders fail
// for every user, root included.
TEST(CliFiles, FileErrorsNameThePathAndTheReason) {
    test::TempInstall dir;
    const auto dat = dir.Root() / "a.dat";
    ASSERT_EQ(RunCli({"new", Q(dat)}).exitCode, 0);
    const auto json = dir.Root() / "a.json";
    test::TempInstall::Write(json, RunCli({"show", "--json", Q(dat)}).out);
    const auto folder = dir.Root() / "folder.dat";
    std::filesystem::create_directory(folder);
    // The parent folder does not exist, so both reading and creating this path fail.
    const auto lost = dir.Root() / "no-such-folder" / "x.dat";
    const auto shortFile = dir.Root() / "short.dat";
    // Keeping only the first 100 bytes makes a file too short for a codeplug.
    test::TempInstall::Write(shortFile, test::TempInstall::Read(dat).substr(0, 100));
    // These are the system's error texts for a folder and a missing path, in the wording POSIX
    // systems give.
    const std::string isFolder = "Is a directory";
    const std::string missing = "No such file or directory";
    // Each case names the path the error must name: for diff, build, image and the CSV commands,
    // that is the argument that fails, not always the first.
    struct Case {
        QStringList arguments;
        std::filesystem::path path;
        std::string reason;
    } cases[] = {
        {{"show", Q(folder)}, folder, isFolder},
        {{"show", "--json", Q(lost)}, lost, missing},
        {{"show", Q(shortFile)}, shortFile, "Too short for a codeplug"},
        {{"set", Q(folder), "1", "TxPower", "0"}, folder, isFolder},
        {{"check", Q(lost)}, lost, missing},
        {{"diff", Q(dat), Q(folder)}, folder, isFolder},
        {{"new", Q(lost)}, lost, missing},
        {{"new", Q(folder)}, folder, isFolder},
        {{"build", Q(folder), Q(dir.Root() / "b.dat")}, folder, isFolder},
        {{"build", Q(json), Q(lost)}, lost, missing},
        {{"build", Q(json), Q(folder)}, folder, isFolder},
        {{"image", Q(dat), Q(folder)}, folder, isFolder},
        {{"export-csv", Q(dat), Q(lost)}, lost, missing},
        {{"import-csv", Q(dat), Q(folder)}, folder, isFolder},
    };
    for (const Case& c : cases) {
        CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        // stderr must be this one line and nothing more, with the code, the path and the reason in
        // that order.
        EXPECT_EQ(run.err, "error 9002: " + c.path.string() + ": " + c.reason + "\n")
            << c.arguments.join(' ').toStdString();
    }
    // Neither new nor build replaced the folder with a file.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A build whose JSON path is a folder creates no output file.
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "b.dat"));
}

TEST(CliFiles, RefusalsHaveTheirExitCodes) {
    test::TempInstall dir;
    const auto dat = dir.Root() / "a.dat";
    ASSERT_EQ(RunCli({"new", Q(dat)}).exitCode, 0);
    std::string bytes = test::TempInstall::Read(dat);

    // Replacing the first four bytes changes the version tag; a lower-case v is refused as a file
    // error, exit 2, with 9065 in the message.
    test::TempInstall::Write(dir.Root() / "badtag.dat", "v100" + bytes.substr(4));
    CliRun badTag = RunCli({"show", Q(dir.Root() / "badtag.dat")});
    EXPECT_EQ(badTag.exitCode, 2);
    EXPECT_NE(badTag.err.find("9065"), std::string::npos) << badTag.err;

    // The tag of another version is a refusal, exit 4, and the message names that version as
    // V1.01.
    test::TempInstall::Write(dir.Root() / "other.dat", "V101" + bytes.substr(4));
    CliRun other = RunCli({"show", Q(dir.Root() / "other.dat")});
    EXPECT_EQ(other.exitCode, 4);
    EXPECT_NE(other.err.find("error 9172: "), std::string::npos) << other.err;
    EXPECT_NE(other.err.find("V1.01"), std::string::npos) << other.err;
    // The message must ask nothing, since the tool cannot read a reply.
    EXPECT_EQ(other.err.find("?"), std::string::npos)
        << "no question the tool cannot take an answer to";

    test::TempInstall::Write(dir.Root() / "short.dat", bytes.substr(0, 100));
    // A file that is too short is a file error for set as well as for show.
    EXPECT_EQ(RunCli({"set", Q(dir.Root() / "short.dat"), "1", "4", "X"}).exitCode, 2);
    EXPECT_EQ(RunCli({"show", Q(dir.Root() / "missing.dat")}).exitCode, 2);
    // Field number 23 names no field, a usage error.
    EXPECT_EQ(RunCli({"set", Q(dat), "1", "23", "X"}).exitCode, 1);
    // Channel 81 lies past the plan's 80 channels, and the message names that range.
    CliRun beyondThePlan = RunCli({"set", Q(dat), "81", "1", "476.5"});
    EXPECT_EQ(beyondThePlan.exitCode, 1);
    EXPECT_NE(beyondThePlan.err.find("channels 1 to 80"), std::string::npos) << beyondThePlan.err;
    // None of the refused sets touched the original file.
    EXPECT_EQ(test::TempInstall::Read(dat), bytes);
    CliRun unknown = RunCli({"--lang", "en", "frobnicate"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("unknown command: frobnicate"), std::string::npos) << unknown.err;

    // A JSON holding only a tag lacks ChannelCount. build names the missing key, exits 2 and
    // writes no output file.
    test::TempInstall::Write(dir.Root() / "bad.json", "{\"VersionTag\": \"Z100\"}");
    CliRun bad = RunCli({"build", Q(dir.Root() / "bad.json"), Q(dir.Root() / "out.dat")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("ChannelCount"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "out.dat"));
}

} // namespace
} // namespace krv
