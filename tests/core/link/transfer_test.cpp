// Whole transfers against the fake radio: healthy, slow, silent, misbehaving,
// and every answer fed whole, byte by byte and in pieces.

#include "core/lang/message_ids.h"
#include "core/lang/messages.h"
#include "core/link/transfer.h"
#include "core/link/transfer_text.h"
#include "fake_radio.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace krv::link {
namespace {

using testing::Chunking;
using testing::Driver;
using testing::FakeRadio;
using testing::Fault;
using testing::FaultRule;
using testing::RequestKind;
using testing::UserReply;
using Log = std::vector<std::string>;

// Log entries in the form the fake radio records READ requests, with the address as four hex
// digits: 0x1FF0 gives "READ 1FF0".
Log Reads(std::initializer_list<unsigned> addresses) {
    Log log;
    for (unsigned address : addresses) {
        log.push_back("READ " + testing::Hex4(address));
    }
    return log;
}

// Joins log pieces in the order given, so an expected request sequence can be written phase by
// phase.
Log Concat(std::initializer_list<Log> parts) {
    Log log;
    for (const Log& part : parts) {
        log.insert(log.end(), part.begin(), part.end());
    }
    return log;
}

// One entry per codeplug block, in plan order. BlockPlans shows that the read and write plans are
// equal, so this also builds the WRITE entries.
Log CodeplugBlocks(const char* verb) {
    Log log;
    for (std::uint16_t address : BlockPlan(TransferKind::Read)) {
        log.push_back(std::string(verb) + " " + testing::Hex4(address));
    }
    return log;
}

// Every FM preset in the request's codeplug gets Empty = 1 before the request is handed to Start.
TransferRequest RequestOf(TransferKind kind) {
    TransferRequest request;
    request.kind = kind;
    for (FmPreset& preset : request.codeplug.FmPresets) {
        preset.Empty = 1;
    }
    return request;
}

// A radio with something worth reading in every codeplug block.
FakeRadio LivelyRadio() {
    // Fills start at 0x10 and rise by one per block, from 0x10 at 0x1040 to 0x1A at 0x1240, so a
    // block stored at the wrong address differs from the one that belongs there.
    FakeRadio radio;
    std::uint8_t fill = 0x10;
    for (std::uint16_t address : BlockPlan(TransferKind::Read)) {
        radio.memory[address] = testing::FilledBlock(fill++);
    }
    return radio;
}

// Counts exact matches only, so "END" counts END entries and no entry that merely contains those
// letters.
std::size_t CountOf(const Log& log, const std::string& entry) {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), entry));
}

// Keeps only the message ids, so comparisons ignore each message's arguments and extra lines.
std::vector<int> ShownIds(const Driver& driver) {
    std::vector<int> ids;
    for (const LinkMessage& message : driver.shown) {
        ids.push_back(message.messageId);
    }
    return ids;
}

TEST(Transfer, BlockPlans) {
    // The eleven codeplug blocks: 0x1040 to 0x10B0 in steps of 0x10, then 0x1220 to 0x1240.
    const std::vector<std::uint16_t> codeplug = {0x1040, 0x1050, 0x1060, 0x1070, 0x1080, 0x1090,
                                                 0x10A0, 0x10B0, 0x1220, 0x1230, 0x1240};
    EXPECT_EQ(BlockPlan(TransferKind::Read), codeplug);
    EXPECT_EQ(BlockPlan(TransferKind::Write), codeplug);
    const auto info = BlockPlan(TransferKind::RadioInfo);
    // Thirty-two blocks from 0x1400 to 0x15F0 fit a step of 0x10: (0x15F0 - 0x1400) / 0x10 + 1 =
    // 31 + 1 = 32.
    ASSERT_EQ(info.size(), 32u);
    EXPECT_EQ(info.front(), 0x1400);
    EXPECT_EQ(info.back(), 0x15F0);
    // TransferKind::None has no block to transfer.
    EXPECT_TRUE(BlockPlan(TransferKind::None).empty());
}

TEST(Transfer, HealthyTransfersEndTheSameInEveryChunking) {
    // A read or write first sends handshake, identify and the READ of 0x1420, and only then any
    // codeplug block; the information read's expected log goes straight from IDENTIFY to its own
    // plan.
    const Log start = {"HANDSHAKE", "IDENTIFY", "READ 1420"};
    Log info = {"HANDSHAKE", "IDENTIFY"};
    for (std::uint16_t address : BlockPlan(TransferKind::RadioInfo)) {
        info.push_back("READ " + testing::Hex4(address));
    }
    info.push_back("END");

    // requests is the radio's whole log, shown the message ids shown at the end, blocks the total
    // that progress reports, and confirmed whether exactly one confirmation question is asked.
    struct Case {
        const char* name;
        TransferKind kind;
        bool cableEchoes;
        bool testDataMode;
        Log requests;
        std::vector<int> shown;
        DecodeTarget decode;
        int blocks;
        bool confirmed;
    } cases[] = {
        {"read through an echoing cable",
         TransferKind::Read,
         true,
         false,
         Concat({start, CodeplugBlocks("READ"), {"END"}}),
         {msg::ReadFinished},
         DecodeTarget::Codeplug,
         11,
         true},
        // The first handshake waits for an echo that never comes.
        {"read through a cable without echo",
         TransferKind::Read,
         false,
         false,
         Concat({{"HANDSHAKE"}, start, CodeplugBlocks("READ"), {"END"}}),
         {msg::ReadFinished},
         DecodeTarget::Codeplug,
         11,
         true},
        {"read in factory test mode",
         TransferKind::Read,
         true,
         true,
         Concat({start, Reads({0x1FF0}), CodeplugBlocks("READ"), {"END"}}),
         {msg::ReadFinished},
         DecodeTarget::Codeplug,
         11,
         true},
        {"write",
         TransferKind::Write,
         true,
         false,
         Concat({start, Reads({0x1220}), CodeplugBlocks("WRITE"), {"END"}}),
         {msg::WriteFinished},
         DecodeTarget::Nothing,
         11,
         true},
        {"write through a cable without echo",
         TransferKind::Write,
         false,
         false,
         Concat({{"HANDSHAKE"}, start, Reads({0x1220}), CodeplugBlocks("WRITE"), {"END"}}),
         {msg::WriteFinished},
         DecodeTarget::Nothing,
         11,
         true},
        {"information read",
         TransferKind::RadioInfo,
         true,
         false,
         info,
         {},
         DecodeTarget::InfoArea,
         32,
         false},
    };
    // Every case runs in every chunking with a fresh radio and transfer, so the log and outcome
    // must come out the same however the bytes are split.
    for (const Case& c : cases) {
        for (Chunking chunking : testing::kAllChunkings) {
            SCOPED_TRACE(std::string(c.name) + ", " + testing::ChunkingName(chunking));
            FakeRadio radio = LivelyRadio();
            // Without echo, the first handshake, which awaits an echo, goes unanswered and a
            // second one follows, as the expected logs for a non-echoing cable show.
            radio.echo = c.cableEchoes;
            // The second field turns on test-data mode, which adds READ 1FF0 after the password
            // block in the expected log.
            Transfer transfer({VersionTable(), c.testDataMode});
            Driver driver(transfer, radio, chunking);
            // Start only returns commands; the driver carries them out against the fake radio and
            // feeds the results back until the transfer finishes.
            driver.Run(transfer.Start(RequestOf(c.kind)));

            EXPECT_EQ(radio.log, c.requests);
            ASSERT_TRUE(driver.finished.has_value());
            EXPECT_EQ(driver.finished->outcome, Outcome::Succeeded);
            EXPECT_EQ(driver.finished->decode, c.decode);
            EXPECT_EQ(ShownIds(driver), c.shown);
            // Read and write ask the user once to confirm; the information read asks nothing.
            EXPECT_EQ(driver.asked.size(), c.confirmed ? 1u : 0u);
            ASSERT_FALSE(driver.progress.empty());
            // Progress counts blocks from 1: a read reports 1 of 11 first and 11 of 11 last, an
            // information read 1 of 32 up to 32 of 32.
            EXPECT_EQ(driver.progress.front(), (ReportProgress{1, c.blocks}));
            EXPECT_EQ(driver.progress.back(), (ReportProgress{c.blocks, c.blocks}));
            // NoEcho reflects what the handshakes found out about the cable.
            EXPECT_EQ(transfer.NoEcho(), !c.cableEchoes);
            EXPECT_FALSE(transfer.Running());
            // A finished transfer leaves nothing running and no reply timer started.
            EXPECT_FALSE(driver.timerRunning);
        }
    }
}

TEST(Transfer, TheEchoSettingIsKeptForTheNextTransfer) {
    FakeRadio radio = LivelyRadio();
    radio.echo = false;
    Transfer transfer;
    Driver first(transfer, radio, Chunking::Whole);
    first.Run(transfer.Start(RequestOf(TransferKind::Read)));
    // Two handshakes: the first awaits an echo that this cable does not give.
    EXPECT_EQ(CountOf(radio.log, "HANDSHAKE"), 2u);

    // Clearing the log makes the count below cover only the second transfer on the same Transfer
    // object.
    radio.log.clear();
    Driver second(transfer, radio, Chunking::Whole);
    second.Run(transfer.Start(RequestOf(TransferKind::Read)));
    // One handshake: the object kept NoEcho from the first transfer, so it starts without awaiting
    // an echo.
    EXPECT_EQ(CountOf(radio.log, "HANDSHAKE"), 1u);
    EXPECT_EQ(second.finished->outcome, Outcome::Succeeded);
}

TEST(Transfer, AReadReachesTheCodeplugOnlyWhenItSucceeds) {
    // kModelWord on both sides passes the model check; the third case sets two different models
    // instead.
    const std::string word{kModelWord};
    struct Case {
        const char* name;
        std::vector<FaultRule> faults;
        std::string modelWord; // the codeplug's
        std::string radioModel;
        bool confirm;
        Outcome outcome;
        bool endSent;
    } cases[] = {
        {"success", {}, word, word, true, Outcome::Succeeded, true},
        {"the last block never comes and the user gives up",
         {{RequestKind::Read, 0x1240, Fault::Drop, -1}},
         word,
         word,
         true,
         Outcome::Failed,
         true},
        {"the model check fails", {}, "KRV26A", "KRV99", true, Outcome::Failed, true},
        {"the user does not confirm", {}, word, word, false, Outcome::Cancelled, false},
    };
    for (const Case& c : cases) {
        for (Chunking chunking : testing::kAllChunkings) {
            SCOPED_TRACE(std::string(c.name) + ", " + testing::ChunkingName(chunking));
            FakeRadio radio = LivelyRadio();
            // In the second case, every request for 0x1240 is dropped, so the last block never
            // arrives.
            radio.faults = c.faults;
            radio.model = c.radioModel;
            Block squelch = testing::FilledBlock(0x00);
            squelch[0] = 0x70; // SquelchLevel 7
            radio.memory[0x10B0] = squelch;
            // Test-data mode is on, so a successful read also brings back the 0x1FF0 block as test
            // data.
            Transfer transfer({VersionTable(), true});
            Driver driver(transfer, radio, chunking);
            // Only the read confirmation is answered yes, and only in the cases that confirm; any
            // other question, such as the failure question, gets no, which ends the failing cases.
            driver.user = [&](const AskUser& ask) {
                return UserReply{ask.question == Question::ConfirmRead && c.confirm, {}};
            };
            TransferRequest request = RequestOf(TransferKind::Read);
            request.modelWord = c.modelWord;
            driver.Run(transfer.Start(request));
            ASSERT_TRUE(driver.finished.has_value());
            EXPECT_EQ(driver.finished->outcome, c.outcome);
            // END ends the log in every case except the unconfirmed one.
            EXPECT_EQ(!radio.log.empty() && radio.log.back() == "END", c.endSent);

            CodeplugRecord working;
            // The working record starts at SquelchLevel 3, so a decoded read shows up as the
            // change to the radio's 7.
            working.OptFeat.SquelchLevel = 3;
            const CodeplugRecord before = working;
            RadioInfoRecord info;
            TestDataBytes testData{};
            const bool decoded =
                ApplyTransferResult(*driver.finished, transfer.Memory(), working, info, testData);
            EXPECT_EQ(decoded, c.outcome == Outcome::Succeeded);
            if (c.outcome == Outcome::Succeeded) {
                EXPECT_EQ(working.OptFeat.SquelchLevel, 7);
                // The decoded test data equals the radio's 0x1FF0 block.
                EXPECT_EQ(testData, radio.BlockAt(0x1FF0));
            } else {
                // A failed or cancelled read leaves the working record as it was. Test data
                // reaches neither testData nor the finished result, although 0x1FF0 is read in
                // test-data mode before the later steps fail.
                EXPECT_EQ(working, before);
                EXPECT_EQ(testData, TestDataBytes{});
                EXPECT_FALSE(driver.finished->testData.has_value());
            }
        }
    }
}

TEST(Transfer, AFailedReadKeepsWhatTheImageReceived) {
    FakeRadio radio = LivelyRadio();
    // A count of -1 applies the fault to every request for 0x1240, so the read fails at its last
    // block.
    radio.faults = {{RequestKind::Read, 0x1240, Fault::Drop, -1}};
    Transfer transfer;
    Driver driver(transfer, radio, Chunking::Whole);
    driver.Run(transfer.Start(RequestOf(TransferKind::Read)));
    EXPECT_EQ(driver.finished->outcome, Outcome::Failed);
    // Blocks received before the failure stay in the transfer's memory.
    EXPECT_EQ(transfer.Memory().BlockAt(0x1230), radio.BlockAt(0x1230));
    // The block that never came keeps the 0xFF fill the memory holds before it is read.
    EXPECT_EQ(transfer.Memory().BlockAt(0x1240), testing::FilledBlock(0xFF));
}

TEST(Transfer, AWriteSendsTheWriteImage) {
    for (Chunking chunking : testing::kAllChunkings) {
        SCOPED_TRACE(testing::ChunkingName(chunking));
        FakeRadio radio = LivelyRadio();
        Transfer transfer;
        Driver driver(transfer, radio, chunking);
        TransferRequest request = RequestOf(TransferKind::Write);
        // Two changed settings make the write image differ from the default codeplug.
        request.codeplug.OptFeat.SquelchLevel = 5;
        request.codeplug.OptFeat.PowerOnText = "HELLO";
        driver.Run(transfer.Start(request));
        ASSERT_EQ(driver.finished->outcome, Outcome::Succeeded);

        // The expected image is built the same way: FillImage first, then BuildWriteImage from the
        // request's codeplug.
        RadioMemory expected;
        FillImage(expected);
        BuildWriteImage(request.codeplug, expected);
        // Only the planned blocks are compared. 0x1030 is checked against a fresh LivelyRadio
        // because this radio's 0x1220 now holds the block just written.
        for (std::uint16_t address : BlockPlan(TransferKind::Write)) {
            EXPECT_EQ(radio.BlockAt(address), expected.BlockAt(address)) << std::hex << address;
        }
        // The pre-write read lands at the start address, which is never written.
        EXPECT_EQ(transfer.Memory().BlockAt(0x1030), LivelyRadio().BlockAt(0x1220));
    }
}

// How often each request goes out before the transfer gives up, when the
// radio never answers it (or keeps asking for a written block again).
TEST(Transfer, ReplyTimeoutRules) {
    // sent is the count of the request in the log at the moment the failure question is asked, so
    // the END sent after the question is not counted.
    struct Case {
        const char* name;
        TransferKind kind;
        FaultRule fault;
        const char* request;
        std::size_t sent;
        std::optional<Question> question; // none: the transfer still succeeds
    } cases[] = {
        {"read handshake",
         TransferKind::Read,
         {RequestKind::Handshake, {}, Fault::Drop, -1},
         "HANDSHAKE",
         6,
         Question::RetryTransfer},
        {"write handshake",
         TransferKind::Write,
         {RequestKind::Handshake, {}, Fault::Drop, -1},
         "HANDSHAKE",
         4,
         Question::RetryTransfer},
        {"information handshake",
         TransferKind::RadioInfo,
         {RequestKind::Handshake, {}, Fault::Drop, -1},
         "HANDSHAKE",
         4,
         Question::RetryRadioInfo},
        {"read identify",
         TransferKind::Read,
         {RequestKind::Identify, {}, Fault::Drop, -1},
         "IDENTIFY",
         3,
         Question::RetryTransfer},
        {"write identify",
         TransferKind::Write,
         {RequestKind::Identify, {}, Fault::Drop, -1},
         "IDENTIFY",
         3,
         Question::RetryTransfer},
        {"information identify",
         TransferKind::RadioInfo,
         {RequestKind::Identify, {}, Fault::Drop, -1},
         "IDENTIFY",
         1,
         Question::RetryRadioInfo},
        {"read password block",
         TransferKind::Read,
         {RequestKind::Read, 0x1420, Fault::Drop, -1},
         "READ 1420",
         3,
         Question::RetryTransfer},
        {"write password block",
         TransferKind::Write,
         {RequestKind::Read, 0x1420, Fault::Drop, -1},
         "READ 1420",
         3,
         Question::RetryTransfer},
        {"read block",
         TransferKind::Read,
         {RequestKind::Read, 0x1050, Fault::Drop, -1},
         "READ 1050",
         4,
         Question::RetryTransfer},
        {"written block",
         TransferKind::Write,
         {RequestKind::Write, 0x1050, Fault::Drop, -1},
         "WRITE 1050",
         4,
         Question::RetryTransfer},
        {"written block refused every time",
         TransferKind::Write,
         {RequestKind::Write, 0x1050, Fault::Resend, -1},
         "WRITE 1050",
         4,
         Question::RetryTransfer},
        {"pre-write read",
         TransferKind::Write,
         {RequestKind::Read, 0x1220, Fault::Drop, -1},
         "READ 1220",
         1,
         Question::RetryTransfer},
        {"information block",
         TransferKind::RadioInfo,
         {RequestKind::Read, 0x1490, Fault::Drop, -1},
         "READ 1490",
         1,
         Question::RetryRadioInfo},
        {"read END", TransferKind::Read, {RequestKind::End, {}, Fault::Drop, -1}, "END", 1, {}},
        {"write END", TransferKind::Write, {RequestKind::End, {}, Fault::Drop, -1}, "END", 1, {}},
        {"information END",
         TransferKind::RadioInfo,
         {RequestKind::End, {}, Fault::Drop, -1},
         "END",
         1,
         Question::RetryRadioInfo},
    };
    // Attempts per step as the table gives them: handshake 6 for a read and 4 otherwise; identify
    // 3, but 1 in an information read; password block 3; read or written block 4; pre-write read
    // and information block 1; END 1.
    for (const Case& c : cases) {
        for (Chunking chunking : testing::kAllChunkings) {
            SCOPED_TRACE(std::string(c.name) + ", " + testing::ChunkingName(chunking));
            FakeRadio radio = LivelyRadio();
            radio.faults = {c.fault};
            Transfer transfer;
            Driver driver(transfer, radio, chunking);
            // Counting inside the failure question leaves out whatever goes out after it, such as
            // the closing END.
            std::size_t sentWhenAsked = 0;
            driver.user = [&](const AskUser& ask) {
                // The read and write confirmations come before any failure, so they are skipped
                // and the count is taken at the failure question.
                if (ask.question != Question::ConfirmRead &&
                    ask.question != Question::ConfirmWrite) {
                    sentWhenAsked = CountOf(radio.log, c.request);
                }
                return testing::DefaultUser(ask);
            };
            driver.Run(transfer.Start(RequestOf(c.kind)));
            ASSERT_TRUE(driver.finished.has_value());
            // An unanswered END of a read or write still counts as success, with END sent once;
            // the information read's END instead leads to the retry question.
            if (!c.question) {
                EXPECT_EQ(driver.finished->outcome, Outcome::Succeeded);
                EXPECT_EQ(CountOf(radio.log, c.request), c.sent);
                continue;
            }
            ASSERT_FALSE(driver.asked.empty());
            EXPECT_EQ(driver.asked.back().question, *c.question);
            EXPECT_EQ(driver.asked.back().message.messageId, msg::CommunicationFailed);
            // The information read's failure question offers Retry and Cancel; every other failure
            // question offers OK and Cancel.
            EXPECT_EQ(driver.asked.back().buttons, *c.question == Question::RetryRadioInfo
                                                       ? Buttons::RetryCancel
                                                       : Buttons::OkCancel);
            EXPECT_EQ(sentWhenAsked, c.sent);
            // Giving up still lets the radio leave programming mode.
            EXPECT_EQ(driver.finished->outcome, Outcome::Failed);
            // END goes out even after the user gives up.
            EXPECT_EQ(radio.log.back(), "END");
        }
    }
}

TEST(Transfer, UnansweredHandshakesAlternateTheEcho) {
    FakeRadio radio;
    // Every handshake is dropped, so all six of a read's attempts go out.
    radio.faults = {{RequestKind::Handshake, {}, Fault::Drop, -1}};
    Transfer transfer;
    Driver driver(transfer, radio, Chunking::Whole);
    driver.Run(transfer.Start(RequestOf(TransferKind::Read)));
    // The byte count of each wait, in the order the driver got them.
    std::vector<std::size_t> awaited;
    for (const WaitFor& wait : driver.waits) {
        awaited.push_back(wait.bytes);
    }
    // 7 echoed bytes + "RK" 0x06, then the answer alone, six handshakes in
    // all; the END of the abandoned transfer awaits nothing.
    EXPECT_EQ(awaited, (std::vector<std::size_t>{10, 3, 10, 3, 10, 3}));
    EXPECT_TRUE(transfer.NoEcho()); // as the last handshake went out
}

TEST(Transfer, RetryAfterAFailureStartsAgainFromTheHandshake) {
    for (Chunking chunking : testing::kAllChunkings) {
        SCOPED_TRACE(testing::ChunkingName(chunking));
        FakeRadio radio = LivelyRadio();
        // The first four reads of 0x1050 are dropped, exactly the block step's attempts, so the
        // first try fails and the retry finds the radio answering.
        radio.faults = {{RequestKind::Read, 0x1050, Fault::Drop, 4}};
        Transfer transfer;
        Driver driver(transfer, radio, chunking);
        // Every question is answered yes, the confirmation and the retry alike.
        driver.user = [](const AskUser&) { return UserReply{true, {}}; };
        driver.Run(transfer.Start(RequestOf(TransferKind::Read)));
        // No END separates the two tries: the retry goes straight back to the handshake.
        const Log firstTry = {"HANDSHAKE", "IDENTIFY",  "READ 1420", "READ 1040",
                              "READ 1050", "READ 1050", "READ 1050", "READ 1050"};
        EXPECT_EQ(radio.log, Concat({firstTry,
                                     {"HANDSHAKE", "IDENTIFY", "READ 1420"},
                                     CodeplugBlocks("READ"),
                                     {"END"}}));
        EXPECT_EQ(driver.finished->outcome, Outcome::Succeeded);
    }
}

TEST(Transfer, AnInformationReadRetriedGoesOnAfterTheFailedBlock) {
    FakeRadio radio;
    for (std::uint16_t address : BlockPlan(TransferKind::RadioInfo)) {
        radio.memory[address] = testing::FilledBlock(0x41);
    }
    Transfer transfer;
    Driver first(transfer, radio, Chunking::Whole);
    first.Run(transfer.Start(RequestOf(TransferKind::RadioInfo)));
    ASSERT_EQ(first.finished->outcome, Outcome::Succeeded);

    // Every block now holds 0x42, so blocks read in the second transfer can be told from the first
    // transfer's 0x41.
    for (auto& [address, block] : radio.memory) {
        block = testing::FilledBlock(0x42);
    }
    // One dropped read fails 0x1490, as an information block has a single attempt.
    radio.faults = {{RequestKind::Read, 0x1490, Fault::Drop, 1}};
    radio.log.clear();
    Driver second(transfer, radio, Chunking::Whole);
    // Yes to every question, so the failure question starts the retry.
    second.user = [](const AskUser&) { return UserReply{true, {}}; };
    second.Run(transfer.Start(RequestOf(TransferKind::RadioInfo)));
    ASSERT_EQ(second.finished->outcome, Outcome::Succeeded);
    // After identify the loop goes on with the 11th block.
    const auto retry = std::find(radio.log.begin(), radio.log.end(), "READ 1490");
    ASSERT_NE(retry, radio.log.end());
    // After the retry's handshake and identify, the read goes on with 0x14A0 and does not repeat
    // 0x1490; the block index is (0x14A0 - 0x1400) / 0x10 = 10.
    EXPECT_EQ(Log(retry, retry + 4), (Log{"READ 1490", "HANDSHAKE", "IDENTIFY", "READ 14A0"}));
    // 0x1490 never arrived in the second transfer, so the memory still holds the first transfer's
    // block there.
    EXPECT_EQ(transfer.Memory().BlockAt(0x1490), testing::FilledBlock(0x41));
    EXPECT_EQ(transfer.Memory().BlockAt(0x14A0), testing::FilledBlock(0x42));
}

// The failure question's Retry gives the handshake all its attempts again,
// both ways of the echo: an information read whose radio was switched on
// late reaches it through an echoing cable, as a read or a write does.
TEST(Transfer, RetryAfterUnansweredHandshakesTriesBothWaysAgain) {
    for (TransferKind kind : {TransferKind::Read, TransferKind::Write, TransferKind::RadioInfo}) {
        SCOPED_TRACE(static_cast<int>(kind));
        FakeRadio radio = LivelyRadio();
        // The handshake attempts from ReplyTimeoutRules: 6 for a read, 4 for the others. Dropping
        // exactly that many fails the whole first round and lets every later handshake through.
        const std::size_t firstTry = kind == TransferKind::Read ? 6 : 4;
        radio.faults = {{RequestKind::Handshake, {}, Fault::Drop, static_cast<int>(firstTry)}};
        Transfer transfer;
        Driver driver(transfer, radio, Chunking::Whole);
        int retries = 0;
        // Only the first retry question gets yes; a second one would end the transfer and break
        // the checks below.
        driver.user = [&](const AskUser& ask) {
            if (ask.question == Question::RetryTransfer ||
                ask.question == Question::RetryRadioInfo) {
                ++retries;
                return UserReply{retries == 1, {}};
            }
            return testing::DefaultUser(ask);
        };
        driver.Run(transfer.Start(RequestOf(kind)));
        // A single retry question means the handshakes after Retry got through.
        EXPECT_EQ(retries, 1);
        ASSERT_TRUE(driver.finished.has_value());
        EXPECT_EQ(driver.finished->outcome, Outcome::Succeeded);
        // The first handshake after Retry expects no echo, the next one does.
        EXPECT_EQ(CountOf(radio.log, "HANDSHAKE"), firstTry + 2);
    }
}

TEST(Transfer, RepliesThatDoNotAnswerTheRequest) {
    struct Case {
        const char* name;
        TransferKind kind;
        FaultRule fault;
        const char* request;
        // sent is how often the request went out in all: each fault hits the stated number of
        // times, and then the transfer succeeds.
        std::size_t sent;
    } cases[] = {
        {"0x0A to a written block sends it again",
         TransferKind::Write,
         {RequestKind::Write, 0x1050, Fault::Resend, 2},
         "WRITE 1050",
         3},
        {"0x0A to a read is ignored and the read repeated",
         TransferKind::Read,
         {RequestKind::Read, 0x1050, Fault::Resend, 1},
         "READ 1050",
         2},
        {"0x0A to the password read writes nothing",
         TransferKind::Write,
         {RequestKind::Read, 0x1420, Fault::Resend, 1},
         "READ 1420",
         2},
        {"0x0A to END is ignored",
         TransferKind::Read,
         {RequestKind::End, {}, Fault::Resend, 1},
         "END",
         1},
        {"0x06 instead of a block does not skip it",
         TransferKind::Read,
         {RequestKind::Read, 0x1050, Fault::Ack, 1},
         "READ 1050",
         2},
        {"0x06 instead of the password block does not skip the check",
         TransferKind::Read,
         {RequestKind::Read, 0x1420, Fault::Ack, 1},
         "READ 1420",
         2},
        {"another block instead of the password block",
         TransferKind::Write,
         {RequestKind::Read, 0x1420, Fault::OtherAddress, 2},
         "READ 1420",
         3},
        {"a data frame instead of a write's acknowledgement",
         TransferKind::Write,
         {RequestKind::Write, 0x1050, Fault::OtherAddress, 1},
         "WRITE 1050",
         2},
        {"a bad checksum",
         TransferKind::Read,
         {RequestKind::Read, 0x1050, Fault::BadChecksum, 1},
         "READ 1050",
         2},
        {"another block's address spends an attempt of the block asked for",
         TransferKind::Read,
         {RequestKind::Read, 0x1050, Fault::OtherAddress, 1},
         "READ 1050",
         2},
        {"a stray byte after the answer",
         TransferKind::Read,
         {RequestKind::Read, 0x1050, Fault::Extra, 1},
         "READ 1050",
         1},
    };
    // A refused written block is sent once more per refusal, so 2 refusals give 3 sends; a read
    // answered by 0x0A, 0x06, a bad checksum or another address is repeated once; a stray byte
    // after the answer costs no repeat.
    for (const Case& c : cases) {
        for (Chunking chunking : testing::kAllChunkings) {
            SCOPED_TRACE(std::string(c.name) + ", " + testing::ChunkingName(chunking));
            FakeRadio radio = LivelyRadio();
            radio.faults = {c.fault};
            Transfer transfer;
            Driver driver(transfer, radio, chunking);
            driver.Run(transfer.Start(RequestOf(c.kind)));
            EXPECT_EQ(CountOf(radio.log, c.request), c.sent);
            // No case may write to 0x1030, the start address.
            EXPECT_EQ(CountOf(radio.log, "WRITE 1030"), 0u);
            EXPECT_EQ(driver.finished->outcome, Outcome::Succeeded);
            // 0x1050, the block the faults hit, must end up right: read into memory, or written
            // into the radio.
            if (c.kind == TransferKind::Read) {
                EXPECT_EQ(transfer.Memory().BlockAt(0x1050), radio.BlockAt(0x1050));
            } else {
                EXPECT_EQ(radio.BlockAt(0x1050), transfer.Memory().BlockAt(0x1050));
            }
        }
    }
}

TEST(Transfer, ABlockThatKeepsComingFromAnotherAddressIsNeverStored) {
    FakeRadio radio = LivelyRadio();
    // Every read of 0x1220 is answered with a data frame for another address.
    radio.faults = {{RequestKind::Read, 0x1220, Fault::OtherAddress, -1}};
    Transfer transfer;
    Driver driver(transfer, radio, Chunking::Whole);
    driver.Run(transfer.Start(RequestOf(TransferKind::Read)));
    EXPECT_EQ(CountOf(radio.log, "READ 1220"), 4u); // the first try and three more
    // The confirmation, then the failure question.
    ASSERT_EQ(driver.asked.size(), 2u);
    EXPECT_EQ(driver.asked.back().question, Question::RetryTransfer);
    EXPECT_EQ(driver.finished->outcome, Outcome::Failed);

    // The read before writing has no attempts of its own: nothing is written.
    FakeRadio writing = LivelyRadio();
    // A single wrong-address answer to the pre-write read is enough to fail it.
    writing.faults = {{RequestKind::Read, 0x1220, Fault::OtherAddress, 1}};
    Transfer write;
    Driver writeDriver(write, writing, Chunking::Whole);
    writeDriver.Run(write.Start(RequestOf(TransferKind::Write)));
    EXPECT_EQ(writeDriver.asked.back().question, Question::RetryTransfer);
    // The write is abandoned before any WRITE goes out.
    EXPECT_EQ(std::count_if(writing.log.begin(), writing.log.end(),
                            [](const std::string& r) { return r.starts_with("WRITE"); }),
              0);
}

TEST(Transfer, CancelInEveryState) {
    struct Case {
        const char* name;
        TransferKind kind;
        // When the user cancels, by what the radio has been sent so far.
        std::function<bool(const FakeRadio&, const Driver&)> when;
        Log sent; // what the radio has seen in the end
    };
    // True once the newest request in the radio's log is the named one.
    auto after = [](const char* request) {
        return [request](const FakeRadio& radio, const Driver&) {
            return !radio.log.empty() && radio.log.back() == request;
        };
    };
    const Log readStart = {"HANDSHAKE", "IDENTIFY", "READ 1420", "READ 1040"};
    // Cancelling after something was sent adds END to the log; cancelling while the port opens, or
    // at a write's confirmation, leaves the radio with nothing.
    const Case cases[] = {
        {"while the port opens",
         TransferKind::Read,
         [](const FakeRadio&, const Driver& driver) { return driver.portOpen; },
         {}},
        {"at the confirmation",
         TransferKind::Write,
         [](const FakeRadio&, const Driver& driver) { return !driver.asked.empty(); },
         {}},
        {"waiting for the handshake's reply",
         TransferKind::Read,
         after("HANDSHAKE"),
         {"HANDSHAKE", "END"}},
        {"waiting for a block", TransferKind::Read, after("READ 1040"),
         Concat({readStart, {"END"}})},
        {"during the password check",
         TransferKind::Read,
         [](const FakeRadio&, const Driver& driver) {
             return !driver.asked.empty() && driver.asked.back().question == Question::Password;
         },
         {"HANDSHAKE", "IDENTIFY", "READ 1420", "END"}},
        {"in the middle of a write",
         TransferKind::Write,
         after("WRITE 1050"),
         {"HANDSHAKE", "IDENTIFY", "READ 1420", "READ 1220", "WRITE 1040", "WRITE 1050", "END"}},
        {"in the middle of an information read",
         TransferKind::RadioInfo,
         after("READ 1400"),
         {"HANDSHAKE", "IDENTIFY", "READ 1400", "END"}},
    };
    for (const Case& c : cases) {
        for (Chunking chunking : testing::kAllChunkings) {
            SCOPED_TRACE(std::string(c.name) + ", " + testing::ChunkingName(chunking));
            FakeRadio radio = LivelyRadio();
            // Only the password case gives the radio a password, so that the password question,
            // which is this case's moment to cancel, appears.
            if (std::string(c.name) == "during the password check") {
                radio.SetPassword("AB");
            }
            Transfer transfer;
            Driver driver(transfer, radio, chunking);
            // Captures radio and driver by reference, so the predicate sees the log and the
            // questions as they stand at each check.
            driver.cancelWhen = [&] { return c.when(radio, driver); };
            driver.Run(transfer.Start(RequestOf(c.kind)));
            EXPECT_EQ(radio.log, c.sent);
            ASSERT_TRUE(driver.finished.has_value());
            EXPECT_EQ(driver.finished->outcome, Outcome::Cancelled);
            // A cancelled transfer decodes nothing and shows only the TransferCancelled message.
            EXPECT_EQ(driver.finished->decode, DecodeTarget::Nothing);
            EXPECT_EQ(ShownIds(driver), std::vector<int>{msg::TransferCancelled});
            EXPECT_FALSE(transfer.Running());
            CodeplugRecord working;
            RadioInfoRecord info;
            TestDataBytes testData{};
            // The cancelled result leaves the working record default.
            EXPECT_FALSE(
                ApplyTransferResult(*driver.finished, transfer.Memory(), working, info, testData));
            EXPECT_EQ(working, CodeplugRecord{});
            // The next transfer starts afresh.
            FakeRadio next = LivelyRadio();
            // The same Transfer, with a new radio and driver, must complete a read, so a cancel
            // leaves no state behind that gets in the way.
            Driver again(transfer, next, chunking);
            again.Run(transfer.Start(RequestOf(TransferKind::Read)));
            EXPECT_EQ(again.finished->outcome, Outcome::Succeeded);
        }
    }
    Transfer idle;
    // Cancel with nothing running returns no commands.
    EXPECT_TRUE(idle.Cancel().empty());
}

// The cable pulled out: during the block writes the user is also told that
// the radio may hold half a codeplug; before them only why the port failed.
TEST(Transfer, APortLostDuringAWrite) {
    struct Case {
        const char* after;
        std::vector<int> shown;
    } cases[] = {
        {"READ 1220", {msg::PortNotFound}},
        {"WRITE 1050", {msg::PortNotFound, msg::WriteInterrupted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        FakeRadio radio = LivelyRadio();
        Transfer transfer;
        Driver driver(transfer, radio, Chunking::Whole);
        // cancelWhen marks the moment; interrupt, set below, reports the port as lost at that
        // moment.
        driver.cancelWhen = [&] { return !radio.log.empty() && radio.log.back() == c.after; };
        driver.interrupt = [&] {
            // The port is marked closed before PortFailed is called, as a pulled cable leaves it.
            driver.portOpen = false;
            return transfer.PortFailed(msg::PortNotFound, "/dev/ttyUSB0");
        };
        driver.Run(transfer.Start(RequestOf(TransferKind::Write)));
        EXPECT_EQ(ShownIds(driver), c.shown);
        EXPECT_EQ(driver.finished->outcome, Outcome::Failed);
        EXPECT_EQ(radio.log.back(), c.after); // no END on a port that is gone
    }
}

TEST(Transfer, APasswordBlockFromAnotherAddressNeverPassesTheCheck) {
    FakeRadio radio = LivelyRadio();
    radio.SetPassword("AB");
    radio.memory[0x1430] = testing::FilledBlock(0xFF); // would read as "no password"
    // Every READ of 0x1420 is answered from another address, and 0x1430 is erased.
    radio.faults = {{RequestKind::Read, 0x1420, Fault::OtherAddress, -1}};
    Transfer transfer;
    Driver driver(transfer, radio, Chunking::Whole);
    driver.Run(transfer.Start(RequestOf(TransferKind::Write)));
    // The write stops before its first block, and the transfer fails.
    EXPECT_EQ(CountOf(radio.log, "WRITE 1040"), 0u);
    EXPECT_EQ(driver.finished->outcome, Outcome::Failed);
}

TEST(Transfer, RefusedWrites) {
    struct Case {
        const char* name;
        std::uint8_t optionByte;
        const char* radioModel;
        const char* codeplugModel;
        LinkMessage message;
    } cases[] = {
        {"option bit 3", 0x08, "KRV26T", "KRV26T", {msg::WriteRefusedOptionBit3, {}, {}, {}, {}}},
        {"option bits 3 and 2",
         0x0C,
         "KRV26T",
         "KRV26T",
         {msg::WriteRefusedOptionBit3, {}, {}, {}, {}}},
        {"option bit 2", 0x04, "KRV26T", "KRV26T", {msg::WriteRefusedOptionBit2, {}, {}, {}, {}}},
        {"the model word radio and another codeplug model",
         0x00,
         "KRV26T",
         "KRV26A",
         {msg::ModelMismatch, {}, {}, {}, {"PC-Model is KRV26A", "Radio-Model is KRV26T"}}},
        {"another radio",
         0x00,
         "XR-7",
         "KRV26T",
         {msg::ModelMismatch, {}, {}, {}, {"PC-Model is KRV26T", "Radio-Model is XR-7"}}},
    };
    // 0x0C, with bits 3 and 2 both set, gives the bit 3 message, so bit 3 is checked first; a
    // model mismatch adds two lines naming the codeplug's model and the radio's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRadio radio = LivelyRadio();
        radio.optionByte = c.optionByte;
        radio.model = c.radioModel;
        Transfer transfer;
        Driver driver(transfer, radio, Chunking::Whole);
        TransferRequest request = RequestOf(TransferKind::Write);
        request.modelWord = c.codeplugModel;
        driver.Run(transfer.Start(request));
        // Exactly one message, compared whole, with its arguments and extra lines.
        EXPECT_EQ(driver.shown, std::vector<LinkMessage>{c.message});
        EXPECT_EQ(driver.finished->outcome, Outcome::Failed);
        EXPECT_EQ(std::count_if(radio.log.begin(), radio.log.end(),
                                [](const std::string& r) { return r.starts_with("WRITE"); }),
                  0);
        // A refused write still ends with END.
        EXPECT_EQ(radio.log.back(), "END");
    }

    // The same radios can be read.
    for (std::uint8_t optionByte : {std::uint8_t{0x08}, std::uint8_t{0x04}}) {
        FakeRadio radio = LivelyRadio();
        radio.optionByte = optionByte;
        Transfer transfer;
        Driver driver(transfer, radio, Chunking::Whole);
        TransferRequest request = RequestOf(TransferKind::Read);
        request.modelWord = "KRV26A";
        driver.Run(transfer.Start(request));
        // The option bits that refuse a write do not stop a read.
        EXPECT_EQ(driver.finished->outcome, Outcome::Succeeded);
    }
}

TEST(Transfer, FirmwareOfAnotherProgramVersion) {
    const MessageCatalog messages(std::filesystem::path(KRV_SOURCE_DIR) / "data" / "language",
                                  "english.ini");
    for (bool handOver : {false, true}) {
        SCOPED_TRACE(handOver ? "hand over" : "stay");
        FakeRadio radio = LivelyRadio();
        radio.firmware = "V101";
        // The radio reports V101, and the transfer's version table is given two entries, one of
        // them naming V101.
        Transfer transfer({VersionTable({{"Z100", "Z100"}, {"V102", "V101"}}), false});
        Driver driver(transfer, radio, Chunking::Whole);
        driver.user = [&](const AskUser& ask) {
            if (ask.question == Question::VersionHandOver) {
                // The hand-over question offers Yes and No, and its text holds V1.01 and V1.00.
                EXPECT_EQ(ask.buttons, Buttons::YesNo);
                const std::string text = QuestionText(messages, ask);
                EXPECT_NE(text.find("V1.01"), std::string::npos) << text;
                EXPECT_NE(text.find("V1.00"), std::string::npos) << text;
                return UserReply{handOver, {}};
            }
            return testing::DefaultUser(ask);
        };
        driver.Run(transfer.Start(RequestOf(TransferKind::Read)));
        // Yes ends with HandOver and the radio's firmware as handOverVersion; No fails with an
        // empty version.
        EXPECT_EQ(driver.finished->outcome, handOver ? Outcome::HandOver : Outcome::Failed);
        EXPECT_EQ(driver.finished->handOverVersion, handOver ? "V101" : "");
        EXPECT_EQ(radio.log.back(), "END");
        // Neither answer shows a message, and END is sent in both.
        EXPECT_TRUE(driver.shown.empty());
    }
}

TEST(Transfer, PasswordStep) {
    struct Case {
        const char* name;
        const char* radioPassword; // nullptr: erased bytes
        const char* entered;
        std::optional<UserReply> typed; // what the window returns, when it opens
        Outcome outcome;
        const char* enteredAfter;
    } cases[] = {
        {"a radio without password", nullptr, "", std::nullopt, Outcome::Succeeded, ""},
        {"the password entered before", "AB", "AB", std::nullopt, Outcome::Succeeded, "AB"},
        {"typed when asked", "AB", "", UserReply{true, "AB  "}, Outcome::Succeeded, "AB"},
        {"typed in the wrong case", "AB", "", UserReply{true, "ab"}, Outcome::Failed, "ab"},
        {"window cancelled", "AB", "XY", UserReply{false, "AB"}, Outcome::Failed, "XY"},
    };
    // What is typed loses its trailing spaces ("AB  " is kept as "AB"), the check is
    // case-sensitive ("ab" fails), and a cancelled window keeps the earlier entry "XY".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRadio radio = LivelyRadio();
        if (c.radioPassword != nullptr) {
            radio.SetPassword(c.radioPassword);
        }
        Transfer transfer;
        // The password from an earlier transfer; when it matches the radio's, the window does not
        // open.
        transfer.SetEnteredPassword(c.entered);
        // One byte per read, so the password block arrives in the smallest pieces.
        Driver driver(transfer, radio, Chunking::ByteByByte);
        std::optional<std::string> windowOpenedWith;
        driver.user = [&](const AskUser& ask) {
            if (ask.question == Question::Password) {
                // The window opens holding the password entered before.
                windowOpenedWith = ask.password;
                EXPECT_EQ(ask.buttons, Buttons::PasswordWindow);
                return *c.typed;
            }
            return testing::DefaultUser(ask);
        };
        driver.Run(transfer.Start(RequestOf(TransferKind::Write)));
        EXPECT_EQ(windowOpenedWith.has_value(), c.typed.has_value());
        if (windowOpenedWith) {
            EXPECT_EQ(*windowOpenedWith, c.entered);
        }
        EXPECT_EQ(driver.finished->outcome, c.outcome);
        // What the transfer keeps as entered afterwards, including a wrong entry.
        EXPECT_EQ(transfer.EnteredPassword(), c.enteredAfter);
        if (c.outcome == Outcome::Failed) {
            ASSERT_EQ(driver.shown.size(), 1u);
            // A failed check shows a fixed text, not a catalog message.
            EXPECT_EQ(driver.shown[0].fixedText, "PassWord Failure!");
            EXPECT_EQ(radio.log.back(), "END");
            EXPECT_EQ(CountOf(radio.log, "WRITE 1040"), 0u);
        } else if (c.typed) {
            // The next transfer with the same radio does not ask again.
            Driver next(transfer, radio, Chunking::Whole);
            next.Run(transfer.Start(RequestOf(TransferKind::Read)));
            // The accepted password was kept, so the next read asks only for confirmation.
            EXPECT_EQ(next.asked.size(), 1u); // the confirmation only
            EXPECT_EQ(next.finished->outcome, Outcome::Succeeded);
        }
    }
}

TEST(Transfer, TestDataThatNeverComes) {
    FakeRadio radio = LivelyRadio();
    // Every read of 0x1FF0 is dropped. It appears only once in the log, as the test-data step has
    // a single attempt and then reads on.
    radio.faults = {{RequestKind::Read, 0x1FF0, Fault::Drop, -1}};
    Transfer transfer({VersionTable(), true});
    Driver driver(transfer, radio, Chunking::Whole);
    driver.Run(transfer.Start(RequestOf(TransferKind::Read)));
    // The retry asks for the block at the start address and goes on from there.
    EXPECT_EQ(radio.log, Concat({{"HANDSHAKE", "IDENTIFY", "READ 1420", "READ 1FF0", "READ 1030"},
                                 CodeplugBlocks("READ"),
                                 {"END"}}));
    EXPECT_EQ(driver.finished->outcome, Outcome::Succeeded);
    // No test data reaches the result.
    EXPECT_FALSE(driver.finished->testData.has_value());
}

TEST(Transfer, IdentityIsKeptAndTeachesTheLinkSettings) {
    FakeRadio radio = LivelyRadio();
    radio.optionByte = 0xF5; // the high nibble is not option bits
    Transfer transfer;
    Driver driver(transfer, radio, Chunking::Whole);
    TransferRequest request = RequestOf(TransferKind::Read);
    // Link settings sent with the request; only the bytes that are still 0 take an option bit.
    request.linkSettings = {0, 7, 0, 0};
    driver.Run(transfer.Start(request));
    std::vector<UpdateLinkSettings> learnt;
    // Collects the UpdateLinkSettings commands. 0xF5's low nibble is binary 0101, which gives bit
    // 3 = 0, bit 2 = 1, bit 1 = 0 and bit 0 = 1 for the rule below.
    for (const Command& command : driver.commands) {
        if (auto* update = std::get_if<UpdateLinkSettings>(&command)) {
            learnt.push_back(*update);
        }
    }
    // Byte i takes option bit 3 - i while it is 0: bit 3 = 0, byte 1 is set
    // already, bit 1 = 0, bit 0 = 1.
    EXPECT_EQ(learnt, (std::vector<UpdateLinkSettings>{{{0, 7, 0, 1}}}));
    const RadioMemory& memory = transfer.Memory();
    // The identity is stored from 0x13F0 on, so 0x13FC is its byte 12.
    EXPECT_EQ(memory.BlockAt(0x13F0)[0], 'K');
    EXPECT_EQ(memory.At(0x13F6), 0x00);
    EXPECT_EQ(memory.At(0x13F8), 'Z');
    // The option byte is stored whole, its high nibble included.
    EXPECT_EQ(memory.At(0x13FC), 0xF5);
}

TEST(Transfer, OneTransferAtATime) {
    FakeRadio radio = LivelyRadio();
    Transfer transfer;
    Driver driver(transfer, radio, Chunking::Whole);
    Commands opening = transfer.Start(RequestOf(TransferKind::Read));
    // Start only asks for the port to be opened; nothing goes to the radio yet.
    ASSERT_EQ(opening, Commands{OpenPort{}});
    // A second Start while the first is running is refused with a message and leaves the running
    // kind unchanged.
    const Commands refused = transfer.Start(RequestOf(TransferKind::Write));
    ASSERT_EQ(refused.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<ShowMessage>(refused[0]));
    EXPECT_EQ(std::get<ShowMessage>(refused[0]).message.messageId, msg::TransferRunning);
    EXPECT_EQ(transfer.Kind(), TransferKind::Read);
    // The running read goes on untouched.
    driver.Run(opening);
    // The refused Start did not disturb the read.
    EXPECT_EQ(driver.finished->kind, TransferKind::Read);
    EXPECT_EQ(driver.finished->outcome, Outcome::Succeeded);
}

TEST(Transfer, AWriteOfValuesTheRadioCannotTakeSendsNothing) {
    Transfer transfer;
    TransferRequest request = RequestOf(TransferKind::Write);
    // SquelchLevel 16 and a key of 300 are the values the message below reports as out of range.
    request.codeplug.OptFeat.SquelchLevel = 16;
    request.codeplug.Keys[2] = 300;
    const Commands commands = transfer.Start(request);
    ShowMessage expected;
    expected.message.messageId = msg::WriteValuesOutOfRange;
    // Both values in one argument, separated by ", ", with the key's index in parentheses.
    expected.message.arguments = {"SquelchLevel = 16, Keys(2) = 300"};
    expected.message.icon = NoticeIcon::Critical;
    ASSERT_FALSE(commands.empty());
    // The message comes first and the failed Finished last.
    EXPECT_EQ(commands.front(), Command{expected});
    EXPECT_EQ(std::get<Finished>(commands.back()).outcome, Outcome::Failed);
    // No command opens the port or writes a byte.
    for (const Command& command : commands) {
        EXPECT_FALSE(std::holds_alternative<OpenPort>(command));
        EXPECT_FALSE(std::holds_alternative<WriteBytes>(command));
    }
    EXPECT_FALSE(transfer.Running());
}

TEST(Transfer, APortThatCannotBeOpened) {
    FakeRadio radio;
    Transfer transfer;
    Driver driver(transfer, radio, Chunking::Whole);
    // The driver reports that the port does not open.
    driver.portOpens = false;
    driver.Run(transfer.Start(RequestOf(TransferKind::Read)));
    // Only the critical PortOpenError appears, no question is asked, and the radio sees nothing.
    ASSERT_EQ(driver.shown.size(), 1u);
    EXPECT_EQ(driver.shown[0].messageId, msg::PortOpenError);
    EXPECT_EQ(driver.shown[0].icon, NoticeIcon::Critical);
    EXPECT_TRUE(driver.asked.empty());
    EXPECT_EQ(driver.finished->outcome, Outcome::Failed);
    EXPECT_TRUE(radio.log.empty());

    // The driver may name the device; it becomes the message's %1.
    Transfer other;
    // A transfer is started first, so that PortFailed has a running transfer to end.
    other.Start(RequestOf(TransferKind::RadioInfo));
    const Commands commands = other.PortFailed(msg::PortBusy, "/dev/ttyUSB0");
    // The device name becomes the message's only argument.
    EXPECT_EQ(std::get<ShowMessage>(commands.front()).message.arguments,
              std::vector<std::string>{"/dev/ttyUSB0"});
}

TEST(Transfer, NothingHappensWhileNothingIsAwaited) {
    Transfer transfer;
    const std::vector<std::uint8_t> ack{0x06};
    // An idle transfer returns no commands for bytes, timers, an opened port or an answer.
    EXPECT_TRUE(transfer.BytesReceived(ack).empty());
    EXPECT_TRUE(transfer.ReplyTimerExpired().empty());
    EXPECT_TRUE(transfer.PortOpened().empty());
    EXPECT_TRUE(transfer.Answer(Question::RetryTransfer, true).empty());

    // While the failure question is open, late bytes and timers are dropped
    // and only the answer to that question counts.
    FakeRadio radio = LivelyRadio();
    // Block 0x1050 is dropped every time, so the failure question comes.
    radio.faults = {{RequestKind::Read, 0x1050, Fault::Drop, -1}};
    Driver driver(transfer, radio, Chunking::Whole);
    bool checked = false;
    driver.user = [&](const AskUser& ask) {
        // checked makes the probes run only at the first retry question.
        if (ask.question == Question::RetryTransfer && !checked) {
            checked = true;
            EXPECT_TRUE(
                transfer.BytesReceived(FakeRadio::DataFrame(0x1050, testing::FilledBlock(0)))
                    .empty());
            EXPECT_TRUE(transfer.ReplyTimerExpired().empty());
            // An answer to a question other than the open one does nothing.
            EXPECT_TRUE(transfer.Answer(Question::ConfirmRead, true).empty());
        }
        return testing::DefaultUser(ask);
    };
    driver.Run(transfer.Start(RequestOf(TransferKind::Read)));
    EXPECT_TRUE(checked);
    EXPECT_EQ(driver.finished->outcome, Outcome::Failed);
}

TEST(Transfer, MessageTexts) {
    const MessageCatalog messages(std::filesystem::path(KRV_SOURCE_DIR) / "data" / "language",
                                  "english.ini");
    LinkMessage mismatch{msg::ModelMismatch, {}, {}, {}, {"PC-Model is A", "Radio-Model is B"}};
    // Each extra line follows the catalog text after "\r\n".
    EXPECT_EQ(MessageText(messages, mismatch),
              messages.GetMessage(msg::ModelMismatch) + "\r\nPC-Model is A\r\nRadio-Model is B");
    LinkMessage range{msg::WriteValuesOutOfRange, {}, {}, {"Keys(2) = 300"}, {}};
    const std::string text = MessageText(messages, range);
    EXPECT_NE(text.find("Keys(2) = 300"), std::string::npos);
    // The argument takes the place of %1, and no placeholder is left.
    EXPECT_EQ(text.find("%1"), std::string::npos);
    LinkMessage fixed{0, "PassWord Failure!", {}, {}, {}};
    // With id 0, the fixed text is used as it stands.
    EXPECT_EQ(MessageText(messages, fixed), "PassWord Failure!");
}

} // namespace
} // namespace krv::link
