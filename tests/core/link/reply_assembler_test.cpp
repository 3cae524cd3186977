// Answers joined from the pieces the port delivers, in both receive modes.

#include "core/link/reply_assembler.h"

#include <gtest/gtest.h>
#include <vector>

namespace krv::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the first vector by value and appends the second to that copy, so the caller's bytes stay
// unchanged; the cases use it to put an echo before an answer or surplus bytes after one.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The radio's data answer for a block is the frame WriteRequest builds with its third argument
// true, with 0x5A in every data byte; the case names count it as the 22 bytes after the 4-byte
// READ echo.
Bytes DataFrame(std::uint16_t address) {
    Block data;
    data.fill(0x5A);
    return WriteRequest(address, data, true).frame;
}

// Sixteen bytes with the first and last set; the cases treat them as one complete identity answer,
// and a single read with one byte more is refused.
Bytes Identity() {
    Bytes identity(16, 0x20);
    identity[0] = 0x50;
    identity[15] = 0x06;
    return identity;
}

// Every answer the assembler hands over, classified as the transfer would
// while block 0x1040 is being read.
std::vector<ReplyEvent> FeedAll(const Request& request, const std::vector<Bytes>& reads) {
    // Expect has to come before Feed: with nothing awaited a Feed returns nothing, as
    // DropsBytesWhileNothingIsAwaited checks.
    ReplyAssembler assembler;
    assembler.Expect(request);
    std::vector<ReplyEvent> events;
    for (const Bytes& read : reads) {
        if (auto reply = assembler.Feed(read)) {
            // Only a completed answer reaches Classify. It gets the echo length the assembler
            // worked out for this request, so the request's own bytes are skipped. A read that
            // completes nothing adds no event.
            events.push_back(Classify(*reply, assembler.EchoLength(), false));
        }
    }
    return events;
}

// Splits every read into one-byte reads, keeping the order, so the assembler meets every possible
// split point, including ones inside the echo.
std::vector<Bytes> OneBytePerRead(const std::vector<Bytes>& reads) {
    std::vector<Bytes> bytes;
    for (const Bytes& read : reads) {
        for (std::uint8_t byte : read) {
            bytes.push_back({byte});
        }
    }
    return bytes;
}

TEST(ReplyAssembler, AssemblesInBothModes) {
    const Bytes readEcho = ReadRequest(0x1040, false).frame;
    const Bytes handshakeEcho = HandshakeRequest(false).frame;
    Block ones;
    ones.fill(0xFF);
    // The echoed WRITE request is 22 bytes, so with the one-byte answer the write cases wait for
    // 23.
    const Bytes writeEcho = WriteRequest(0x1040, ones, false).frame;
    const Bytes block = DataFrame(0x1040);
    // What an echoing cable delivers for a READ: the request's own 4 bytes, then the 22-byte
    // block.
    const Bytes withEcho = Concat(readEcho, block);
    const Bytes identity = Identity();

    struct Case {
        const char* name;
        Request request;
        std::vector<Bytes> reads;
        std::vector<ReplyEvent> events;
        // Whether the same bytes one per read end the same way. They do not
        // where a read brings more than the answer: in threshold mode the
        // surplus of a read is dropped, and in accumulate mode a read that
        // overshoots fails as a whole.
        bool sameOneBytePerRead;
    } cases[] = {
        {"READ with echo waits for 4 + 22 bytes and finds the W at 4",
         ReadRequest(0x1040, false),
         {withEcho},
         {ReplyEvent::BlockReceived},
         true},
        {"the same in three pieces",
         ReadRequest(0x1040, false),
         {Bytes(withEcho.begin(), withEcho.begin() + 3),
          Bytes(withEcho.begin() + 3, withEcho.begin() + 13),
          Bytes(withEcho.begin() + 13, withEcho.end())},
         {ReplyEvent::BlockReceived},
         true},
        {"READ without echo",
         ReadRequest(0x1040, true),
         {block},
         {ReplyEvent::BlockReceived},
         true},
        {"a short read waits", ReadRequest(0x1040, false), {readEcho}, {}, true},
        {"surplus of the same read is dropped",
         ReadRequest(0x1040, false),
         {Concat(withEcho, {0x06, 0x06})},
         {ReplyEvent::BlockReceived},
         false},
        {"WRITE with echo waits for 23 bytes: ack",
         WriteRequest(0x1040, ones, false),
         {Concat(writeEcho, {0x06})},
         {ReplyEvent::Acknowledged},
         true},
        {"WRITE with echo: resend",
         WriteRequest(0x1040, ones, false),
         {Concat(writeEcho, {0x0A})},
         {ReplyEvent::ResendRequested},
         true},
        {"handshake with echo",
         HandshakeRequest(false),
         {Concat(handshakeEcho, {0x52, 0x4B, 0x06})},
         {ReplyEvent::HandshakeAnswered},
         true},
        {"handshake without echo, the cable echoing",
         HandshakeRequest(true),
         {Concat(handshakeEcho, {0x52, 0x4B, 0x06})},
         {ReplyEvent::None},
         false},
        {"an unrecognised threshold answer, then the next one",
         EndRequest(true),
         {{0x15}, {0x06}},
         {ReplyEvent::None, ReplyEvent::Acknowledged},
         true},
        {"identity with echo in pieces",
         IdentifyRequest(false),
         {{0x02, 0x50},
          Bytes(identity.begin() + 1, identity.begin() + 9),
          Bytes(identity.begin() + 9, identity.end())},
         {ReplyEvent::IdentityReceived},
         true},
        {"identity of 17 bytes in one read is refused",
         IdentifyRequest(true),
         {Concat(identity, {0x00})},
         {ReplyEvent::None},
         false},
        {"after an accumulated answer each read stands alone",
         IdentifyRequest(true),
         {Concat(identity, {0x00}), {0x52, 0x4B}, {0x06}},
         {ReplyEvent::None, ReplyEvent::None, ReplyEvent::Acknowledged},
         false},
    };
    // Each case runs on a fresh assembler inside FeedAll; the trace names the case in any failure,
    // and the nested trace adds the one-byte feeding.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole event sequence is compared, so an extra or missing event fails just as a wrong
        // kind does.
        EXPECT_EQ(FeedAll(c.request, c.reads), c.events);
        if (c.sameOneBytePerRead) {
            SCOPED_TRACE("one byte per read");
            EXPECT_EQ(FeedAll(c.request, OneBytePerRead(c.reads)), c.events);
        }
    }
}

TEST(ReplyAssembler, DropsBytesWhileNothingIsAwaited) {
    ReplyAssembler assembler;
    EXPECT_FALSE(assembler.Feed(Bytes{0x06}).has_value()); // before any request

    assembler.Expect(EndRequest(true));
    // After StopAwaiting no request is held, so the byte is dropped just like one that arrives
    // before any request.
    assembler.StopAwaiting();
    EXPECT_FALSE(assembler.Feed(Bytes{0x06}).has_value());

    // A new request forgets the bytes collected for the previous one.
    assembler.Expect(ReadRequest(0x1040, true));
    // Ten of the block's bytes leave the answer incomplete, so nothing is returned.
    EXPECT_FALSE(assembler.Feed(Bytes(10, 0x00)).has_value());
    // Had the ten bytes survived this second Expect, the whole block fed next would overshoot the
    // awaited length instead of completing it.
    assembler.Expect(ReadRequest(0x1040, true));
    const Bytes block = DataFrame(0x1040);
    auto reply = assembler.Feed(block);
    ASSERT_TRUE(reply.has_value());
    // The reply is exactly the block, with none of the earlier ten bytes in front.
    EXPECT_EQ(*reply, block);
}

} // namespace
} // namespace krv::link
