#include "core/link/serial_trace.h"

#include "core/link/frames.h"

#include <algorithm>

namespace krv::link {
namespace {

// Where the password lies in the data frame of its block: after the marker,
// the two address bytes and the length.
constexpr std::size_t kPasswordFirst = 4 + 12;
constexpr std::size_t kPasswordLast = 4 + 15;

bool IsPasswordRead(std::span<const std::uint8_t> bytes) {
    return bytes.size() == 4 && bytes[0] == kReadMarker &&
           bytes[1] == (kPasswordBlockAddress >> 8) && bytes[2] == (kPasswordBlockAddress & 0xFF);
}

// Where the data frame of the password block starts in what was received
// (after the cable's echo of the request, if any), or npos.
std::size_t PasswordFrameStart(const std::vector<std::uint8_t>& received) {
    for (std::size_t at = 0; at + 2 < received.size(); ++at) {
        if (received[at] == kDataMarker && received[at + 1] == (kPasswordBlockAddress >> 8) &&
            received[at + 2] == (kPasswordBlockAddress & 0xFF)) {
            return at;
        }
    }
    return std::string::npos;
}

} // namespace

std::string SerialTrace::Line(std::int64_t milliseconds, TraceDirection direction,
                              std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line = std::to_string(milliseconds);
    line += direction == TraceDirection::Sent ? " TX" : " RX";
    if (direction == TraceDirection::Sent) {
        passwordReadSent_ = IsPasswordRead(bytes);
        afterPasswordRead_.clear();
    }
    for (std::uint8_t byte : bytes) {
        bool hidden = false;
        if (direction == TraceDirection::Received && passwordReadSent_) {
            afterPasswordRead_.push_back(byte);
            const std::size_t start = PasswordFrameStart(afterPasswordRead_);
            const std::size_t index = afterPasswordRead_.size() - 1;
            hidden = start != std::string::npos && index >= start + kPasswordFirst &&
                     index <= start + kPasswordLast;
        }
        line += ' ';
        if (hidden) {
            line += "**";
        } else {
            line += kHex[byte >> 4];
            line += kHex[byte & 0xF];
        }
    }
    return line;
}

} // namespace krv::link
