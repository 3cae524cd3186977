#include "line_timing.h"

#include <gtest/gtest.h>

namespace radiosim {
namespace {

constexpr double kNear = 1e-9;

TEST(LineTiming, UnpacedLineTakesNoTime) {
    LineTiming line(false);
    const auto arrived = line.arrivals(22, 100.0);
    ASSERT_EQ(arrived.size(), 22u);
    EXPECT_EQ(arrived.back(), 100.0);

    const auto reply = line.send(Bytes(22, 0x55), 105.0);
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].due, 105.0);
    EXPECT_EQ(reply[0].bytes.size(), 22u);
}

TEST(LineTiming, PacedRequestArrivesOneByteAfterAnother) {
    LineTiming line(true);
    // A 22-byte WRITE handed over at once by the pseudo-terminal needs about
    // 23 ms on a 9600 bit/s line.
    const auto arrived = line.arrivals(22, 100.0);
    EXPECT_NEAR(arrived.front(), 100.0 + kByteMs, kNear);
    EXPECT_NEAR(arrived.back(), 100.0 + 22 * kByteMs, kNear);
    // Bytes that come in while the line is still busy queue behind them.
    EXPECT_NEAR(line.arrivals(1, 101.0).front(), 100.0 + 23 * kByteMs, kNear);
}

TEST(LineTiming, PacedReplyIsSentByteByByteAfterTheEcho) {
    LineTiming line(true);
    const Bytes request{'R', 0x10, 0x40, 0x10};
    const auto arrived = line.arrivals(request.size(), 0.0);
    const auto echo = line.echo(request, arrived);
    ASSERT_EQ(echo.size(), 4u);
    for (std::size_t i = 0; i < echo.size(); ++i)
        EXPECT_NEAR(echo[i].due, arrived[i], kNear);

    // Latency counts from the request's last byte; the 22-byte reply then
    // takes 22 byte times.
    const auto reply = line.send(Bytes(22, 0x00), arrived.back() + 5.0);
    ASSERT_EQ(reply.size(), 22u);
    EXPECT_NEAR(reply.front().due, 4 * kByteMs + 5.0 + kByteMs, kNear);
    EXPECT_NEAR(reply.back().due, 4 * kByteMs + 5.0 + 22 * kByteMs, kNear);

    // Something asked to go out earlier still waits for the line to be free.
    const auto next = line.send(Bytes{0x06}, 0.0);
    EXPECT_NEAR(next.front().due, reply.back().due + kByteMs, kNear);
}

} // namespace
} // namespace radiosim
