/*
 * Turns bytes into times on a simulated line, keeping one running "line free" clock for each
 * direction so that consecutive calls queue behind each other. arrivals advances the receive clock
 * and send advances the transmit clock. echo feeds send one byte at a time, so each copy is due
 * when its original arrived. Unpaced, every arrival equals `now` and send makes a single write.
 */
#include "line_timing.h"

#include <algorithm>

namespace radiosim {

std::vector<double> LineTiming::arrivals(std::size_t count, double now) {
    std::vector<double> times(count, now);
    if (!paced_)
        return times;
    // A byte cannot arrive while earlier ones still occupy the line. For example, three bytes at
    // now = 5 on a free line arrive at about 6.04, 7.08 and 8.13, since kByteMs is about 1.0417.
    double clock = std::max(receive_line_free_, now);
    for (auto& t : times) {
        clock += kByteMs;
        t = clock;
    }
    receive_line_free_ = clock;
    return times;
}

std::vector<TimedWrite> LineTiming::send(std::span<const std::uint8_t> bytes, double not_before) {
    std::vector<TimedWrite> writes;
    if (bytes.empty())
        return writes;
    double clock = std::max(transmit_line_free_, not_before);
    if (!paced_) {
        writes.push_back({clock, Bytes(bytes.begin(), bytes.end())});
    } else {
        for (const auto b : bytes) {
            clock += kByteMs;
            writes.push_back({clock, Bytes{b}});
        }
    }
    transmit_line_free_ = clock;
    return writes;
}

std::vector<TimedWrite> LineTiming::echo(std::span<const std::uint8_t> bytes,
                                         std::span<const double> arrivals) {
    std::vector<TimedWrite> writes;
    if (bytes.empty())
        return writes;
    // Unpaced, the whole echo becomes one write at the first arrival, or at time 0 when no
    // arrivals are given.
    if (!paced_)
        return send(bytes, arrivals.empty() ? 0 : arrivals.front());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // When there are fewer arrival times than bytes, the extra bytes take the transmit line's
        // free time, so they go out right after whatever is already queued.
        const double arrived = i < arrivals.size() ? arrivals[i] : transmit_line_free_;
        // Starting one byte-time early makes send's single step land exactly on `arrived` when the
        // line back is free. send's max with transmit_line_free_ pushes the byte later when the
        // line is busy.
        auto one = send(bytes.subspan(i, 1), arrived - kByteMs);
        writes.insert(writes.end(), one.begin(), one.end());
    }
    return writes;
}

} // namespace radiosim
