#pragma once
// Receive assembly: the serial port hands over bytes in whatever pieces they
// happen to arrive in, and this joins them into the one answer the program
// is waiting for. Bytes that arrive while no answer is awaited (before a
// transfer, after it, while a question is on screen) are dropped, so a late
// answer can never be taken for the next one.

#include "core/link/frames.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace krv::link {

class ReplyAssembler {
  public:
    // A request has been sent: forget everything collected so far and wait
    // for its answer.
    void Expect(const Request& request);
    // No answer is awaited any more; later bytes are dropped.
    void StopAwaiting();

    std::size_t EchoLength() const { return echoLength_; }

    // One read of the port. Returns the assembled answer, echo included,
    // when this read completes one. Threshold mode: the first replyLength
    // bytes once that many are there; the rest of the same read is dropped.
    // Accumulate mode: all bytes joined so far once they are at least
    // replyLength; after that each read is handed over on its own, and a
    // longer buffer fails every recogniser because their lengths are exact.
    std::optional<std::vector<std::uint8_t>> Feed(std::span<const std::uint8_t> bytes);

  private:
    bool awaiting_ = false;
    std::size_t echoLength_ = 0;
    ReceiveMode mode_ = ReceiveMode::Threshold;
    // The bytes that make up the awaited answer (echo included); 0 once an
    // accumulated answer has been handed over.
    std::size_t replyLength_ = 0;
    std::vector<std::uint8_t> buffer_;
};

} // namespace krv::link
