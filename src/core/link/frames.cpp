/*
 * Builds the request frames for the radio and recognises its answers. Each request maker passes
 * MakeRequest a frame, the echo length the cable would return and the answer length, and
 * MakeRequest adds the echo into replyLength. WriteRequest alone assembles a data frame and stamps
 * its checksum through SetChecksum. The Is* recognisers check exact lengths and, for data frames,
 * the checksum. Classify runs them in a fixed order over what follows the echo.
 */
#include "core/link/frames.h"

namespace krv::link {
namespace {

std::uint8_t HighByte(std::uint16_t value) {
    return static_cast<std::uint8_t>(value >> 8);
}
std::uint8_t LowByte(std::uint16_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

std::uint8_t ChecksumOf(std::span<const std::uint8_t> frame) {
    unsigned sum = 0;
    // Sums index 1 through the third-to-last byte, skipping the marker, the checksum slot and the
    // final 0x06; in a 22-byte data frame that is indexes 1..19: address, length byte and 16 data
    // bytes. Writing i + 2 < size keeps the bound from underflowing on short frames.
    for (std::size_t i = 1; i + 2 < frame.size(); ++i) {
        sum += frame[i];
    }
    return static_cast<std::uint8_t>(sum & 0xFF);
}

Request MakeRequest(std::vector<std::uint8_t> frame, std::size_t echoWhenExpected, bool noEcho,
                    ReceiveMode mode, std::size_t answerLength) {
    Request request;
    request.frame = std::move(frame);
    request.echoLength = noEcho ? 0 : echoWhenExpected;
    request.mode = mode;
    // The echo is counted in replyLength: a READ with echo expects 4 + 22 = 26 bytes, and without
    // echo 22.
    request.replyLength = request.echoLength + answerLength;
    return request;
}

} // namespace

Request HandshakeRequest(bool noEcho) {
    return MakeRequest({0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}, 7, noEcho,
                       ReceiveMode::Threshold, 3);
}

Request IdentifyRequest(bool noEcho) {
    // Accumulate joins reads until the whole identity is there; with echo that is 1 + 16 = 17
    // bytes.
    return MakeRequest({kIdentifyByte}, 1, noEcho, ReceiveMode::Accumulate, kIdentityLength);
}

Request ReadRequest(std::uint16_t address, bool noEcho) {
    return MakeRequest(
        {kReadMarker, HighByte(address), LowByte(address), static_cast<std::uint8_t>(kBlockLength)},
        4, noEcho, ReceiveMode::Threshold, kDataFrameSize);
}

Request WriteRequest(std::uint16_t address, std::span<const std::uint8_t, kBlockLength> data,
                     bool noEcho) {
    std::vector<std::uint8_t> frame;
    frame.reserve(kDataFrameSize);
    frame.push_back(kDataMarker);
    frame.push_back(HighByte(address));
    frame.push_back(LowByte(address));
    frame.push_back(static_cast<std::uint8_t>(kBlockLength));
    frame.insert(frame.end(), data.begin(), data.end());
    // Placeholder for the checksum, which SetChecksum overwrites once every other byte is in
    // place.
    frame.push_back(0);
    frame.push_back(kAck);
    // Must run after the final 0x06 is pushed, because SetChecksum finds the checksum slot by
    // counting from the end.
    SetChecksum(frame);
    return MakeRequest(std::move(frame), kDataFrameSize, noEcho, ReceiveMode::Threshold, 1);
}

Request EndRequest(bool noEcho) {
    return MakeRequest({0x45, 0x4E, 0x44}, 3, noEcho, ReceiveMode::Threshold, 1);
}

void SetChecksum(std::span<std::uint8_t> frame) {
    if (frame.size() < 3) {
        return;
    }
    frame[frame.size() - 2] = ChecksumOf(frame);
}

bool ChecksumOk(std::span<const std::uint8_t> frame) {
    return frame.size() >= 3 && frame[frame.size() - 2] == ChecksumOf(frame);
}

bool IsAck(std::span<const std::uint8_t> reply) {
    return reply.size() == 1 && reply[0] == kAck;
}

bool IsResend(std::span<const std::uint8_t> reply) {
    return reply.size() == 1 && reply[0] == kResend;
}

bool IsHandshakeReply(std::span<const std::uint8_t> reply) {
    return reply.size() == 3 && reply[0] == 0x52 && reply[1] == 0x4B && reply[2] == kAck;
}

bool IsIdentityReply(std::span<const std::uint8_t> reply) {
    return reply.size() == kIdentityLength && reply[0] == kIdentityMarker &&
           reply[kIdentityLength - 1] == kAck;
}

bool IsDataReply(std::span<const std::uint8_t> reply) {
    // The size test comes first so that reply[3], the length byte, exists; a length byte of 16
    // needs exactly 22 bytes.
    return reply.size() >= kDataFrameSize && reply[0] == kDataMarker &&
           reply.size() == std::size_t{reply[3]} + kDataFrameOverhead && reply.back() == kAck &&
           ChecksumOk(reply);
}

bool IsDataReplyFor(std::span<const std::uint8_t> reply, std::uint16_t address) {
    return IsDataReply(reply) && DataFrameAddress(reply) == address;
}

std::uint16_t DataFrameAddress(std::span<const std::uint8_t> reply) {
    // Big-endian: bytes 0x14 and 0x20 give 0x1420.
    return static_cast<std::uint16_t>((reply[1] << 8) | reply[2]);
}

std::span<const std::uint8_t, kBlockLength> DataFrameBlock(std::span<const std::uint8_t> reply) {
    return reply.subspan<4, kBlockLength>();
}

ReplyEvent Classify(std::span<const std::uint8_t> buffer, std::size_t echoLength,
                    bool passwordStep) {
    // An answer still shorter than its echo is None, so the caller keeps collecting bytes.
    if (buffer.size() < echoLength) {
        return ReplyEvent::None;
    }
    const auto reply = buffer.subspan(echoLength);
    if (IsAck(reply)) {
        return ReplyEvent::Acknowledged;
    }
    if (IsResend(reply)) {
        return ReplyEvent::ResendRequested;
    }
    if (IsHandshakeReply(reply)) {
        return ReplyEvent::HandshakeAnswered;
    }
    if (IsIdentityReply(reply)) {
        return ReplyEvent::IdentityReceived;
    }
    // Order matters: the test-data address is tried before the generic data frame, and the
    // password block only in the password step; outside it, a frame for 0x1420 falls through to
    // BlockReceived.
    if (IsDataReplyFor(reply, kTestDataAddress)) {
        return ReplyEvent::TestDataReceived;
    }
    if (passwordStep && IsDataReplyFor(reply, kPasswordBlockAddress)) {
        return ReplyEvent::PasswordBlockReceived;
    }
    if (IsDataReply(reply)) {
        return ReplyEvent::BlockReceived;
    }
    return ReplyEvent::None;
}

} // namespace krv::link
