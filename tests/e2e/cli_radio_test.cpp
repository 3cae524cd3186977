// The tool's radio commands against the simulated radio on a
// pseudo-terminal, through a real serial port: what goes over the line, what
// comes back into the file, and how each failure ends.

#include <QSerialPort>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files/codeplug_file.h"
#include "e2e/radio_sim.h"
#include "support/temp_folder.h"

namespace krv::test {
namespace {

using Names = std::vector<std::string>;

// Turns each address into a request name as the simulator logs it: the verb, then four upper-case
// hex digits. For example, ("READ", {0x1040}) gives "READ 1040".
Names Blocks(const char* verb, std::initializer_list<unsigned> addresses) {
    Names names;
    for (unsigned address : addresses) {
        char hex[8];
        // The eight-byte buffer holds the four digits and the terminator, which is enough for
        // every address passed here, all below 0x10000.
        std::snprintf(hex, sizeof hex, "%04X", address);
        names.push_back(std::string(verb) + " " + hex);
    }
    return names;
}

// These are the eleven 16-byte codeplug blocks in transfer order: eight from 0x1040 to 0x10B0 and
// three from 0x1220 to 0x1240. They are the same bytes the memory comparisons below check as
// 0x1040-0x10C0 and 0x1220-0x1250.
Names CodeplugBlocks(const char* verb) {
    return Blocks(verb, {0x1040, 0x1050, 0x1060, 0x1070, 0x1080, 0x1090, 0x10A0, 0x10B0, 0x1220,
                         0x1230, 0x1240});
}

// Lists every 16-byte information block from `from` up to and including 0x15F0. The default start
// gives 32 READ names; a start of 0x14A0 gives 22.
Names InfoBlocks(unsigned from = 0x1400) {
    Names names;
    for (unsigned address = from; address <= 0x15F0; address += 0x10) {
        names.push_back(Blocks("READ", {address}).front());
    }
    return names;
}

// Concatenates the parts in the order given, so an expected request list can be written as pieces
// of sessions.
Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Counts the entries equal to name as a whole, not by prefix.
std::size_t CountOf(const Names& names, const std::string& name) {
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A fresh codeplug file as `new` makes it.
std::filesystem::path NewCodeplug(const TempInstall& dir, const char* name = "new.dat") {
    const auto path = dir.Root() / name;
    // EXPECT rather than ASSERT, so a failing `new` is reported and the path is still returned to
    // the caller.
    EXPECT_EQ(RunCli({"new", Q(path)}).exitCode, 0);
    return path;
}

// --- what goes over the line ---

struct Plan {
    // Also serves as the test's name suffix through PrintTo and the naming lambda.
    const char* name;
    const char* command;
    // The request names the simulator must log for the whole run, in order.
    Names requests;
    QStringList options = {}; // "--backup" is followed by a file in the test's folder
};

// Lets gtest show a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Plan& plan, std::ostream* out) {
    *out << plan.name;
}

class RequestPlan : public ::testing::TestWithParam<Plan> {};

// Runs one command against a fresh simulator and a fresh codeplug, then compares the logged
// requests as one whole list. Any extra, missing or reordered request therefore fails.
TEST_P(RequestPlan, RequestsGoOutInTheirOrder) {
    const Plan& plan = GetParam();
    TempInstall dir;
    const auto dat = NewCodeplug(dir);
    RadioSim radio(dir.Root(), {});
    QStringList arguments = {plan.command, "--port", radio.Port()};
    // A read saves to its own read.dat, so the codeplug made by NewCodeplug stays as it was. Info
    // gets no file argument at all.
    if (std::string(plan.command) == "read") {
        arguments << "--yes" << Q(dir.Root() / "read.dat");
    } else if (std::string(plan.command) == "write") {
        // The plan's options come before "--yes" and the codeplug path. "--backup" takes the next
        // argument as the file for the copy.
        for (const QString& option : plan.options) {
            arguments << option;
            if (option == "--backup") {
                arguments << Q(dir.Root() / "copy.dat");
            }
        }
        arguments << "--yes" << Q(dat);
    }
    // RunCli gives back the tool's exit code and what it wrote to stdout and stderr.
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(radio.Requests(), plan.requests);
}

// Every write first reads 1420 and 1220, then writes the eleven blocks. With --verify, a whole
// read session follows the write's END; with --backup, a whole read session comes before the
// write's handshake. Info reads all 32 information blocks and no codeplug block.
INSTANTIATE_TEST_SUITE_P(
    Transfers, RequestPlan,
    ::testing::Values(
        Plan{"Read", "read",
             Join({{"HANDSHAKE", "IDENTIFY", "READ 1420"}, CodeplugBlocks("READ"), {"END"}})},
        Plan{"Write", "write",
             Join({{"HANDSHAKE", "IDENTIFY", "READ 1420", "READ 1220"},
                   CodeplugBlocks("WRITE"),
                   {"END"}})},
        Plan{"Info", "info", Join({{"HANDSHAKE", "IDENTIFY"}, InfoBlocks(), {"END"}})},
        // The safeguards are whole reads around the write, with their handshakes.
        Plan{"WriteVerify",
             "write",
             Join({{"HANDSHAKE", "IDENTIFY", "READ 1420", "READ 1220"},
                   CodeplugBlocks("WRITE"),
                   {"END", "HANDSHAKE", "IDENTIFY", "READ 1420"},
                   CodeplugBlocks("READ"),
                   {"END"}}),
             {"--verify"}},
        Plan{"WriteBackup",
             "write",
             Join({{"HANDSHAKE", "IDENTIFY", "READ 1420"},
                   CodeplugBlocks("READ"),
                   {"END", "HANDSHAKE", "IDENTIFY", "READ 1420", "READ 1220"},
                   CodeplugBlocks("WRITE"),
                   {"END"}}),
             {"--backup"}}),
    [](const ::testing::TestParamInfo<Plan>& test) { return std::string(test.param.name); });

// --- what comes back ---

TEST(CliRadio, AReadTakesTheRadiosValuesIntoTheBaseCodeplug) {
    // The read is merged over the base codeplug.
    TempInstall dir;
    const auto base = NewCodeplug(dir);
    const auto out = dir.Root() / "read.dat";
    RadioSim radio(dir.Root(), {"--echo"});
    const CliRun run = RunCli({"read", "--port", radio.Port(), "--yes", "--base", Q(base), Q(out)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // On success the read reports message 9009 on stderr.
    EXPECT_TRUE(Contains(run.err, "message 9009: ")) << run.err;

    const auto before = ReadRecordFromFile(base);
    const auto after = ReadRecordFromFile(out);
    ASSERT_TRUE(before && after);
    // The factory radio: presets 1 and 2 in use, "WELCOME", squelch 3.
    EXPECT_EQ(after->FmPresets[0].Empty, 0);
    EXPECT_EQ(after->FmPresets[0].Freq.Raw(), "08750000");
    EXPECT_EQ(after->FmPresets[1].Freq.Raw(), "10110000");
    EXPECT_EQ(after->FmPresets[2].Empty, 1);
    // The power-on text is stored padded with blanks to twelve characters, and Raw() compares it
    // with that padding.
    EXPECT_EQ(after->OptFeat.PowerOnText.Raw(), "WELCOME     ");
    EXPECT_EQ(after->OptFeat.SquelchLevel, 3);
    // What the radio does not hold comes from the base.
    EXPECT_EQ(after->Channels, before->Channels);
    EXPECT_EQ(after->EmbMsg, before->EmbMsg);
}

TEST(CliRadio, AReadSavesTheKeysAsTheKeyWindowNormalisesThem) {
    TempInstall dir;
    const auto base = NewCodeplug(dir); // scanning off
    // A radio whose key 1 short press holds 11, key 3 long press the scan
    // function and whose long-press time is 3.0 s.
    auto odd = ReadRecordFromFile(base);
    ASSERT_TRUE(odd);
    // Four key entries get values the read must either change or keep. They are written into the
    // simulator's memory and then read back over the base.
    odd->Keys[0] = 30;
    odd->Keys[1] = 11; // a long press may hold 11
    odd->Keys[2] = 11;
    odd->Keys[5] = 5;
    const auto oddFile = dir.Root() / "odd.dat";
    ASSERT_TRUE(WriteRecordToFile(oddFile, *odd));
    const auto memory = dir.Root() / "radio.bin";
    {
        // With --save, the written memory goes to radio.bin. The scope ends this simulator before
        // the second one loads that file without --save.
        RadioSim radio(dir.Root(), {"--memory", Q(memory), "--save"});
        const CliRun written = RunCli({"write", "--port", radio.Port(), "--yes", Q(oddFile)});
        ASSERT_EQ(written.exitCode, 0) << written.err;
    }
    RadioSim radio(dir.Root(), {"--memory", Q(memory)});
    const auto out = dir.Root() / "read.dat";
    const CliRun run = RunCli({"read", "--port", radio.Port(), "--yes", "--base", Q(base), Q(out)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto after = ReadRecordFromFile(out);
    ASSERT_TRUE(after);
    // Traced: 30 in entry 0 comes back as 10. The 11 stays in entry 1 but becomes 0 in entry 2.
    // The 5 in entry 5 becomes 0, with the base's scanning off.
    EXPECT_EQ(after->Keys[0], 10);
    EXPECT_EQ(after->Keys[1], 11);
    EXPECT_EQ(after->Keys[2], 0);
    EXPECT_EQ(after->Keys[5], 0);
}

TEST(CliRadio, AWrittenRadioHoldsTheImageTheToolBuilds) {
    TempInstall dir;
    const auto dat = NewCodeplug(dir);
    auto record = ReadRecordFromFile(dat);
    ASSERT_TRUE(record);
    // Several fields are edited, so the image differs from a fresh codeplug's.
    record->OptFeat.PowerOnText = "HELLO";
    record->OptFeat.SquelchLevel = 7;
    record->FmPresets[9].Empty = 0;
    record->FmPresets[9].Freq = "09870000";
    record->Keys[3] = 5;
    record->OptFeat.DirectChannel2 = 42;
    ASSERT_TRUE(WriteRecordToFile(dat, *record));
    const auto image = dir.Root() / "image.bin";
    // The image command builds, without any radio, the bytes the write must leave in the
    // simulator's memory.
    ASSERT_EQ(RunCli({"image", Q(dat), Q(image)}).exitCode, 0);
    const std::string expected = TempInstall::Read(image);
    // The image is 5120 bytes (0x1400), so both compared ranges, which end at 0x1250, lie inside
    // it at the same offsets as in the radio's memory.
    ASSERT_EQ(expected.size(), 5120u);

    const auto memory = dir.Root() / "radio.bin";
    RadioSim radio(dir.Root(), {"--memory", Q(memory), "--save"});
    const CliRun run = RunCli({"write", "--port", radio.Port(), "--yes", Q(dat)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Message 9010 on stderr marks a successful write.
    EXPECT_TRUE(Contains(run.err, "message 9010: ")) << run.err;
    // The simulator is stopped before radio.bin is read, so the file holds the memory as the
    // simulator saved it.
    radio.Stop();
    const std::string held = TempInstall::Read(memory);
    // The saved memory is 8192 bytes, more than the image, and only the two codeplug ranges are
    // compared.
    ASSERT_EQ(held.size(), 8192u);
    // The ranges are half-open. 0x1040-0x10C0 is 128 bytes, the eight blocks from 0x1040;
    // 0x1220-0x1250 is 48 bytes, the three blocks from 0x1220.
    for (const auto& [from, to] : {std::pair{0x1040u, 0x10C0u}, std::pair{0x1220u, 0x1250u}}) {
        EXPECT_EQ(held.substr(from, to - from), expected.substr(from, to - from))
            << "block range from " << from;
    }
    // The power-on text starts at 0x1240. "HELLO" fills five bytes and the sixth is a padding
    // blank.
    EXPECT_EQ(held.substr(0x1240, 6), "HELLO ");
}

TEST(CliRadio, InfoPrintsTheRadiosFieldsTrimmed) {
    TempInstall dir;
    RadioSim radio(dir.Root(), {});
    // --json puts the radio's fields on stdout as one JSON object.
    const CliRun run = RunCli({"info", "--port", radio.Port(), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A stdout that is not a JSON object yields an empty object, which then fails the size check
    // below.
    const QJsonObject fields = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(fields.value("SerialNumber").toString(), "SN00012345");
    EXPECT_EQ(fields.value("SalesAreaCode").toString(), "A001");
    EXPECT_EQ(fields.value("LotNumber").toString(), "06-1-E-1");
    // A blank field comes out trimmed to an empty string.
    EXPECT_EQ(fields.value("RepairReason").toString(), "");
    EXPECT_EQ(fields.value("Handler").toString(), "QA-7");
    // The object must hold exactly eleven fields, so neither an extra key nor a missing key
    // passes.
    EXPECT_EQ(fields.size(), 11);
}

// A reply that carries the neighbouring block's address is not the block
// asked for: it is asked for again, and the file is what a clean read gives.
TEST(CliRadio, AReplyWithAnotherAddressIsAskedForAgain) {
    TempInstall dir;
    const auto out = dir.Root() / "read.dat";
    const auto clean = dir.Root() / "clean.dat";
    {
        // The scope ends the faulty simulator before a clean one is started for the comparison
        // read.
        RadioSim radio(dir.Root(), {"--fault", "read:0x1060:addr"});
        const CliRun run = RunCli({"read", "--port", radio.Port(), "--yes", Q(out)});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The address fault costs exactly one repeat of this block.
        EXPECT_EQ(CountOf(radio.Requests(), "READ 1060"), 2u);
    }
    RadioSim radio(dir.Root(), {});
    ASSERT_EQ(RunCli({"read", "--port", radio.Port(), "--yes", Q(clean)}).exitCode, 0);
    const auto record = ReadRecordFromFile(out);
    const auto expected = ReadRecordFromFile(clean);
    ASSERT_TRUE(record && expected);
    // The whole record must equal the clean read's, so only the block from the correct reply can
    // have been kept.
    EXPECT_EQ(*record, *expected);
}

// Reads the whole file as text. A file that does not exist yet reads as empty and gives false.
bool FileContains(const std::filesystem::path& path, const std::string& part) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Contains(text.str(), part);
}

// Ctrl-C or SIGTERM in the middle of a read: the radio is sent END, the tool
// says it was cancelled and exits 5, and no file is written.
TEST(CliRadio, ASignalInTheMiddleOfAReadCancelsIt) {
    for (int signal : {SIGINT, SIGTERM}) {
        // Marks which of the two signals a failure belongs to.
        SCOPED_TRACE(signal);
        TempInstall dir;
        const auto out = dir.Root() / "read.dat";
        RadioSim radio(dir.Root(), {"--pace"});
        // The tool is started directly rather than through RunCli, because the test needs the
        // running process's id to signal it in the middle of the read.
        QProcess tool;
        tool.start(QStringLiteral(KRV_PROGRAM_DIR "/krv26t-cli"),
                   {"read", "--port", radio.Port(), "--yes", Q(out)});
        tool.closeWriteChannel();
        // Until the radio has answered the first codeplug block.
        while (tool.state() != QProcess::NotRunning &&
               !FileContains(dir.Root() / "radio.jsonl", "\"addr\":4160")) {
            tool.waitForFinished(10);
        }
        // If the tool had already finished, the signal would show nothing, so the case fails here
        // instead.
        ASSERT_NE(tool.state(), QProcess::NotRunning) << "the read ended before the signal";
        kill(static_cast<pid_t>(tool.processId()), signal);
        // The tool gets up to ten seconds to shut down after the signal.
        ASSERT_TRUE(tool.waitForFinished(10000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), 5);
        EXPECT_TRUE(Contains(tool.readAllStandardError().toStdString(), "9140"));
        const Names requests = radio.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back(), "END");
        // 0x1240 is the last codeplug block, so it was never requested only if the read stopped
        // before finishing.
        EXPECT_EQ(CountOf(requests, "READ 1240"), 0u);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// --trace: a line for every request the radio logged, its replies beside
// them, and the radio's password masked.
TEST(CliRadio, TheTraceHoldsEveryRequestAndHidesThePassword) {
    TempInstall dir;
    const auto out = dir.Root() / "read.dat";
    const auto trace = dir.Root() / "trace.txt";
    // The same password is set on the simulator and given to the tool, so the read succeeds and
    // the trace has a password to hide.
    RadioSim radio(dir.Root(), {"--password", "9876"});
    const CliRun run = RunCli({"read", "--port", radio.Port(), "--yes", "--password", "9876",
                               "--trace", Q(trace), Q(out)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(trace);
    std::size_t sent = 0;
    std::size_t received = 0;
    bool masked = false;
    for (std::string line; std::getline(in, line);) {
        // Lines starting with # are skipped, so only request and reply lines are counted.
        if (line.starts_with("#")) {
            continue;
        }
        sent += Contains(line, " TX ") ? 1u : 0u;
        received += Contains(line, " RX ") ? 1u : 0u;
        masked = masked || Contains(line, "** ** ** **");
        // 39 38 37 36 are the characters of "9876" as hex bytes; no line may show them.
        EXPECT_FALSE(Contains(line, "39 38 37 36")) << line;
    }
    // There must be one TX line for each request the simulator logged, and at least as many RX
    // lines.
    EXPECT_EQ(sent, radio.Requests().size());
    EXPECT_GE(received, sent);
    EXPECT_TRUE(masked);

    // A trace file inside a folder that does not exist makes info exit 2 with error 9143.
    const CliRun unwritable = RunCli({"info", "--port", radio.Port(), "--trace",
                                      Q(dir.Root() / "no-such-folder" / "trace.txt")});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_TRUE(Contains(unwritable.err, "9143")) << unwritable.err;
}

// --- misbehaving radios ---

struct Misbehaviour {
    const char* name;
    const char* command; // read, write or info
    QStringList radio;   // radiosim's options
    QStringList tool;    // the tool's options besides --port
    int exitCode;
    // Together with sent: the request name that must appear exactly that many times in the
    // simulator's log. A count of 0 checks that it never went out.
    const char* request; // how often this request went out
    std::size_t sent;
    const char* said; // on stderr
};

void PrintTo(const Misbehaviour& c, std::ostream* out) {
    *out << c.name;
}

// Each Misbehaviour value becomes one test named by its name field.
class Misbehaving : public ::testing::TestWithParam<Misbehaviour> {};

// Runs one misbehaving simulator and checks the exit code, a text on stderr and how often one
// request went out. It also checks whether a read wrote its file and that END closed the session.
TEST_P(Misbehaving, EndsAsItShould) {
    const Misbehaviour& c = GetParam();
    TempInstall dir;
    const auto dat = NewCodeplug(dir);
    const auto out = dir.Root() / "read.dat";
    RadioSim radio(dir.Root(), c.radio);
    QStringList arguments = {c.command, "--port", radio.Port()};
    // The case's options go in before the file argument; info gets no file.
    arguments << c.tool;
    if (std::string(c.command) == "read") {
        arguments << Q(out);
    } else if (std::string(c.command) == "write") {
        arguments << Q(dat);
    }
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_TRUE(Contains(run.err, c.said)) << run.err;
    // The names come from the full log, so the last entry's fault can be checked below.
    const auto log = radio.Log();
    Names requests;
    for (const LoggedRequest& request : log) {
        requests.push_back(request.Name());
    }
    EXPECT_EQ(CountOf(requests, c.request), c.sent) << ::testing::PrintToString(requests);
    // Nothing is decoded after a failure, so no file is written.
    EXPECT_EQ(std::filesystem::exists(out), c.exitCode == 0 && std::string(c.command) == "read");
    // Every session the radio opened was closed again with END, unless the
    // radio went away.
    if (!log.empty() && log.back().fault != "hangup") {
        EXPECT_EQ(requests.back(), "END");
    }
}

// A single dropped, bad-checksum or nak'd block is asked for again and the run still succeeds.
// Four drops of one block give up with exit 3, unless --restarts 1 allows a new handshake. Without
// --yes nothing is sent and the tool exits 5. Option bits, an unpaired firmware or another model
// are refused with exit 4 before the first codeplug block. A hangup at 0x1060 exits 3 before
// 0x1070 is asked for.
INSTANTIATE_TEST_SUITE_P(Faults, Misbehaving,
                         ::testing::Values(Misbehaviour{"DroppedReplyIsAskedAgain",
                                                        "read",
                                                        {"--fault", "read:0x1050:drop"},
                                                        {"--yes"},
                                                        0,
                                                        "READ 1050",
                                                        2,
                                                        "message 9009"},
                                           Misbehaviour{"FourTimeoutsAndOkRestartFromTheHandshake",
                                                        "read",
                                                        {"--fault", "read:0x1050:drop:4"},
                                                        {"--yes", "--restarts", "1"},
                                                        0,
                                                        "HANDSHAKE",
                                                        2,
                                                        "question 9008"},
                                           Misbehaviour{"FourTimeoutsAndCancelGiveUp",
                                                        "read",
                                                        {"--fault", "read:0x1050:drop:4"},
                                                        {"--yes"},
                                                        3,
                                                        "READ 1050",
                                                        4,
                                                        "error 9074"},
                                           Misbehaviour{"CorruptChecksumIsAskedAgain",
                                                        "read",
                                                        {"--fault", "read:0x1050:badsum"},
                                                        {"--yes"},
                                                        0,
                                                        "READ 1050",
                                                        2,
                                                        "message 9009"},
                                           Misbehaviour{"ResendAskedForIsSentAgain",
                                                        "write",
                                                        {"--fault", "write:0x1050:nak"},
                                                        {"--yes"},
                                                        0,
                                                        "WRITE 1050",
                                                        2,
                                                        "message 9010"},
                                           Misbehaviour{"ResendAskedForEveryTimeEnds",
                                                        "write",
                                                        {"--fault", "write:nak:*"},
                                                        {"--yes"},
                                                        3,
                                                        "WRITE 1040",
                                                        4,
                                                        "error 9074"},
                                           Misbehaviour{"RepliesInPiecesAreAssembled",
                                                        "read",
                                                        {"--fault", "identify:pieces:*", "--fault",
                                                         "read:pieces:*"},
                                                        {"--yes"},
                                                        0,
                                                        "IDENTIFY",
                                                        1,
                                                        "message 9009"},
                                           Misbehaviour{"SurplusBytesAfterRepliesAreDropped",
                                                        "read",
                                                        {"--fault", "read:extra:*"},
                                                        {"--yes"},
                                                        0,
                                                        "READ 1050",
                                                        1,
                                                        "message 9009"},
                                           Misbehaviour{"UnansweredEndStillSucceeds",
                                                        "read",
                                                        {"--fault", "end:noend"},
                                                        {"--yes"},
                                                        0,
                                                        "END",
                                                        1,
                                                        "message 9009"},
                                           Misbehaviour{"WithoutTerminalOrYesNothingIsSent",
                                                        "read",
                                                        {},
                                                        {},
                                                        5,
                                                        "HANDSHAKE",
                                                        0,
                                                        "question 9004"},
                                           Misbehaviour{"WrittenWithOptionBit3Refused",
                                                        "write",
                                                        {"--option-bits", "8"},
                                                        {"--yes"},
                                                        4,
                                                        "WRITE 1040",
                                                        0,
                                                        "9031"},
                                           Misbehaviour{"WrittenWithOptionBit2Refused",
                                                        "write",
                                                        {"--option-bits", "4"},
                                                        {"--yes"},
                                                        4,
                                                        "WRITE 1040",
                                                        0,
                                                        "9032"},
                                           Misbehaviour{"WrittenWithBothOptionBitsRefusedForBit3",
                                                        "write",
                                                        {"--option-bits", "12"},
                                                        {"--yes"},
                                                        4,
                                                        "READ 1420",
                                                        0,
                                                        "9031"},
                                           Misbehaviour{"ReadWithBothOptionBits",
                                                        "read",
                                                        {"--option-bits", "12"},
                                                        {"--yes"},
                                                        0,
                                                        "READ 1240",
                                                        1,
                                                        "message 9009"},
                                           Misbehaviour{"UnpairedFirmwareAsksTheVersionQuestion",
                                                        "read",
                                                        {"--firmware", "V101"},
                                                        {"--yes"},
                                                        4,
                                                        "READ 1040",
                                                        0,
                                                        "V1.01"},
                                           Misbehaviour{"AnotherModelIsRefused",
                                                        "read",
                                                        {"--model", "KRV99"},
                                                        {"--yes"},
                                                        4,
                                                        "READ 1040",
                                                        0,
                                                        "Radio-Model is KRV99"},
                                           Misbehaviour{"HangUpMidTransferFails",
                                                        "read",
                                                        {"--fault", "read:0x1060:hangup"},
                                                        {"--yes"},
                                                        3,
                                                        "READ 1070",
                                                        0,
                                                        "error 9070"},
                                           Misbehaviour{"InfoBlockFailedAndCancelled",
                                                        "info",
                                                        {"--fault", "read:0x1490:drop"},
                                                        {},
                                                        3,
                                                        "READ 14A0",
                                                        0,
                                                        "error 9074"}),
                         [](const ::testing::TestParamInfo<Misbehaviour>& test) {
                             // The test name is the case's name field.
                             return std::string(test.param.name);
                         });

// After the failed 10th block and Retry, the information read starts again
// from the handshake and goes on with the 11th.
TEST(CliRadio, AnInformationReadRetriedGoesOnAfterTheFailedBlock) {
    TempInstall dir;
    // Unlike a read, this information read does not ask again for the dropped block: without
    // --restarts the same fault ends it with exit 3.
    RadioSim radio(dir.Root(), {"--fault", "read:0x1490:drop"});
    const CliRun run = RunCli({"info", "--port", radio.Port(), "--restarts", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Names firstTen = Blocks(
        "READ", {0x1400, 0x1410, 0x1420, 0x1430, 0x1440, 0x1450, 0x1460, 0x1470, 0x1480, 0x1490});
    // The first session gets no END before the new handshake, and 0x1490 is not asked for again.
    // The list ends with the 22 blocks from 0x14A0 and a single END.
    EXPECT_EQ(radio.Requests(), Join({{"HANDSHAKE", "IDENTIFY"},
                                      firstTen,
                                      {"HANDSHAKE", "IDENTIFY"},
                                      InfoBlocks(0x14A0),
                                      {"END"}}));
}

// --- passwords ---

struct PasswordCase {
    const char* name;
    QStringList radio;
    QStringList entered;
    int exitCode;
};

void PrintTo(const PasswordCase& c, std::ostream* out) {
    *out << c.name;
}

class Password : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(Password, OnlyTheRightOneReadsTheRadio) {
    const PasswordCase& c = GetParam();
    TempInstall dir;
    const auto out = dir.Root() / "read.dat";
    RadioSim radio(dir.Root(), c.radio);
    QStringList arguments = {"read", "--port", radio.Port(), "--yes"};
    // The entered options, possibly none, go between "--yes" and the output file.
    arguments << c.entered << Q(out);
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // The file is written only on success, and "PassWord Failure!" appears on stderr exactly when
    // the tool exits 4.
    EXPECT_EQ(std::filesystem::exists(out), c.exitCode == 0);
    EXPECT_EQ(Contains(run.err, "PassWord Failure!"), c.exitCode == 4) << run.err;
}

// An empty radio password needs nothing entered. An entered password must match with its letter
// case, and trailing blanks are ignored. A missing password is refused with exit 4.
INSTANTIATE_TEST_SUITE_P(
    Radio, Password,
    ::testing::Values(
        PasswordCase{"NoneAsked", {"--password", ""}, {}, 0},
        PasswordCase{"TwoCharactersThenNuls", {"--password", "ab"}, {"--password", "ab"}, 0},
        PasswordCase{"TrailingBlanksTyped", {"--password", "ab"}, {"--password", "ab  "}, 0},
        PasswordCase{"OtherLetterCase", {"--password", "ab"}, {"--password", "AB"}, 4},
        PasswordCase{"NoneEntered", {"--password", "ab"}, {}, 4}),
    [](const ::testing::TestParamInfo<PasswordCase>& test) {
        return std::string(test.param.name);
    });

// --- models ---

// A radio of the model word takes any codeplug model for reading but only
// its own model for writing.
TEST(CliRadio, ARadioOfTheModelWordIsReadButNotWrittenWithAnotherModel) {
    TempInstall dir;
    const auto dat = NewCodeplug(dir);
    auto record = ReadRecordFromFile(dat);
    ASSERT_TRUE(record);
    // The codeplug now names KRV26X. Using it as the base of a read succeeds, but writing it exits
    // 4, naming the PC model, before any codeplug block goes out.
    record->Model.ModelName = "KRV26X";
    ASSERT_TRUE(WriteRecordToFile(dat, *record));

    RadioSim radio(dir.Root(), {});
    const CliRun read = RunCli(
        {"read", "--port", radio.Port(), "--yes", "--base", Q(dat), Q(dir.Root() / "read.dat")});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    const CliRun write = RunCli({"write", "--port", radio.Port(), "--yes", Q(dat)});
    EXPECT_EQ(write.exitCode, 4) << write.err;
    EXPECT_TRUE(Contains(write.err, "PC-Model is KRV26X")) << write.err;
    // The refusal comes before the first codeplug block, so 0x1040 was never written.
    EXPECT_EQ(CountOf(radio.Requests(), "WRITE 1040"), 0u);
}

// --- the port ---

TEST(CliRadio, APortThatCannotBeOpenedSaysWhy) {
    TempInstall dir;
    const auto out = dir.Root() / "read.dat";
    // A path with no device behind it gives exit 3, error 9070, and the path itself in the
    // message.
    const CliRun missing = RunCli({"read", "--port", "/dev/krv-no-such-device", "--yes", Q(out)});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(Contains(missing.err, "error 9070: ")) << missing.err;
    EXPECT_TRUE(Contains(missing.err, "/dev/krv-no-such-device")) << missing.err;

    // A number that names no device, and a file that is no serial device,
    // are said to be just that: no other program is blamed.
    TempInstall::Write(dir.Root() / "plain.txt", "not a port");
    const struct {
        std::string port;
        const char* error;
    } named[] = {{"0", "error 9170: "},
                 {"17", "error 9170: "},
                 {(dir.Root() / "plain.txt").string(), "error 9171: "}};
    // Each case must exit 3 with its own error and repeat the port text exactly as given.
    for (const auto& c : named) {
        const CliRun run =
            RunCli({"read", "--port", QString::fromStdString(c.port), "--yes", Q(out)});
        EXPECT_EQ(run.exitCode, 3) << c.port;
        EXPECT_TRUE(Contains(run.err, c.error)) << c.port << ": " << run.err;
        EXPECT_TRUE(Contains(run.err, c.port)) << run.err;
    }

    RadioSim radio(dir.Root(), {});
    {
        // Opening the simulator's port here first makes the tool find it busy and report error
        // 9069. The holder closes at the end of the scope.
        QSerialPort holder(radio.Port());
        ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
        const CliRun busy = RunCli({"read", "--port", radio.Port(), "--yes", Q(out)});
        EXPECT_EQ(busy.exitCode, 3);
        EXPECT_TRUE(Contains(busy.err, "error 9069: ")) << busy.err;
    }
    {
        // Closed by its mode, and to root (who may open anything) by running
        // the tool as an ordinary user.
        const std::string device = radio.Port().toStdString();
        ASSERT_EQ(chmod(device.c_str(), 0), 0);
        const CliRun denied =
            RunCli({"read", "--port", radio.Port(), "--yes", Q(out)}, geteuid() == 0);
        EXPECT_EQ(denied.exitCode, 3);
        EXPECT_TRUE(Contains(denied.err, "error 9068: ")) << denied.err;
        chmod(device.c_str(), 0620);
    }
    // None of these failures wrote the output file or got a single request through to the
    // simulator.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(radio.Requests().empty());
}

// --- a write's safeguards ---

// The stuck block keeps the radio's old bytes; the tool names the first
// byte that differs from what it wrote and counts them.
TEST(CliSafeWrite, VerifyPassesOnAGoodRadioAndNamesWhatDidNotStick) {
    struct Case {
        const char* name;
        QStringList radioOptions;
        int exitCode;
    };
    const Case cases[] = {
        {"GoodRadio", {}, 0},
        // The power-on text begins the block, and differs from the radio's.
        {"StuckBlock", {"--fault", "stick:0x1240"}, 6},
    };
    // Each case gets its own folder, codeplug and simulator, so a stuck block cannot carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall dir;
        const auto dat = NewCodeplug(dir);
        auto record = ReadRecordFromFile(dat);
        ASSERT_TRUE(record);
        // The new power-on text differs from what the simulator holds at 0x1240, so a stuck block
        // leaves visible differences.
        record->OptFeat.PowerOnText = "VERIFY";
        record->OptFeat.SquelchLevel = 7;
        ASSERT_TRUE(WriteRecordToFile(dat, *record));
        const auto image = dir.Root() / "image.bin";
        ASSERT_EQ(RunCli({"image", Q(dat), Q(image)}).exitCode, 0);
        const std::string sent = TempInstall::Read(image);

        const auto memory = dir.Root() / "radio.bin";
        // The case's simulator options are appended to the memory options, so StuckBlock still
        // saves its memory.
        RadioSim radio(dir.Root(), QStringList{"--memory", Q(memory), "--save"} + c.radioOptions);
        const CliRun run = RunCli({"write", "--port", radio.Port(), "--yes", "--verify", Q(dat)});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        radio.Stop();
        const std::string held = TempInstall::Read(memory);
        ASSERT_EQ(held.size(), 8192u);

        // What the radio holds decides what the tool must say.
        std::size_t differing = 0;
        std::size_t first = 0;
        for (const auto& [from, to] : {std::pair{0x1040u, 0x10C0u}, std::pair{0x1220u, 0x1250u}}) {
            for (std::size_t address = from; address < to; ++address) {
                // differing++ == 0 compares the old count, so first is set only at the first
                // differing byte. Bytes differing at 0x1240 and 0x1241 give first 0x1240 and
                // differing 2.
                if (held[address] != sent[address] && differing++ == 0) {
                    first = address;
                }
            }
        }
        // On a good radio no byte differs and the success message says so; the loop then goes on
        // to the next case.
        if (c.exitCode == 0) {
            EXPECT_EQ(differing, 0u);
            EXPECT_TRUE(Contains(run.err, "message 9010: ")) << run.err;
            EXPECT_TRUE(Contains(run.err, "every byte as it was written")) << run.err;
            continue;
        }
        // A stuck block that happened to hold the same bytes would prove nothing, so the case
        // stops here.
        ASSERT_GT(differing, 0u) << "the stuck block must have held other bytes";
        EXPECT_EQ(first, 0x1240u);
        char address[8];
        // Formats the address as the tool prints it. 0x1240 becomes "0x1240", six characters plus
        // the terminator in eight bytes.
        std::snprintf(address, sizeof address, "0x%04zX", first);
        EXPECT_TRUE(Contains(run.err, "error 9147: ")) << run.err;
        // stderr must give the same count and first address as computed here, and no success
        // message.
        EXPECT_TRUE(Contains(run.err, std::to_string(differing) + " byte(s)")) << run.err;
        EXPECT_TRUE(Contains(run.err, std::string("address ") + address)) << run.err;
        EXPECT_FALSE(Contains(run.err, "message 9010")) << run.err;
    }
}

TEST(CliSafeWrite, TheBackupIsWhatReadGivesAndSavedBeforeWriting) {
    TempInstall dir;
    const auto dat = NewCodeplug(dir);
    const auto memory = dir.Root() / "radio.bin";
    const auto readFile = dir.Root() / "read.dat";
    const auto copy = dir.Root() / "copy.dat";
    // One simulator serves all three runs, so the write and the last read each see the memory the
    // previous run left.
    RadioSim radio(dir.Root(), {"--memory", Q(memory), "--save"});
    ASSERT_EQ(RunCli({"read", "--port", radio.Port(), "--yes", Q(readFile)}).exitCode, 0);
    const CliRun run =
        RunCli({"write", "--port", radio.Port(), "--yes", "--backup", Q(copy), Q(dat)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The tool names where the copy was kept.
    EXPECT_TRUE(Contains(run.err, "kept in " + copy.string())) << run.err;
    const std::string copied = TempInstall::Read(copy);
    // The copy is a whole codeplug file of 10958 bytes, identical to what a plain read of the same
    // radio saved.
    EXPECT_EQ(copied.size(), 10958u);
    EXPECT_EQ(copied, TempInstall::Read(readFile));
    // The radio now holds the new codeplug, the copy what it held before.
    ASSERT_EQ(RunCli({"read", "--port", radio.Port(), "--yes", Q(readFile)}).exitCode, 0);
    // After the write, the radio reads differently from the copy, which shows the copy holds the
    // memory from before the write.
    EXPECT_NE(TempInstall::Read(readFile), copied);
}

// A copy that cannot be made stops the write before a block is written.
TEST(CliSafeWrite, NothingIsWrittenWithoutTheBackup) {
    struct Case {
        const char* name;
        QStringList radioOptions;
        const char* copyName;
        int exitCode;
        const char* error;
    };
    // ReadFails drops 0x1060 on every try. SaveFails names a folder that does not exist.
    // CopyOverTheCodeplug names the codeplug file itself, new.dat.
    const Case cases[] = {
        {"ReadFails", {"--fault", "read:0x1060:drop:*"}, "copy.dat", 3, "error 9151"},
        {"SaveFails", {}, "no-such-folder/copy.dat", 2, "error 9152"},
        {"CopyOverTheCodeplug", {}, "new.dat", 2, "error 9155"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall dir;
        const auto dat = NewCodeplug(dir);
        const std::string before = TempInstall::Read(dat);
        RadioSim radio(dir.Root(), c.radioOptions);
        // The copy's path is relative to the test's folder, so a case can aim it at the codeplug
        // being written.
        const CliRun run = RunCli({"write", "--port", radio.Port(), "--yes", "--backup",
                                   Q(dir.Root() / c.copyName), Q(dat)});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
        for (const std::string& request : radio.Requests()) {
            // rfind with position 0 finds "WRITE" only at the start of the name, so any request
            // beginning with it fails the check.
            EXPECT_NE(request.rfind("WRITE", 0), 0u) << request;
        }
        // The codeplug file must stay byte for byte as before, which matters most when the copy
        // was aimed at it.
        EXPECT_EQ(TempInstall::Read(dat), before);
    }
}

} // namespace
} // namespace krv::test

// --- factory test data ---

namespace krv::test {
namespace {

// 32 hex digits, two per byte, for the sixteen bytes the simulator is given as its test data.
const char* kSimTestData = "0102030405060708090A0B0C0D0E0FF0";

TEST(CliTestData, AReadAsksForTheTestDataFirstAndKeepsTheirSixteenBytes) {
    TempInstall dir;
    const auto out = dir.Root() / "radio.dat";
    const auto ted = dir.Root() / "adjust.ted";
    RadioSim radio(dir.Root(), {"--test-data", kSimTestData});
    const CliRun run =
        RunCli({"read", "--port", radio.Port(), "--yes", "--test-data", Q(ted), Q(out)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The test-data block 0x1FF0 is read right after 1420 and before any codeplug block.
    EXPECT_EQ(radio.Requests(), Join({{"HANDSHAKE", "IDENTIFY", "READ 1420", "READ 1FF0"},
                                      CodeplugBlocks("READ"),
                                      {"END"}}));
    // The file holds the same sixteen bytes in binary, not as hex text.
    EXPECT_EQ(TempInstall::Read(ted), std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B"
                                                  "\x0C\x0D\x0E\x0F\xF0",
                                                  16));
    // The codeplug is the same as a read without the test data gives, and
    // gets no companion of its own.
    EXPECT_TRUE(ReadRecordFromFile(out).has_value());
    // Only the file named by --test-data is made; no radio.ted appears beside the codeplug.
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "radio.ted"));
}

TEST(CliTestData, ARadioThatDoesNotAnswerThemStillGivesAFullRead) {
    TempInstall dir;
    const auto out = dir.Root() / "radio.dat";
    const auto ted = dir.Root() / "adjust.ted";
    // Every try at 0x1FF0 is dropped.
    RadioSim radio(dir.Root(), {"--fault", "read:0x1FF0:drop:*"});
    const CliRun run =
        RunCli({"read", "--port", radio.Port(), "--yes", "--test-data", Q(ted), Q(out)});
    // The missing test data still fails the run, with exit 3 and error 9132.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_TRUE(Contains(run.err, "error 9132")) << run.err;
    const Names requests = radio.Requests();
    // 0x1FF0 is asked for once and not again, and each codeplug block once, so the failed block
    // does not stop the read.
    EXPECT_EQ(CountOf(requests, "READ 1FF0"), 1u);
    for (const std::string& block : CodeplugBlocks("READ")) {
        EXPECT_EQ(CountOf(requests, block), 1u) << block;
    }
    // The session is still closed with END.
    EXPECT_EQ(requests.back(), "END");
    // The codeplug was read in full and saved; no test-data file is made up.
    const auto record = ReadRecordFromFile(out);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->OptFeat.PowerOnText.Raw(), "WELCOME     ");
    // No test-data file is written when the block never came back.
    EXPECT_FALSE(std::filesystem::exists(ted));
}

} // namespace
} // namespace krv::test
