// The serial trace's lines: every byte as hex, except the password the
// radio sends in its password block, whatever pieces the answer comes in.

#include "core/link/frames.h"
#include "core/link/serial_trace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace krv::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Block byte i holds 0xA0 + i, so every position can be recognised in the hex text: the test can
// see where masking begins and that a later byte's value never shows.
Bytes Answer(std::uint16_t address, bool echo) {
    Block block;
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    // With echo, the READ request comes first, as an echoing cable returns it before the radio's
    // answer.
    Bytes bytes = echo ? ReadRequest(address, false).frame : Bytes{};
    const Bytes frame = WriteRequest(address, block, true).frame;
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

// The received lines joined, for pieces of `piece` bytes.
std::string Received(SerialTrace& trace, const Bytes& bytes, std::size_t piece) {
    std::string out;
    // Pieces of `piece` bytes, the last one possibly shorter: 26 bytes in pieces of 5 go out as
    // five pieces of 5 and one of 1.
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const auto end = std::min(bytes.size(), at + piece);
        const std::string line =
            trace.Line(7, TraceDirection::Received,
                       std::span<const std::uint8_t>(bytes).subspan(at, end - at));
        // Only the text after "RX" is kept, with its leading space, so the pieces join into one
        // hex sequence that can be searched across piece boundaries.
        out += line.substr(line.find("RX") + 2);
    }
    return out;
}

TEST(SerialTrace, LinesHoldTimeDirectionAndHex) {
    SerialTrace trace;
    const Bytes request = ReadRequest(0x1050, false).frame;
    EXPECT_EQ(trace.Line(153, TraceDirection::Sent, request), "153 TX 52 10 50 10");
    EXPECT_EQ(trace.Line(171, TraceDirection::Received, Bytes{0x06}), "171 RX 06");
}

TEST(SerialTrace, ThePasswordIsNeverWritten) {
    for (bool echo : {true, false}) {
        for (std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{64}}) {
            SCOPED_TRACE((echo ? "echo, pieces of " : "no echo, pieces of ") +
                         std::to_string(piece));
            SerialTrace trace;
            // The trace sees the READ of the password block as a Sent line before the answer
            // arrives, and the masking of the received pieces is checked against that.
            trace.Line(0, TraceDirection::Sent, ReadRequest(kPasswordBlockAddress, false).frame);
            const std::string text = Received(trace, Answer(kPasswordBlockAddress, echo), piece);
            EXPECT_NE(text.find(" AB ** ** ** ** "), std::string::npos) << text;
            EXPECT_EQ(text.find("AC"), std::string::npos) << text;
            EXPECT_NE(text.rfind(" 06"), std::string::npos) << text;

            // Any other block is written whole.
            trace.Line(0, TraceDirection::Sent, ReadRequest(0x1050, false).frame);
            const std::string other = Received(trace, Answer(0x1050, echo), piece);
            EXPECT_EQ(other.find("**"), std::string::npos) << other;
            EXPECT_NE(other.find(" AB AC AD AE AF "), std::string::npos) << other;
        }
    }
}

} // namespace
} // namespace krv::link
