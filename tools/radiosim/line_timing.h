// When each byte is on the line: the radio's view of a 9600 bit/s serial
// line, given the times at which bytes reach it through the pseudo-terminal.
// Times are milliseconds on any steady clock; this class never reads one.
#pragma once

#include "request_kind.h"

#include <cstddef>
#include <span>
#include <vector>

namespace radiosim {

// A start bit, eight data bits and a stop bit at 9600 bit/s.
inline constexpr double kByteMs = 10.0 * 1000.0 / 9600.0;

struct TimedWrite {
    double due = 0; // when the bytes are complete at the far end
    Bytes bytes;
};

class LineTiming {
  public:
    // Unpaced, bytes take no time at all and the only delays are the ones asked
    // for. Paced, every byte takes kByteMs in each direction.
    explicit LineTiming(bool paced) : paced_(paced) {}

    bool paced() const { return paced_; }

    // The time at which each of `count` bytes written by the program at `now`
    // would have arrived whole: a pseudo-terminal hands them over at once, a
    // serial line one after the other.
    std::vector<double> arrivals(std::size_t count, double now);

    // Plans bytes going back to the program, starting no earlier than
    // `not_before`, after everything planned so far (the line carries one byte
    // at a time). Paced, each byte is its own write, due when its stop bit ends.
    std::vector<TimedWrite> send(std::span<const std::uint8_t> bytes, double not_before);

    // Plans the cable's echo of bytes that arrived at `arrivals`: each echoed
    // byte is complete at the same moment as the byte it copies, unless the line
    // back is still busy.
    std::vector<TimedWrite> echo(std::span<const std::uint8_t> bytes,
                                 std::span<const double> arrivals);

  private:
    bool paced_;
    double receive_line_free_ = 0;  // when the last incoming byte has arrived
    double transmit_line_free_ = 0; // when the last outgoing byte is complete
};

} // namespace radiosim
