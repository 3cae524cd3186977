// The radio's side of the protocol, driven without a port or a clock. Every
// request is also fed one byte at a time, as a serial line may deliver it.

#include "simulated_radio.h"
#include "wire_bytes.h"

#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace radiosim {
namespace {

using namespace radiosim::test;

// 16 consecutive byte values starting at first, so Counting(0xA0) holds 0xA0 to 0xAF.
Bytes Counting(std::uint8_t first) {
    Bytes data(16);
    std::iota(data.begin(), data.end(), first);
    return data;
}

const Bytes kHandshake = Text("PROGRAM");
const Bytes kIdentify{0x02};
const Bytes kEnd = Text("END");
const Bytes kAck{0x06};
// The byte the radio sends to have a write sent again, after a bad checksum or a bad closing byte.
const Bytes kResend{0x0A};

// Erased memory with a counting block at 0x1050 and at the top of memory.
RadioMemory Fixture() {
    auto memory = RadioMemory::Blank();
    memory.write(0x1050, Counting(0));
    // The block at 0x1FF0 is the last 16 bytes below 0x2000, the address where reads fall outside
    // memory.
    memory.write(0x1FF0, Counting(0xA0));
    return memory;
}

// Each call builds a fresh radio over the fixture memory. The defaults are no faults, no echo and
// a default identity, which answers with model KRV26T and firmware Z100.
SimulatedRadio MakeRadio(std::vector<FaultRule> faults = {}, bool echo = false,
                         RadioIdentity identity = {}) {
    return SimulatedRadio(std::move(identity), Fixture(), FaultPlan(std::move(faults)), echo);
}

// A rule text that fails to parse fails the current test but still yields a default FaultRule, so
// the test can go on.
FaultRule Rule(std::string_view rule_text) {
    auto rule = ParseFaultRule(rule_text);
    EXPECT_TRUE(rule) << rule.error;
    return rule.value.value_or(FaultRule{});
}

// Feeds a request whole and returns what comes back on the line.
Bytes Ask(SimulatedRadio& radio, const Bytes& request) {
    // Passes 0 as the arrival time; wireBytes is everything the response puts on the line, echo
    // included.
    return radio.receive(request, 0).wireBytes();
}

// Feeds a request one byte at a time and returns everything that came back.
Bytes AskByteByByte(SimulatedRadio& radio, const Bytes& request) {
    Bytes all;
    for (const auto b : request) {
        // Each byte goes in its own receive call; a reply comes only with the byte that completes
        // a request, and replies are collected in order.
        const auto got = radio.receive(Bytes{b}, 0).wireBytes();
        all.insert(all.end(), got.begin(), got.end());
    }
    return all;
}

struct ProtocolCase {
    const char* name;
    bool handshakeFirst;
    Bytes request;
    Bytes reply;
};

// Lets gtest name a case by its name instead of dumping its bytes.
void PrintTo(const ProtocolCase& c, std::ostream* os) {
    *os << c.name;
}

class Protocol : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(Protocol, AnswersAsTheRadioDoes) {
    const auto& c = GetParam();
    // Each case runs twice on a fresh radio, once whole and once byte by byte, and both runs must
    // give the same bytes.
    for (const bool byte_by_byte : {false, true}) {
        SCOPED_TRACE(byte_by_byte ? "one byte at a time" : "whole");
        auto radio = MakeRadio();
        if (c.handshakeFirst) {
            ASSERT_EQ(Ask(radio, kHandshake), Text("RK\x06"));
        }
        const auto reply = byte_by_byte ? AskByteByByte(radio, c.request) : Ask(radio, c.request);
        EXPECT_EQ(reply, c.reply);
    }
}

// A data frame is 'W', the address high and low, the length, the data, a checksum over the header
// and data, then 0x06. ReadShortBlock asks for 3 bytes at 0x1052 and gets 2, 3, 4 from the
// counting block. A request without a session, a read that would pass 0x2000 (0x1FF8 + 16 =
// 0x2008), or a read of zero bytes gets no reply at all.
INSTANTIATE_TEST_SUITE_P(
    Requests, Protocol,
    ::testing::Values(
        ProtocolCase{"Handshake", false, kHandshake, Text("RK\x06")},
        ProtocolCase{"HandshakeAgainInSession", true, kHandshake, Text("RK\x06")},
        ProtocolCase{
            "Identify", true, kIdentify,
            Concat({Text("P"), Text("KRV26T"), {0x00}, {0x00}, Text("Z100"), {0x00, 0x00, 0x06}})},
        // 16 bytes of 0xFF at 0x1040: (0x10 + 0x40 + 0x10 + 16 * 0xFF) mod 256 = 0x50.
        ProtocolCase{"ReadErasedBlock", true, ReadRequest(0x1040),
                     Concat({{'W', 0x10, 0x40, 0x10}, Bytes(16, 0xFF), {0x50, 0x06}})},
        ProtocolCase{"ReadBlock", true, ReadRequest(0x1050), Frame(0x1050, Counting(0))},
        ProtocolCase{"ReadLastBlockOfMemory", true, ReadRequest(0x1FF0),
                     Frame(0x1FF0, Counting(0xA0))},
        ProtocolCase{"ReadShortBlock", true, ReadRequest(0x1052, 3), Frame(0x1052, {2, 3, 4})},
        ProtocolCase{"WriteAcknowledged", true, Frame(0x1220, Counting(7)), kAck},
        ProtocolCase{"WriteWithBadChecksumAsksAgain", true,
                     [] {
                         auto frame = Frame(0x1220, Counting(7));
                         // Byte 20 is the checksum; flipping one bit makes it disagree with the
                         // data.
                         frame[20] ^= 0x01;
                         return frame;
                     }(),
                     kResend},
        ProtocolCase{"WriteWithoutFinalAckByteAsksAgain", true,
                     [] {
                         auto frame = Frame(0x1220, Counting(7));
                         // Byte 21 must be 0x06, and a frame with any other closing byte is
                         // refused the same way a bad checksum is.
                         frame[21] = 0x00;
                         return frame;
                     }(),
                     kResend},
        ProtocolCase{"End", true, kEnd, kAck},
        ProtocolCase{"NothingWithoutHandshake", false, ReadRequest(0x1050), {}},
        ProtocolCase{"IdentifyWithoutHandshake", false, kIdentify, {}},
        ProtocolCase{"ReadPastEndOfMemory", true, ReadRequest(0x1FF8), {}},
        ProtocolCase{"ReadOutsideMemory", true, ReadRequest(0x2000), {}},
        ProtocolCase{"ReadOfNothing", true, ReadRequest(0x1050, 0), {}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// A write with its checksum byte spoiled is refused and leaves the block erased; the same write
// sent intact is stored, and it reads back the same both over the protocol and straight from
// memory.
TEST(SimulatedRadio, StoresAnAcceptedWriteAndNotARefusedOne) {
    auto radio = MakeRadio();
    Ask(radio, kHandshake);

    auto damaged = Frame(0x1230, Counting(0x40));
    damaged[20] ^= 0xFF;
    ASSERT_EQ(Ask(radio, damaged), kResend);
    EXPECT_EQ(Ask(radio, ReadRequest(0x1230)), Frame(0x1230, Bytes(16, 0xFF)));

    ASSERT_EQ(Ask(radio, Frame(0x1230, Counting(0x40))), kAck);
    EXPECT_EQ(Ask(radio, ReadRequest(0x1230)), Frame(0x1230, Counting(0x40)));
    const auto stored = radio.memory().read(0x1230, 16);
    EXPECT_EQ(Bytes(stored.begin(), stored.end()), Counting(0x40));
}

// stick:0x1230 fires once: the first write is acknowledged but the block keeps its erased bytes,
// and the second write is stored.
TEST(SimulatedRadio, AStuckBlockIsAcknowledgedButKeepsItsOldBytes) {
    auto radio = MakeRadio({Rule("stick:0x1230")});
    Ask(radio, kHandshake);
    ASSERT_EQ(Ask(radio, Frame(0x1230, Counting(0x40))), kAck);
    EXPECT_EQ(Ask(radio, ReadRequest(0x1230)), Frame(0x1230, Bytes(16, 0xFF)));
    // Once: the block written again is kept.
    ASSERT_EQ(Ask(radio, Frame(0x1230, Counting(0x40))), kAck);
    EXPECT_EQ(Ask(radio, ReadRequest(0x1230)), Frame(0x1230, Counting(0x40)));
}

// END marks its exchange sessionEnded. After it, a READ yields an exchange with outcome
// NotInSession and puts nothing on the line, until a new handshake opens a session again.
TEST(SimulatedRadio, EndClosesTheSessionUntilTheNextHandshake) {
    auto radio = MakeRadio();
    Ask(radio, kHandshake);
    const auto end = radio.receive(kEnd, 0);
    ASSERT_EQ(end.exchanges.size(), 1u);
    EXPECT_TRUE(end.exchanges[0].sessionEnded);
    EXPECT_FALSE(radio.inSession());

    const auto ignored = radio.receive(ReadRequest(0x1050), 0);
    ASSERT_EQ(ignored.exchanges.size(), 1u);
    EXPECT_EQ(ignored.exchanges[0].outcome, Outcome::NotInSession);
    EXPECT_TRUE(ignored.wireBytes().empty());

    Ask(radio, kHandshake);
    EXPECT_EQ(Ask(radio, ReadRequest(0x1050)), Frame(0x1050, Counting(0)));
}

TEST(SimulatedRadio, IdentityCarriesModelFirmwareAndOptionBits) {
    // The 16-byte reply is 'P', the model padded with 0x00 to 7 bytes, the identity byte, the
    // firmware padded with 0x00 to 4 bytes, the option bits, 0x00, and 0x06; "V2" becomes 'V',
    // '2', 0, 0.
    auto radio = MakeRadio({}, false, RadioIdentity{"ABCDEFG", "V2", 0x5A, 0x0C});
    Ask(radio, kHandshake);
    EXPECT_EQ(Ask(radio, kIdentify),
              Concat({Text("PABCDEFG"), {0x5A}, Text("V2"), {0x00, 0x00}, {0x0C, 0x00, 0x06}}));
}

TEST(SimulatedRadio, EchoingCableReturnsEveryByteBeforeTheReply) {
    auto radio = MakeRadio({Rule("read:0x1050:drop")}, /*echo=*/true);
    // The seven handshake bytes come back first, then the radio's reply.
    EXPECT_EQ(Ask(radio, kHandshake), Concat({kHandshake, Text("RK\x06")}));
    const auto write = Frame(0x1220, Counting(1));
    EXPECT_EQ(Ask(radio, write), Concat({write, kAck}));
    // The cable echoes even when the radio stays silent, and echoes junk too.
    EXPECT_EQ(Ask(radio, ReadRequest(0x1050)), ReadRequest(0x1050));
    EXPECT_EQ(Ask(radio, {0x33, 0x34}), Bytes({0x33, 0x34}));
}

TEST(SimulatedRadio, SkipsJunkAndFindsTheNextRequest) {
    auto radio = MakeRadio();
    // Noise, then a handshake that breaks off and a whole one.
    const auto feed = Concat({{0x00, 0x33}, Text("PROG"), Text("PROGRAM")});
    const auto response = radio.receive(feed, 0);
    ASSERT_EQ(response.exchanges.size(), 2u);
    EXPECT_EQ(response.exchanges[0].kind, RequestKind::Junk);
    EXPECT_EQ(response.exchanges[0].bytesIn, 6u);
    EXPECT_EQ(response.exchanges[1].kind, RequestKind::Handshake);
    EXPECT_EQ(response.wireBytes(), Text("RK\x06"));
}

TEST(SimulatedRadio, ForgetsAHalfReceivedRequest) {
    auto radio = MakeRadio();
    Ask(radio, kHandshake);
    EXPECT_TRUE(Ask(radio, {'R', 0x10}).empty());
    // The radio still holds 'R', 0x10 while it waits for the rest of a READ.
    ASSERT_TRUE(radio.hasPartialRequest());

    const auto forgotten = radio.forgetPartialRequest();
    ASSERT_TRUE(forgotten);
    EXPECT_EQ(forgotten->kind, RequestKind::Junk);
    // The two held bytes are reported as a Junk exchange of 2 bytes in.
    EXPECT_EQ(forgotten->bytesIn, 2u);
    // Without forgetting, these bytes would have completed a READ of 0x1052.
    EXPECT_EQ(Ask(radio, ReadRequest(0x1050)), Frame(0x1050, Counting(0)));
}

// firstByteAt is the time given to the receive call that delivered a request's first byte: "PRO"
// came at 10.0, so the handshake finished at 25.0 is still stamped 10.0. endOffset is the position
// in the current feed just after the request: "GRAM" ends at 4, and the one-byte identify ends at
// 5.
TEST(SimulatedRadio, StampsARequestWithTheTimeOfItsFirstByte) {
    auto radio = MakeRadio();
    EXPECT_TRUE(radio.receive(Text("PRO"), 10.0).exchanges.empty());
    const auto response = radio.receive(Concat({Text("GRAM"), kIdentify}), 25.0);
    ASSERT_EQ(response.exchanges.size(), 2u);
    EXPECT_EQ(response.exchanges[0].firstByteAt, 10.0);
    EXPECT_EQ(response.exchanges[0].endOffset, 4u);
    EXPECT_EQ(response.exchanges[1].firstByteAt, 25.0);
    EXPECT_EQ(response.exchanges[1].endOffset, 5u);
}

// Faults: each case gives the rules, the requests after a handshake, and what
// the last request's exchange must look like.
struct FaultCase {
    const char* name;
    std::vector<const char*> rules;
    std::vector<Bytes> requests;
    std::function<void(const Exchange&, const SimulatedRadio&)> check;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class Faults : public ::testing::TestWithParam<FaultCase> {};

// Each case's requests are sent after a handshake, and every request must yield exactly one
// exchange; check sees the last exchange and the radio.
TEST_P(Faults, MisbehaveAsAsked) {
    const auto& c = GetParam();
    std::vector<FaultRule> rules;
    for (const auto* rule_text : c.rules)
        rules.push_back(Rule(rule_text));
    auto radio = MakeRadio(std::move(rules));
    Ask(radio, kHandshake);
    std::optional<Exchange> last;
    for (const auto& request : c.requests) {
        auto response = radio.receive(request, 0);
        ASSERT_EQ(response.exchanges.size(), 1u);
        last = response.exchanges[0];
    }
    c.check(*last, radio);
}

// Joins the reply pieces, so checks compare bytes however the pieces split them.
Bytes Joined(const Exchange& exchange) {
    Bytes all;
    for (const auto& piece : exchange.reply)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Injected, Faults,
    ::testing::Values(FaultCase{"DropLeavesTheRequestUndone",
                                {"write:drop"},
                                {Frame(0x1220, Counting(1))},
                                [](const Exchange& e, const SimulatedRadio& radio) {
                                    EXPECT_TRUE(e.reply.empty());
                                    EXPECT_EQ(e.fault, FaultAction::Drop);
                                    // The dropped write was not stored either: the block is still
                                    // erased.
                                    EXPECT_EQ(radio.memory().read(0x1220, 1)[0], 0xFF);
                                }},
                      FaultCase{"NakRefusesTheWrite",
                                {"write:0x1220:nak"},
                                {Frame(0x1220, Counting(1))},
                                [](const Exchange& e, const SimulatedRadio& radio) {
                                    EXPECT_EQ(Joined(e), kResend);
                                    EXPECT_FALSE(e.memoryChanged);
                                    EXPECT_EQ(radio.memory().read(0x1220, 1)[0], 0xFF);
                                }},
                      FaultCase{"BadChecksumSpoilsOnlyTheChecksum",
                                {"read:badsum"},
                                {ReadRequest(0x1050)},
                                [](const Exchange& e, const SimulatedRadio&) {
                                    auto expected = Frame(0x1050, Counting(0));
                                    EXPECT_NE(Joined(e), expected);
                                    // Copies the received checksum into the expected frame, so
                                    // checksum byte 20 is the only byte allowed to differ.
                                    expected[20] = Joined(e)[20];
                                    EXPECT_EQ(Joined(e), expected);
                                }},
                      FaultCase{"PiecesCarryTheWholeReply",
                                {"identify:pieces"},
                                {kIdentify},
                                [](const Exchange& e, const SimulatedRadio&) {
                                    EXPECT_GT(e.reply.size(), 1u);
                                    // The pieces joined together equal the reply of the default
                                    // identity.
                                    EXPECT_EQ(Joined(e), IdentityReply({}));
                                }},
                      FaultCase{"ExtraBytesFollowTheReply",
                                {"read:extra"},
                                {ReadRequest(0x1050)},
                                [](const Exchange& e, const SimulatedRadio&) {
                                    const auto frame = Frame(0x1050, Counting(0));
                                    const auto got = Joined(e);
                                    ASSERT_GT(got.size(), frame.size());
                                    // The first 22 bytes are the exact frame, and whatever the
                                    // fault adds comes after them.
                                    EXPECT_EQ(Bytes(got.begin(), got.begin() + 22), frame);
                                }},
                      FaultCase{"OtherAddressIsAWellFormedFrameOfTheNeighbour",
                                {"read:0x1040:addr"},
                                {ReadRequest(0x1040)},
                                [](const Exchange& e, const SimulatedRadio&) {
                                    // Asked for 0x1040, the radio answers with a correct frame for
                                    // 0x1050, the next block up.
                                    EXPECT_EQ(Joined(e), Frame(0x1050, Counting(0)));
                                }},
                      FaultCase{"OtherAddressAtTheTopOfMemoryIsTheBlockBelow",
                                {"read:addr"},
                                {ReadRequest(0x2000 - 16)},
                                [](const Exchange& e, const SimulatedRadio&) {
                                    // At 0x2000 - 16 = 0x1FF0 there is no block above, so the
                                    // frame is for 0x1FE0, which is erased in the fixture.
                                    EXPECT_EQ(Joined(e), Frame(0x1FE0, Bytes(16, 0xFF)));
                                }},
                      FaultCase{"NoEndClosesTheSessionSilently",
                                {"end:noend"},
                                {kEnd},
                                [](const Exchange& e, const SimulatedRadio& radio) {
                                    EXPECT_TRUE(e.reply.empty());
                                    EXPECT_TRUE(e.sessionEnded);
                                    EXPECT_FALSE(radio.inSession());
                                }},
                      FaultCase{"HangupGoesAway",
                                {"identify:hangup"},
                                {kIdentify},
                                [](const Exchange& e, const SimulatedRadio&) {
                                    EXPECT_TRUE(e.hangup);
                                    EXPECT_TRUE(e.reply.empty());
                                }},
                      FaultCase{"CountIsUsedUp",
                                {"read:0x1050:drop:2"},
                                {ReadRequest(0x1050), ReadRequest(0x1050), ReadRequest(0x1050)},
                                [](const Exchange& e, const SimulatedRadio&) {
                                    // The first two reads used up the count of 2, so the third
                                    // fires no fault and gets the normal frame.
                                    EXPECT_FALSE(e.fault);
                                    EXPECT_EQ(Joined(e), Frame(0x1050, Counting(0)));
                                }},
                      FaultCase{"AddressLimitsTheFault",
                                {"read:0x1040:drop:*"},
                                {ReadRequest(0x1050)},
                                [](const Exchange& e, const SimulatedRadio&) {
                                    // A rule tied to 0x1040 does not fire for a read of 0x1050.
                                    EXPECT_FALSE(e.fault);
                                    EXPECT_EQ(Joined(e), Frame(0x1050, Counting(0)));
                                }},
                      FaultCase{"FirstMatchingRuleWins",
                                {"read:0x1050:nak", "read:drop:*"},
                                {ReadRequest(0x1050), ReadRequest(0x1050)},
                                [](const Exchange& e, const SimulatedRadio&) {
                                    // The first read used up the nak rule, whose count is 1, so
                                    // the second falls through to drop:*.
                                    EXPECT_EQ(e.fault, FaultAction::Drop);
                                }}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// After the hangup, the READ in the same feed yields no exchange and is not held as a part request
// either.
TEST(SimulatedRadio, HangupIgnoresWhateverFollowsInTheSameFeed) {
    auto radio = MakeRadio({Rule("identify:hangup")});
    Ask(radio, kHandshake);
    const auto response = radio.receive(Concat({kIdentify, ReadRequest(0x1050)}), 0);
    ASSERT_EQ(response.exchanges.size(), 1u);
    EXPECT_TRUE(response.exchanges[0].hangup);
    EXPECT_FALSE(radio.hasPartialRequest());
}

// A rule is neither fired nor used up outside a session: the read before the handshake is just
// ignored, the drop fires on the first read inside the session, and the third read gets the normal
// frame.
TEST(SimulatedRadio, FaultsDoNotFireOutsideASession) {
    auto radio = MakeRadio({Rule("read:drop")});
    EXPECT_TRUE(Ask(radio, ReadRequest(0x1050)).empty()); // no session: ignored
    Ask(radio, kHandshake);
    EXPECT_TRUE(Ask(radio, ReadRequest(0x1050)).empty()); // the drop fires now
    EXPECT_EQ(Ask(radio, ReadRequest(0x1050)), Frame(0x1050, Counting(0)));
}

} // namespace
} // namespace radiosim
