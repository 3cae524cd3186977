#pragma once
// The radio's programming protocol at byte level: the five requests the
// program sends (each with the echo the cable may return and the length of
// the answer), the 8-bit additive checksum of a data frame, and the
// recognisers that tell which answer came back. The link is strictly
// request/reply: one request, one answer, never two outstanding.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace krv::link {

// Data bytes per block; every READ and WRITE moves one block.
inline constexpr std::size_t kBlockLength = 16;
// Marker, address (2), length, checksum, final 0x06.
inline constexpr std::size_t kDataFrameOverhead = 6;
inline constexpr std::size_t kDataFrameSize = kBlockLength + kDataFrameOverhead;

using Block = std::array<std::uint8_t, kBlockLength>;

inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kResend = 0x0A;
inline constexpr std::uint8_t kIdentifyByte = 0x02;
inline constexpr std::uint8_t kReadMarker = 0x52;     // 'R'
inline constexpr std::uint8_t kDataMarker = 0x57;     // 'W'
inline constexpr std::uint8_t kIdentityMarker = 0x50; // 'P'
inline constexpr std::size_t kIdentityLength = 16;

// The block whose bytes 12..15 hold the radio's programming password.
inline constexpr std::uint16_t kPasswordBlockAddress = 0x1420;
// The 16 bytes of factory test data (adjustment values).
inline constexpr std::uint16_t kTestDataAddress = 0x1FF0;

// Threshold: the answer is the first replyLength bytes once that many have
// arrived, and whatever else came in the same read is dropped. Accumulate:
// reads are joined until replyLength bytes are there, and all of them count.
enum class ReceiveMode { Threshold, Accumulate };

// One request to the radio and what its answer will look like.
struct Request {
    std::vector<std::uint8_t> frame;
    std::size_t echoLength = 0; // leading answer bytes that are the cable's echo of frame
    ReceiveMode mode = ReceiveMode::Threshold;
    std::size_t replyLength = 0; // echo included
    bool operator==(const Request&) const = default;
};

// With noEcho the radio's answer starts at its first byte; otherwise the
// cable first returns every byte the program sent.
Request HandshakeRequest(bool noEcho);
Request IdentifyRequest(bool noEcho);
Request ReadRequest(std::uint16_t address, bool noEcho);
Request WriteRequest(std::uint16_t address, std::span<const std::uint8_t, kBlockLength> data,
                     bool noEcho);
Request EndRequest(bool noEcho);

// Low 8 bits of the sum of every byte from the address high byte up to the
// last data byte. SetChecksum writes it into the second-to-last byte of an
// outgoing data frame; ChecksumOk compares it in a received one (the frame
// starts at its marker, after any echo). Frames shorter than 3 bytes have no
// checksum: nothing is written and nothing is accepted.
void SetChecksum(std::span<std::uint8_t> frame);
bool ChecksumOk(std::span<const std::uint8_t> frame);

// Recognisers: reply is the answer after the echo. Lengths are exact, so an
// answer with a stray byte more is rejected.
bool IsAck(std::span<const std::uint8_t> reply);
bool IsResend(std::span<const std::uint8_t> reply);
bool IsHandshakeReply(std::span<const std::uint8_t> reply);
bool IsIdentityReply(std::span<const std::uint8_t> reply);
// A well-formed data frame: at least one block long, marker 'W', total length
// = length byte + 6, final 0x06 and a correct checksum.
bool IsDataReply(std::span<const std::uint8_t> reply);
// A data frame carrying the given address.
bool IsDataReplyFor(std::span<const std::uint8_t> reply, std::uint16_t address);

// The address a data frame carries (callers check the frame first).
std::uint16_t DataFrameAddress(std::span<const std::uint8_t> reply);
// The first block of data bytes of a checked data frame.
std::span<const std::uint8_t, kBlockLength> DataFrameBlock(std::span<const std::uint8_t> reply);

// What an answer is, by the first recogniser that accepts it.
enum class ReplyEvent {
    None,                  // nothing accepts it: ignored, the reply timer keeps running
    Acknowledged,          // 0x06
    ResendRequested,       // 0x0A: send the same block again
    HandshakeAnswered,     // "RK" 0x06
    IdentityReceived,      // the 16-byte identity
    TestDataReceived,      // the data frame of the factory test data
    PasswordBlockReceived, // the data frame of the password block, in the password step only
    BlockReceived,         // any other data frame, taken as the block that was asked for
};

// Classifies an assembled answer in the fixed order of the recognisers.
// buffer holds the echo first; a buffer shorter than the echo is nothing.
// A data frame is taken as the block asked for whatever address it carries.
ReplyEvent Classify(std::span<const std::uint8_t> buffer, std::size_t echoLength,
                    bool passwordStep);

} // namespace krv::link
