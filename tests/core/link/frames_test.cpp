// The requests the program sends and the answers it recognises, byte for byte.

#include "core/link/frames.h"

#include <gtest/gtest.h>
#include <vector>

namespace krv::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a well-formed 22-byte data frame from the WRITE request's frame: marker at index 0,
// address in indexes 1 and 2, length 16 at index 3, sixteen copies of fill in indexes 4 to 19,
// checksum at index 20 and a final 0x06 at index 21. The echo flag is irrelevant here, because the
// frame is the same with or without echo.
Bytes DataFrame(std::uint16_t address, std::uint8_t fill = 0x11) {
    Block data;
    data.fill(fill);
    return WriteRequest(address, data, true).frame;
}

// Takes the first vector by value so the bytes can be appended to the copy and returned without
// touching the caller's vector.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// For every request, the echo count equals the frame length when echo is on and 0 when it is off,
// and the expected total is echo plus answer.
TEST(Frames, EveryRequestWithAndWithoutEcho) {
    Block ones;
    ones.fill(0xFF);
    // The expected WRITE frame for 0x1040 carrying sixteen 0xFF bytes is 22 bytes long, which is
    // also its echo count. Its checksum is 0x50, the low byte of 0x10 + 0x40 + 0x10 + 16 * 0xFF =
    // 0x1050.
    const Bytes write = Concat(Concat({0x57, 0x10, 0x40, 0x10}, Bytes(16, 0xFF)), {0x50, 0x06});
    struct Case {
        const char* name;
        Request withEcho;
        Request withoutEcho;
        Bytes frame;
        std::size_t echo;
        ReceiveMode mode;
        std::size_t answer;
    } cases[] = {
        {"handshake",
         HandshakeRequest(false),
         HandshakeRequest(true),
         {0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D},
         7,
         ReceiveMode::Threshold,
         3},
        {"identify",
         IdentifyRequest(false),
         IdentifyRequest(true),
         {0x02},
         1,
         ReceiveMode::Accumulate,
         16},
        {"read",
         ReadRequest(0x1040, false),
         ReadRequest(0x1040, true),
         {0x52, 0x10, 0x40, 0x10},
         4,
         ReceiveMode::Threshold,
         22},
        {"write", WriteRequest(0x1040, ones, false), WriteRequest(0x1040, ones, true), write, 22,
         ReceiveMode::Threshold, 1},
        {"end",
         EndRequest(false),
         EndRequest(true),
         {0x45, 0x4E, 0x44},
         3,
         ReceiveMode::Threshold,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With echo, the receiver must first take back the frame it sent, so the total includes
        // the echo. For example, READ waits for 4 + 22 = 26 bytes.
        EXPECT_EQ(c.withEcho, (Request{c.frame, c.echo, c.mode, c.echo + c.answer}));
        // Without echo, nothing is skipped and only the radio's answer is counted.
        EXPECT_EQ(c.withoutEcho, (Request{c.frame, 0, c.mode, c.answer}));
    }
    // The password and test-data blocks are ordinary READs.
    EXPECT_EQ(ReadRequest(kPasswordBlockAddress, true).frame, (Bytes{0x52, 0x14, 0x20, 0x10}));
    // The address goes out high byte first, and both special blocks are read with a length of 16.
    EXPECT_EQ(ReadRequest(kTestDataAddress, true).frame, (Bytes{0x52, 0x1F, 0xF0, 0x10}));
}

// The checksum covers the address, length and data bytes, but not the marker or the final 0x06.
TEST(Frames, ChecksumIsTheLowByteOfTheSumFromTheAddressOn) {
    Bytes frame = DataFrame(0x1040, 0xFF);
    // Index 20 follows the marker, the two address bytes, the length and the sixteen data bytes.
    EXPECT_EQ(frame[20], 0x50); // (0x10 + 0x40 + 0x10 + 16 * 0xFF) mod 256
    EXPECT_TRUE(ChecksumOk(frame));
    // Index 9 lies in the data bytes, so the sum no longer matches.
    frame[9] ^= 0x01; // a data byte changed on the line
    EXPECT_FALSE(ChecksumOk(frame));
    // SetChecksum recomputes index 20 from the altered bytes, so the frame checks out again.
    SetChecksum(frame);
    EXPECT_TRUE(ChecksumOk(frame));
    // Flipping the marker leaves every summed byte as it was.
    frame[0] ^= 0x01; // the marker is not summed
    EXPECT_TRUE(ChecksumOk(frame));

    // Too short to carry a checksum: nothing is written, nothing accepted.
    Bytes tiny{0x57, 0x00};
    // A two-byte frame has no room for both checksum and final byte, so SetChecksum must leave it
    // unchanged.
    SetChecksum(tiny);
    EXPECT_EQ(tiny, (Bytes{0x57, 0x00}));
    EXPECT_FALSE(ChecksumOk(tiny));
    // An empty frame is rejected rather than read out of range.
    EXPECT_FALSE(ChecksumOk(Bytes{}));
}

// Every reply is put to every recogniser, so each case also shows which recognisers must refuse
// it.
TEST(Frames, Recognisers) {
    Bytes identity(16, 0x41);
    identity[0] = 0x50;
    identity[15] = 0x06;
    Bytes identityNoMarker = identity;
    identityNoMarker[0] = 0x51;
    Bytes longData = DataFrame(0x1040);
    // Inserting at index 20 puts a seventeenth data byte before the checksum. The next two lines
    // then make the length byte and the sum agree, which shows the length is read from the frame
    // and is not fixed at 16.
    longData.insert(longData.begin() + 20, 0x22); // 17 data bytes
    longData[3] = 17;
    SetChecksum(longData);
    Bytes wrongLength = DataFrame(0x1040);
    // The checksum is recomputed after the change, so the only fault left is a length byte that
    // disagrees with the sixteen data bytes actually present.
    wrongLength[3] = 15;
    SetChecksum(wrongLength);
    Bytes noFinal = DataFrame(0x1040);
    // Only the closing byte is wrong; the length and the sum are still valid.
    noFinal.back() = 0x07;
    Bytes badSum = DataFrame(0x1040);
    // XOR with 0xFF guarantees the checksum differs from the correct one.
    badSum[20] ^= 0xFF;
    Bytes cutShort = DataFrame(0x1040);
    // Dropping the last byte leaves 21 bytes, one short of a complete frame.
    cutShort.pop_back();

    struct Case {
        const char* name;
        Bytes reply;
        // Expected result of each recogniser, in the order they are called in the loop below.
        bool ack, resend, handshake, identity, data, dataFor1050;
    } cases[] = {
        {"ack", {0x06}, true, false, false, false, false, false},
        {"resend", {0x0A}, false, true, false, false, false, false},
        {"ack with a stray byte", {0x06, 0x06}, false, false, false, false, false, false},
        {"nothing", {}, false, false, false, false, false, false},
        {"handshake reply", {0x52, 0x4B, 0x06}, false, false, true, false, false, false},
        {"handshake reply without 0x06",
         {0x52, 0x4B, 0x00},
         false,
         false,
         false,
         false,
         false,
         false},
        {"identity", identity, false, false, false, true, false, false},
        {"identity without its P", identityNoMarker, false, false, false, false, false, false},
        {"identity one byte long", Concat(identity, {0x06}), false, false, false, false, false,
         false},
        {"data for 0x1040", DataFrame(0x1040), false, false, false, false, true, false},
        {"data for 0x1050", DataFrame(0x1050), false, false, false, false, true, true},
        {"data of 17 bytes", longData, false, false, false, false, true, false},
        {"length byte disagrees", wrongLength, false, false, false, false, false, false},
        {"no final 0x06", noFinal, false, false, false, false, false, false},
        {"bad checksum", badSum, false, false, false, false, false, false},
        {"data cut short", cutShort, false, false, false, false, false, false},
    };
    // Data frames are the only replies expected to satisfy two recognisers at once: IsDataReply,
    // and also IsDataReplyFor when the address matches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // IsAck wants exactly one 0x06, so a second byte makes it fail.
        EXPECT_EQ(IsAck(c.reply), c.ack);
        EXPECT_EQ(IsResend(c.reply), c.resend);
        EXPECT_EQ(IsHandshakeReply(c.reply), c.handshake);
        EXPECT_EQ(IsIdentityReply(c.reply), c.identity);
        EXPECT_EQ(IsDataReply(c.reply), c.data);
        // The address inside the frame must equal the one asked for, so the frame for 0x1040 is
        // refused here.
        EXPECT_EQ(IsDataReplyFor(c.reply, 0x1050), c.dataFor1050);
    }
}

// Classify skips the echo count of leading bytes, then picks one event from what remains.
TEST(Frames, ClassificationOrderAndEcho) {
    // These are the bytes of the READ request for block 0x1040, which appear in front of the
    // answer when echo is on.
    const Bytes readEcho{0x52, 0x10, 0x40, 0x10};
    Bytes identity(16, 0);
    identity[0] = 0x50;
    identity[15] = 0x06;
    // passwordStep only matters for data frames. Test data is reported whatever the step, the
    // password block only during the password step, and any other address as an ordinary block.
    struct Case {
        const char* name;
        Bytes buffer;
        std::size_t echo;
        bool passwordStep;
        ReplyEvent event;
    } cases[] = {
        {"ack", {0x06}, 0, false, ReplyEvent::Acknowledged},
        {"resend", {0x0A}, 0, false, ReplyEvent::ResendRequested},
        {"handshake", {0x52, 0x4B, 0x06}, 0, false, ReplyEvent::HandshakeAnswered},
        {"identity", identity, 0, false, ReplyEvent::IdentityReceived},
        {"test data wins over the password step", DataFrame(kTestDataAddress), 0, true,
         ReplyEvent::TestDataReceived},
        {"test data whenever it comes", DataFrame(kTestDataAddress), 0, false,
         ReplyEvent::TestDataReceived},
        {"password block in the password step", DataFrame(kPasswordBlockAddress), 0, true,
         ReplyEvent::PasswordBlockReceived},
        {"password block elsewhere is a block", DataFrame(kPasswordBlockAddress), 0, false,
         ReplyEvent::BlockReceived},
        {"the block asked for", DataFrame(0x1040), 0, false, ReplyEvent::BlockReceived},
        {"another block is still a block", DataFrame(0x1230), 0, false, ReplyEvent::BlockReceived},
        {"garbage", {0x01, 0x02, 0x03}, 0, false, ReplyEvent::None},
        // The echo is skipped, never compared.
        {"READ echo then the block", Concat(readEcho, DataFrame(0x1040)), 4, false,
         ReplyEvent::BlockReceived},
        {"any echo then ack", Concat(Bytes(22, 0xEE), {0x06}), 22, false, ReplyEvent::Acknowledged},
        {"an echo that is the whole answer", Concat(readEcho, {0x06}), 5, false, ReplyEvent::None},
        {"shorter than the echo", {0x06}, 4, false, ReplyEvent::None},
        {"echo expected but missing", DataFrame(0x1040), 4, false, ReplyEvent::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Echo cases traced: 4 echo bytes plus a 22-byte frame leave the frame. With an echo of 5
        // over 4 + 1 bytes, nothing remains, so the result is None. A bare 22-byte frame read with
        // an echo of 4 leaves 18 bytes, which match nothing.
        EXPECT_EQ(Classify(c.buffer, c.echo, c.passwordStep), c.event);
    }
}

} // namespace
} // namespace krv::link
