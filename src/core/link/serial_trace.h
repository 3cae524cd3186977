#pragma once
// The text of a serial trace: one line for every piece of bytes sent or
// received, with the time since the port opened, for support to read when a
// cable or radio misbehaves. The radio's password never reaches the trace:
// in the answer to the READ of the password block, the block's bytes 12-15
// are written as "**".

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace krv::link {

enum class TraceDirection { Sent, Received };

class SerialTrace {
  public:
    // "153 TX 52 14 20 10" or "171 RX 57 14 20 10 ** ** ** ** ..."; no newline.
    std::string Line(std::int64_t milliseconds, TraceDirection direction,
                     std::span<const std::uint8_t> bytes);

  private:
    // The bytes received since the READ of the password block was sent;
    // whether that READ is the last request sent.
    std::vector<std::uint8_t> afterPasswordRead_;
    bool passwordReadSent_ = false;
};

} // namespace krv::link
